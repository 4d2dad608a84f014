#include "modelfile/items.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "host/errors.h"

namespace oredit {
namespace {

TEST(NumberItemText, SingleAndDoubleForms) {
    struct Case {
        float value;
        const char* single;
    } singles[] = {{0.5f, ".5"},         {4, "4"},
                   {-2.5f, "-2.5"},      {1e30f, "1E+30"},
                   {-1e30f, "-1E+30"},   {0, "0"},
                   {1234567, "1234567"}, {12345600, "1.23456E+07"},
                   {0.001f, ".001"},     {1e-5f, "1E-05"},
                   {-0.25f, "-.25"},     {1.5e-20f, "1.5E-20"},
                   {100, "100"},         {3.4e38f, "3.4E+38"}};
    for (const auto& c : singles)
        EXPECT_EQ(singleItemText(c.value), c.single) << "value " << c.value;

    EXPECT_EQ(doubleItemText(static_cast<double>(0.1f)), ".1000000014901161");
    EXPECT_EQ(doubleItemText(1e20), "1D+20");
    EXPECT_EQ(doubleItemText(2), "2");
    EXPECT_EQ(doubleItemText(-1.5e-100), "-1.5D-100");
}

// A single whose 7-digit item would read back as another single is written with the fewest
// digits that read back to it (up to 9), the nearest of them; every other keeps its 7-digit
// item. Each text reads back to its single bit for bit.
TEST(NumberItemText, SinglesThatSevenDigitsDoNotCarry) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {12345678, "12345678"},
        {-12345678, "-12345678"},
        {16777215, "16777215"},
        {123456792, "1.2345679E+08"},
        {771.28205f, "771.28204"},
        {1.0f / 3.0f, ".33333334"},
        {1.0000001f, "1.0000001"},
        {7.0000005f, "7.0000005"},
        {1e-5f / 3, "3.3333333E-06"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.17549435e-38f, "1.1754944E-38"},
        {12345600, "1.23456E+07"},
        {0.1f, ".1"},
        {1234567, "1234567"},
        {315.641f, "315.641"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(singleItemText(c.value), c.text);
        const std::string item = " " + std::string(c.text) + " ";
        ItemReader r(item);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(r.single("a value")),
                  std::bit_cast<std::uint32_t>(c.value));
    }
}

// The coefficients are singles widened: 16 digits of the single's exact value, at every
// place of the point the common magnitudes take and at the edges of their binades.
TEST(NumberItemText, DoubleFormsOfWidenedSingles) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.0001220703125f, ".0001220703125"},
                 {6.103515625e-05f, ".00006103515625"},
                 {1e-4f, ".00009999999747378752"},
                 {-0.0001234f, "-.000123399993753992"},
                 {0.0003f, ".0003000000142492354"},
                 {0.0009765625f, ".0009765625"},
                 {0.001f, ".001000000047497451"},
                 {-7.25e-3f, "-.007249999791383743"},
                 {-0.5f, "-.5"},
                 {1, "1"},
                 {9.999999f, "9.999999046325684"},
                 {10, "10"},
                 {123.456f, "123.4560012817383"},
                 {999999.9f, "999999.875"},
                 {1e6f, "1000000"},
                 {1234567, "1234567"},
                 {8388607, "8388607"},
                 {8388607.5f, "8388607.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(doubleItemText(static_cast<double>(c.value)), c.text) << "value " << c.value;
}

TEST(ItemWriter, ZonesBlanksAndLineEnds) {
    std::string out;
    ItemWriter w(out);
    w.integer(81);
    w.integer(-1);
    w.dbl(static_cast<double>(0.1f));
    w.integer(7);
    w.name("NAME");
    w.endLine();
    w.integer(0);
    w.endLine();
    // A double item wider than its zone pushes the next item to the following zone.
    EXPECT_EQ(
        out,
        " 81           -1             .1000000014901161           7            NAME\r\n 0 \r\n");
}

// An item is its text between blanks, the leading blank taken by a "-": so it holds for
// zeros of either sign and for non-finite values (written "0") as well.
TEST(ItemWriter, ItemIsItsTextBetweenBlanks) {
    const float values[] = {-1.5f, 2,       -0.0f,   0.0f,     -INFINITY, INFINITY, NAN,
                            -NAN,  -1e-30f, 3.4e38f, -3.4e38f, 1e-45f,    -7e-6f};
    for (float v : values) {
        std::string out;
        ItemWriter w(out);
        w.single(v);
        w.dbl(static_cast<double>(v));
        w.endLine();
        const std::string s = singleItemText(v);
        const std::string d = doubleItemText(static_cast<double>(v));
        std::string expected = (s[0] == '-' ? "" : " ") + s + " ";
        expected.append(expected.size() <= 14 ? 14 - expected.size() : 28 - expected.size(), ' ');
        expected += (d[0] == '-' ? "" : " ") + d + " \r\n";
        EXPECT_EQ(out, expected) << "value " << v;
    }
}

// A whole-number item is its decimal digits between blanks (the leading one taken by a
// "-"), across the digit counts of the short ways and beyond them.
TEST(ItemWriter, IntegerItemsAreTheirDecimalDigits) {
    const long values[] = {0,        1,         9,          10,         99,      100,    999,
                           1000,     9999,      10000,      12345,      99999,   100000, 1234567,
                           99999999, 100000000, 987654321,  2147483647, -1,      -9,     -10,
                           -999,     -32768,    -100000000, LONG_MAX,   LONG_MIN};
    for (long v : values) {
        std::string out;
        ItemWriter w(out);
        w.integer(v);
        w.integer(7);
        w.endLine();
        const std::string digits = std::to_string(v);
        std::string expected = (v < 0 ? "" : " ") + digits + " ";
        expected.append(expected.size() <= 14 ? 14 - expected.size() : 28 - expected.size(), ' ');
        expected += " 7 \r\n";
        EXPECT_EQ(out, expected) << "value " << v;
    }
}

// A coefficient line written whole is the text of its items written one by one: across
// the digit counts of both indices, values of the short way and off it, on an empty line
// and after an item, and to a sink that takes the text in chunks.
TEST(ItemWriter, IndexedValueLineIsItsItems) {
    const long indices[] = {0,     1,        9,         10,         999, 9999,  10000,
                            32767, 99999999, 100000000, 2147483647, -1,  -32768};
    const double values[] = {static_cast<double>(0.1f),
                             static_cast<double>(-531.482f),
                             static_cast<double>(8388607.5f),
                             static_cast<double>(-0.0001234f),
                             static_cast<double>(1e-4f),
                             static_cast<double>(-3e7f),
                             static_cast<double>(1e30f),
                             0.1,
                             0.0,
                             -0.0,
                             NAN,
                             -INFINITY};
    for (long first : indices)
        for (long second : {7L, first})
            for (double value : values)
                for (bool afterItem : {false, true}) {
                    std::string whole, items;
                    ItemWriter w(whole), v(items);
                    if (afterItem) {
                        w.integer(5);
                        v.integer(5);
                    }
                    w.indexedValueLine(first, second, value);
                    v.integer(first);
                    v.integer(second);
                    v.dbl(value);
                    v.endLine();
                    w.finish();
                    v.finish();
                    EXPECT_EQ(whole, items) << first << " " << second << " " << value
                                            << (afterItem ? " after an item" : "");
                }
    // Through the chunks of a file sink: a line past each chunk's end starts the next one.
    std::string chunked, items;
    ItemWriter w([&chunked](std::string_view t) { chunked += t; }), v(items);
    for (long k = 0; k < 20000; ++k) {
        const double value = static_cast<double>(static_cast<float>(k) * -0.37f);
        w.indexedValueLine(k % 1000, k, value);
        v.integer(k % 1000);
        v.integer(k);
        v.dbl(value);
        v.endLine();
    }
    w.finish();
    v.finish();
    EXPECT_EQ(chunked, items);
}

TEST(ItemWriter, NamesThatNeedProtectionReadBack) {
    const char* names[] = {"A,B",   "\"QUOTED", " LEAD",     "IN\"SIDE",
                           "P & Q", "",         "X\", ,\"Y", "TRAIL  "};
    for (const char* n : names) {
        std::string out;
        ItemWriter w(out);
        w.integer(1);
        w.name(n);
        w.endLine();
        w.integer(2);
        w.endLine();
        ItemReader r(out);
        EXPECT_EQ(r.integer(0, 9, "first"), 1);
        EXPECT_EQ(r.name("name"), n) << "file text: " << out;
        EXPECT_EQ(r.integer(0, 9, "second"), 2) << "file text: " << out;
    }
}

TEST(ItemReader, SequenceAcrossLinesCommasAndExponents) {
    ItemReader r(" 12,-3.5E+2\r\n\r\n  1D-3 , NAME ONE,NAME2\n.5\r7 Z\r\n");
    EXPECT_EQ(r.number("a"), 12);
    EXPECT_EQ(r.number("b"), -350);
    EXPECT_DOUBLE_EQ(r.number("c"), 0.001);
    // A blank after a number is not consumed: the name then starts at the comma's text.
    EXPECT_EQ(r.name("d"), "");
    EXPECT_EQ(r.name("e"), "NAME ONE");
    EXPECT_EQ(r.name("f"), "NAME2");
    EXPECT_EQ(r.number("g"), 0.5);
    EXPECT_EQ(r.number("h"), 7);
    EXPECT_EQ(r.name("i"), "Z");
    EXPECT_TRUE(r.atEnd());
    try {
        r.number("the last item");
        FAIL() << "no error at the end of the text";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.code(), err::readPastEnd);
        EXPECT_NE(std::string(e.what()).find("the last item"), std::string::npos) << e.what();
    }
}

TEST(ItemReader, BadNumbersAndRanges) {
    struct Case {
        const char* text;
        int code;
    } cases[] = {{"abc", 13}, {"-", 13},       {",5", 13}, {"40000", 9},
                 {"-1", 9},   {"1E+99999", 9}, {"", 62},   {"   \r\n ", 62}};
    for (const auto& c : cases) {
        ItemReader r(c.text);
        try {
            r.integer(0, 32767, "a count");
            ADD_FAILURE() << "accepted «" << c.text << "»";
        } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), c.code) << "«" << c.text << "»: " << e.what();
        }
    }
    ItemReader big("1E+39");
    EXPECT_THROW(
        try { big.single("a bound"); } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), err::overflow);
            throw;
        },
        EditorError);
}

// What integer() reads the general way: the number item rounded, then held to lo..hi.
std::string integerOutcome(const std::string& text, long lo, long hi, bool general) {
    ItemReader r(text);
    std::string out;
    try {
        if (general) {
            double v = std::nearbyint(r.number("an index"));
            if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi))) return "error 9";
            out = std::to_string(static_cast<long>(v));
        } else {
            out = std::to_string(r.integer(lo, hi, "an index"));
        }
        // Where the reader stands afterwards: the next item and its line.
        out += r.atEnd() ? " at end" : " then " + std::to_string(r.number("next"));
        out += " line " + std::to_string(r.line());
    } catch (const EditorError& e) {
        return out + "error " + std::to_string(e.code());
    }
    return out;
}

TEST(ItemReader, IntegersTakeTheGeneralReadersValueAndPosition) {
    const char* items[] = {
        "570",       "-1",         "+7",         "0",           "-0",     "007",  "123456789",
        "999999999", "1234567890", "-123456789", "12.0",        "12.5",   "13.5", "1E2",
        "1D+1",      "32767",      "32768",      "40000",       "-32768", "5x",   "-",
        "+",         ".5",         "9999999999", "00000000001", "2.",     "-2.5", "1e"};
    const char* after[] = {"",    " 3",  ",4",          "\r\n5",
                           "\n6", "\t7", "          8", "             \r\n \r\n 9"};
    for (const char* item : items)
        for (const char* rest : after)
            for (const char* lead : {"", " ", "              ", "\r\n\t "}) {
                std::string text = std::string(lead) + item + rest;
                for (auto [lo, hi] :
                     {std::pair{0L, 32767L}, std::pair{-32768L, 32767L}, std::pair{1L, 1000L}})
                    EXPECT_EQ(integerOutcome(text, lo, hi, false),
                              integerOutcome(text, lo, hi, true))
                        << "text \"" << text << "\", range " << lo << ".." << hi;
            }
}

TEST(LeadingSpaces, CountsBlanksOnlyWordsOrNot) {
    for (std::size_t blanks = 0; blanks <= 25; ++blanks)
        for (const char* rest : {"", "x", "\t ", "1", "\x80", "\r\n"}) {
            std::string text = std::string(blanks, ' ') + rest + "      ";
            std::size_t expected = 0;
            while (expected < text.size() && text[expected] == ' ')
                ++expected;
            EXPECT_EQ(leadingSpaces(text), expected) << "\"" << text << "\"";
            // Cut short just after the blanks, so no whole word follows them.
            EXPECT_EQ(leadingSpaces(std::string_view(text).substr(0, blanks)), blanks);
        }
}

}  // namespace
}  // namespace oredit
