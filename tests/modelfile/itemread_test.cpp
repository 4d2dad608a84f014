// The short ways of the item reader against the general way: a number item through
// number(), rounded to a single or to a whole number held to its range; the items of a
// coefficient line one by one. Every outcome is the value's bits, where the reader stands
// afterwards (its line and the next item) or the error with its message.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/errors.h"
#include "modelfile/items.h"

namespace oredit {
namespace {

// The text in a buffer of exactly its size, so that a read past its end is one out of
// bounds (the sanitizer build reports it).
class ExactText {
  public:
    explicit ExactText(const std::string& s)
        : size_(s.size()), bytes_(std::make_unique<char[]>(s.size())) {
        std::memcpy(bytes_.get(), s.data(), s.size());
    }
    std::string_view view() const { return {bytes_.get(), size_}; }

  private:
    std::size_t size_;
    std::unique_ptr<char[]> bytes_;
};

std::string bitsOf(float f) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x (%.9g)", std::bit_cast<std::uint32_t>(f),
                  static_cast<double>(f));
    return buf;
}

std::string bitsOf(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return buf;
}

std::string errorText(const EditorError& e) {
    return "error " + std::to_string(e.code()) + " " + e.what();
}

// Where the reader stands: its line, then the next number item or the end of the text.
std::string standing(ItemReader& r) {
    std::string out = " line " + std::to_string(r.line());
    if (r.atEnd()) return out + " at end";
    try {
        return out + " then " + bitsOf(r.number("the next item"));
    } catch (const EditorError& e) {
        return out + " then " + errorText(e);
    }
}

// single() the general way: the number item, refused beyond the singles, rounded.
float generalSingle(ItemReader& r, const char* what) {
    const double v = r.number(what);
    if (!roundsToFiniteSingle(v))
        r.fail(err::overflow, std::string(what) + " is too large for a single value");
    return static_cast<float>(v);
}

std::string singleOutcome(std::string_view text, bool general) {
    ItemReader r(text);
    try {
        const float f = general ? generalSingle(r, "a value") : r.single("a value");
        return bitsOf(f) + standing(r);
    } catch (const EditorError& e) {
        return errorText(e);
    }
}

void expectSingleAsGeneral(const std::string& text) {
    const ExactText exact(text);
    EXPECT_EQ(singleOutcome(exact.view(), false), singleOutcome(exact.view(), true))
        << "text \"" << text << "\"";
}

// integer() the general way: the number item rounded, then held to lo..hi.
std::string integerOutcome(std::string_view text, long lo, long hi, bool general) {
    ItemReader r(text);
    try {
        long value = 0;
        if (general) {
            const double v = std::nearbyint(r.number("an index"));
            if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi))) return "error 9";
            value = static_cast<long>(v);
        } else {
            value = r.integer(lo, hi, "an index");
        }
        return std::to_string(value) + standing(r);
    } catch (const EditorError& e) {
        return e.code() == err::indexOutOfRange ? "error 9" : errorText(e);
    }
}

// Bytes that end, continue or spoil a number item, and bytes of no meaning to it.
const char kOddBytes[] = {'\0', '\x80', '\xff', '/',  ':',  '.', '-', '+', 'E', 'e', 'D',
                          'd',  ',',    '\t',   '\r', '\n', ' ', '0', '9', 'x', '"'};

// The text with each odd byte put in place of and before each byte of the item (and after
// its end), and the text cut short at every length.
std::vector<std::string> spoiledTexts(const std::string& before, const std::string& item,
                                      const std::string& after) {
    std::vector<std::string> out;
    const std::string whole = before + item + after;
    for (std::size_t i = 0; i <= item.size(); ++i)
        for (char b : kOddBytes) {
            std::string replaced = item, inserted = item;
            if (i < item.size()) replaced[i] = b;
            inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(i), b);
            out.push_back(before + replaced + after);
            out.push_back(before + inserted + after);
        }
    for (std::size_t n = 0; n <= whole.size(); ++n)
        out.push_back(whole.substr(0, n));
    return out;
}

// What ends an item, what comes before it.
const char* const kAfter[] = {"", " 3", ",4", "\r\n5", "\n6", "\t7", "\r8", "x", "  \r\n \r\n 9"};
const char* const kLead[] = {"", " ", "              ", "\r\n\t "};

TEST(ItemReaderShortWays, SinglesTakeTheGeneralReadersValueAndPosition) {
    const char* items[] = {"639.2579956054688",
                           "-82.834",
                           "0",
                           "-0",
                           "1E+30",
                           "797",
                           ".5",
                           "-.5",
                           "2.",
                           "0.000",
                           "16777217",  // halfway between two singles
                           "16777219",
                           "0.1",
                           "-987.3759765625",
                           "3.402823466385289E+38",
                           "3.4028235677973366E+38",
                           "3.40282357e38",
                           "1.401298464324817E-45",
                           "1.175494350822288E-38",
                           "1.1754942E-38",
                           "9999999999999999",
                           "99999999999999999",
                           "1234567890123456789",
                           "12345678901234567890",
                           ".1234567890123456789012",
                           ".00000000000000000000001",
                           "123456789.12345678",
                           "+5",
                           "-",
                           "+",
                           ".",
                           "5x",
                           "1.2.3",
                           "1e5",
                           "1D-3",
                           "12345678",
                           "1234567.8",
                           "12345678.9",
                           "0.0000000000000000000001234",
                           "1.0000000596046448",
                           "1.00000005960464478",
                           "170141183460469231731687303715884105728",
                           "1.7014118346046923E+38"};
    for (const char* item : items)
        for (const char* rest : kAfter)
            for (const char* lead : kLead)
                expectSingleAsGeneral(std::string(lead) + item + rest);
}

TEST(ItemReaderShortWays, SinglesWithOddBytesAnywhereTakeTheGeneralWay) {
    for (const char* item : {"639.2579956054688", "-82.8340034484863", "1E+30", ".5", "797",
                             "12345678.9", "-0.000123456789"})
        for (const std::string& text : spoiledTexts(" ", item, " \r\n 7"))
            expectSingleAsGeneral(text);
}

// Decimals of the model files (16 and 7 digits of random singles) and decimals next to the
// points halfway between two singles, where the short way must hand over.
TEST(ItemReaderShortWays, SinglesOfRandomAndHalfwayDecimalsTakeTheGeneralReadersValue) {
    std::mt19937_64 rng(18);
    char buf[64];
    for (int k = 0; k < 15000; ++k) {
        // Singles of every size where a single is normal, and some beyond.
        const auto bits = static_cast<std::uint32_t>(rng());
        const float f = std::bit_cast<float>(bits);
        if (!std::isfinite(f)) continue;
        expectSingleAsGeneral(" " + doubleItemText(static_cast<double>(f)) + " \r\n 7");
        expectSingleAsGeneral(" " + singleItemText(f) + " 7");
        // Halfway to the next single, and doubles a few places and further to either side.
        const double next = static_cast<double>(std::nextafter(f, INFINITY));
        const auto half = std::bit_cast<std::int64_t>((static_cast<double>(f) + next) / 2);
        for (std::int64_t step : {-(1 << 20), -16, -9, -8, -1, 0, 1, 8, 9, 16, 1 << 20}) {
            const double v = std::bit_cast<double>(half + step);
            for (const char* format : {"%.16g", "%.17g", "%.19g"}) {
                std::snprintf(buf, sizeof buf, format, v);
                expectSingleAsGeneral(std::string(" ") + buf + " 7");
            }
        }
    }
}

TEST(ItemReaderShortWays, IntegersWithOddBytesAnywhereTakeTheGeneralWay) {
    for (const char* item : {"1", "130", "-1", "32767", "1234567", "+12"})
        for (const std::string& text : spoiledTexts(" ", item, "             7"))
            for (auto [lo, hi] : {std::pair{0L, 32767L}, std::pair{-32768L, 32767L}}) {
                const ExactText exact(text);
                EXPECT_EQ(integerOutcome(exact.view(), lo, hi, false),
                          integerOutcome(exact.view(), lo, hi, true))
                    << "text \"" << text << "\", range " << lo << ".." << hi;
            }
}

// indexedSingle() against its three items read one by one.
std::string lineOutcome(std::string_view text, bool byItems) {
    ItemReader r(text);
    std::string out;
    try {
        // An item before, as in a file, so that the line count is seen to move.
        out = bitsOf(r.number("the count")) + ": ";
        ItemReader::IndexedSingle e;
        if (byItems) {
            e.row = static_cast<int>(r.integer(1, 1000, "a constraint index"));
            e.column = static_cast<int>(r.integer(1, 2000, "a variable index"));
            e.value = r.single("a coefficient");
        } else {
            e = r.indexedSingle(1000, 2000, "a constraint index", "a variable index",
                                "a coefficient");
        }
        return out + std::to_string(e.row) + " " + std::to_string(e.column) + " " +
               bitsOf(e.value) + standing(r);
    } catch (const EditorError& e) {
        return out + errorText(e);
    }
}

void expectLineAsItems(const std::string& text) {
    const ExactText exact(text);
    EXPECT_EQ(lineOutcome(exact.view(), false), lineOutcome(exact.view(), true))
        << "text \"" << text << "\"";
}

TEST(ItemReaderShortWays, CoefficientLinesTakeTheItemsOneByOne) {
    const char* lines[] = {
        " 1             130           639.2579956054688 ",
        " 1000          2000         -82.834 ",
        " 1             1            -1E+30 ",
        " 1 1 0",
        "1 2 3",
        " 0             130           5 ",
        " 1001          130           5 ",
        " 7             0             5 ",
        " 7             2001          5 ",
        " -7            1             5 ",
        " +7            +1            +5 ",
        " 7.0           1             5 ",
        " 7\t1\t5",
        " 7,1,5",
        " 7 \r\n 1 \r\n 5",
        " 7             1             3.5E+39 ",
        " 7             1             16777217 ",
        " 12345678      1             5 ",
        " 7             1 ",
        " 7 ",
        "",
    };
    for (const char* line : lines)
        for (const char* lead : {" \r\n", " \n", "\r\n\r\n", " \r\n\t", " ", ","})
            for (const char* rest : {"\r\n 2 ", "\n", "", ",9", " x", "\r\n\r\n"})
                expectLineAsItems(std::string(" 30000") + lead + line + rest);
}

TEST(ItemReaderShortWays, CoefficientLinesWithOddBytesAnywhereTakeTheItemsOneByOne) {
    // With the end of the line before, which the reader takes in one step when it is the
    // writer's.
    const std::string line = " \r\n 12            130           639.2579956054688 ";
    for (const std::string& text : spoiledTexts(" 30000", line, "\r\n 2 "))
        expectLineAsItems(text);
}

}  // namespace
}  // namespace oredit
