// The reader's fast paths against the general ones they stand in for: numbers against
// leadingNumber, name keys against the normalised names, the batch fill against
// setCoefficient. Every comparison is of bits, so -0, rounding and node numbers all count.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/errors.h"
#include "host/record.h"
#include "modelfile/coefbatch.h"
#include "modelfile/items.h"
#include "modelfile/mpsfields.h"
#include "mpstest.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

namespace fs = std::filesystem;

std::uint32_t bitsOf(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// The value by the general rule: leadingNumber on the field; a blank field is 0, a field
// with no numeral at its start error 13, a value no single holds (it would round past the
// largest single) error 6.
float slowValue(std::string_view line, int k) {
    std::string_view t = mps::rawField(line, k);
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    if (t.empty()) return 0.0f;
    std::size_t length = 0;
    double v = leadingNumber(t, length);
    if (length == 0) raiseError(13, 0);
    if (std::fabs(v) > FLT_MAX) {
        const double halfLastPlace = (FLT_MAX - std::nextafter(FLT_MAX, 0.0f)) / 2.0;
        if (!(std::fabs(v) < FLT_MAX + halfLastPlace)) raiseError(err::overflow, 0);
        return std::copysign(FLT_MAX, static_cast<float>(v > 0 ? 1 : -1));
    }
    return static_cast<float>(v);
}

// The bits of the value read, or the error number.
template <class Read>
std::string outcome(Read read) {
    try {
        return "bits " + std::to_string(bitsOf(read()));
    } catch (const EditorError& e) {
        return "error " + std::to_string(e.code());
    }
}

// A line with `text` standing in field 4 (columns 25 to 36).
std::string valueLine(const std::string& text) {
    return std::string(24, ' ') + text;
}

void expectSameValue(const std::string& line, int k) {
    EXPECT_EQ(outcome([&] { return mps::valueField(line, k); }),
              outcome([&] { return slowValue(line, k); }))
        << "field " << k << " of \"" << line << "\"";
}

std::vector<std::string> publicModelLines() {
    std::vector<std::string> lines;
    std::error_code ec;
    fs::path dir(OREDIT_MPS_DIR);
    if (!fs::is_directory(dir, ec)) return lines;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".mps") continue;
        std::ifstream in(e.path(), std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(MpsFastNumbers, EdgeCasesMatchTheGeneralReader) {
    const char* cases[] = {
        "0",
        "-0",
        "+0",
        "-0.0",
        "0.",
        ".5",
        "-.5",
        ".",
        "-",
        "+",
        "",
        "abc",
        "1",
        "-1",
        "12345678901",
        "123456789012",
        "0.1",
        "0.7",
        "1.1",
        "3.14159265",
        "1E22",
        "1E23",
        "1E-22",
        "1E-23",
        "9.99999E22",
        "1e5",
        "1d5",
        "1D-5",
        "2.5E+3",
        "1E",
        "1E+",
        "1E-",
        "1.5Ex",
        "1.5E+0001",
        "1E0000000022",
        "1E0000000023",
        "1E1000",
        "1E-1000",
        "3.4028235E38",
        "3.4028236E38",
        "-3.5E38",
        "1E-45",
        "1.4E-45",
        "7E-46",
        "1E39",
        "000000000001",
        "0.000000001",
        ".00000000001",
        "1.000000001",
        "16777217",
        "16777216.5",
        "0.30000001",
        "1x",
        "12 34",
        "4.E2",
        "1.2.3",
        "--1",
        "+-1",
        "1e+38",
        "123456789E15",
    };
    for (const char* c : cases)
        expectSameValue(valueLine(c), 4);
    // A value field cut short by the end of the line, and the second value field.
    expectSameValue("    X1        R1            1.2", 4);
    expectSameValue("    X1        R1            1.2   R2                 -7.25E-3", 6);
}

TEST(MpsFastNumbers, RandomNumeralsMatchTheGeneralReader) {
    std::mt19937_64 gen(20261230);
    auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    const char exponentLetters[] = "EeDd";
    for (int trial = 0; trial < 200000; ++trial) {
        std::string s;
        if (pick(3) == 0) s += pick(2) ? '-' : '+';
        int whole = pick(9), fraction = pick(3) == 0 ? 0 : pick(12);
        for (int i = 0; i < whole; ++i)
            s += static_cast<char>('0' + pick(10));
        if (fraction > 0 || pick(4) == 0) s += '.';
        for (int i = 0; i < fraction; ++i)
            s += static_cast<char>('0' + pick(10));
        if (pick(2) == 0) {
            s += exponentLetters[pick(4)];
            if (pick(2) == 0) s += pick(2) ? '-' : '+';
            int digits = pick(4);
            for (int i = 0; i < digits; ++i)
                s += static_cast<char>('0' + pick(i == 0 ? 5 : 10));
        }
        expectSameValue(valueLine(s), 4);
        if (HasFailure()) return;
    }
    // Doubles printed at every precision up to 17 digits, over the whole single range.
    for (int trial = 0; trial < 100000; ++trial) {
        double v =
            std::ldexp(static_cast<double>(gen() >> 11) / 9007199254740992.0, pick(260) - 130);
        if (pick(2)) v = -v;
        char buf[40];
        std::snprintf(buf, sizeof buf, pick(2) ? "%.*g" : "%.*E", 1 + pick(17), v);
        std::string line = valueLine(buf).substr(0, 36);
        expectSameValue(line, 4);
        if (HasFailure()) return;
    }
}

// The short way's double itself, before the single rounding can hide a wrong last bit.
TEST(MpsFastNumbers, ShortWayGivesTheGeneralReadersDouble) {
    for (const char* plain : {"2", "-0", "0.5", "-7.25E-3", "1E22", "123456789012345", "1d-22"}) {
        double v = 0;
        EXPECT_TRUE(mps::plainDecimal(plain, v)) << plain << " should take the short way";
    }
    std::mt19937_64 gen(4711);
    auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    long shortWay = 0;
    for (int trial = 0; trial < 300000; ++trial) {
        std::string s = pick(2) ? "-" : "";
        int whole = pick(12), fraction = pick(12);
        for (int i = 0; i < whole; ++i)
            s += static_cast<char>('0' + pick(10));
        s += '.';
        for (int i = 0; i < fraction; ++i)
            s += static_cast<char>('0' + pick(10));
        if (pick(3)) s += (pick(2) ? "E" : "D") + std::to_string(pick(60) - 30);
        double fast = 0;
        if (!mps::plainDecimal(s, fast)) continue;
        ++shortWay;
        std::size_t length = 0;
        double slow = leadingNumber(s, length);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(slow)) << s;
    }
    EXPECT_GT(shortWay, 100000);
}

// Long digit runs, taken a word at a time, cut by every kind of byte at every place of a
// word, with and without a whole word readable behind them; and exponents beyond 1E22.
TEST(MpsFastNumbers, DigitWordsAndLargeExponentsMatchTheGeneralReader) {
    const std::string digits = "9071992547409931234567890123";
    const char* stops[] = {"",         " ",  "/",   ":",   "x",  "\xFF",
                           "\x39\x3A", "E5", "e-3", "D+2", ".5", "\r\n"};
    long shortWay = 0;
    auto check = [&](const std::string& numeral) {
        for (const char* behind : {"", "            "}) {
            const std::string text = numeral + behind;
            double fast = 0;
            std::size_t fastLength = 0;
            if (!plainDecimal(text, fast, fastLength)) continue;
            ++shortWay;
            std::size_t length = 0;
            const double slow = leadingNumber(text, length);
            ASSERT_EQ(fastLength, length) << "\"" << text << "\"";
            ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(slow))
                << "\"" << text << "\"";
        }
    };
    for (std::size_t whole : {0u, 1u, 3u, 9u, 17u})
        for (std::size_t fraction = 0; fraction <= 20; ++fraction)
            for (const char* stop : stops)
                for (const char* sign : {"", "-"}) {
                    std::string s = sign + digits.substr(0, whole);
                    if (fraction > 0) s += "." + digits.substr(whole, fraction);
                    check(s + stop);
                }
    for (const char* large :
         {"1E+30", "1E23", "1E37", "1E38", "123E25", "9007199254740991E23", "9007199254740993E23",
          "900719925474099E23", "1.5E+30", "-2.5D31", "1E+300", "100000000000000E22",
          "1000000000000000E22", "12345678901234E30", "4E37",
          // Digit strings above 2^53: exact doubles when their set bits span at most 53.
          "9007199254740994", "9007199254740993", "9007199254740992", "18014398509481988",
          "18014398509481990", "9.007199254740994", "-.9999999999999998", "99999999999999.98",
          "9999999999999999999", "9007199254740994E5", "9007199254740994D-22",
          "9007199254740994E23", "1844674407370955161.6"})
        check(large);
    EXPECT_GT(shortWay, 1000);
}

// Numerals that fill the rest of the field, taken in one pass: right-aligned to column 36,
// left in the field with blanks or a tab behind, and cut by the end of a short line; every
// odd byte put at every place of them.
TEST(MpsFastNumbers, WholeFieldNumeralsMatchTheGeneralReader) {
    const char* numerals[] = {"-488.919",
                              "44.475",
                              "1",
                              "-1",
                              "+7",
                              "0",
                              "-0",
                              "+0",
                              ".5",
                              "-.5",
                              "5.",
                              "-5.",
                              ".",
                              "-",
                              "+",
                              "+.",
                              "12345678",
                              "99999999",
                              "-9999999",
                              "9999999.",
                              ".9999999",
                              "0.000001",
                              "123456789",
                              "1234567.8",
                              "-1.5E+3",
                              "1e5",
                              "1.2.3",
                              "--1",
                              "+-1",
                              "1 2",
                              "1\t2",
                              "00000001",
                              "-0000.00",
                              "123456789012",
                              "-1234567.890",
                              "+.0000000001",
                              "99999999999.",
                              "0.3333333333",
                              "-9007199254."};
    std::string beforeSecond = test::fixedLine({"", "X1", "R1", "1.2", "R2"});
    beforeSecond.resize(49, ' ');  // the second value field starts at column 50
    for (const char* numeral : numerals) {
        const std::string n = numeral;
        for (const std::string& field :
             {std::string(12 - std::min<std::size_t>(n.size(), 12), ' ') + n, n, n + " ", n + "\t",
              "   " + n + "  "}) {
            expectSameValue(valueLine(field).substr(0, 36), 4);
            expectSameValue(beforeSecond + field, 6);
        }
    }
    const char odd[] = {' ', '\t', '.', '-', '+', 'E', 'd', '/', ':', '\x80', '\xB0', '\xFF', '\0'};
    for (std::size_t size = 1; size <= 12; ++size)
        for (std::size_t at = 0; at < size; ++at)
            for (char c : odd) {
                std::string n = std::string("-123456.7890").substr(12 - size);
                n[at] = c;
                expectSameValue(valueLine(std::string(12 - size, ' ') + n), 4);
                if (HasFailure()) return;
            }
}

TEST(MpsFastNumbers, EveryValueOfThePublicModelsMatches) {
    std::vector<std::string> lines = publicModelLines();
    ASSERT_FALSE(lines.empty()) << "no public models in " << OREDIT_MPS_DIR;
    for (const std::string& line : lines) {
        expectSameValue(line, 4);
        expectSameValue(line, 6);
        if (HasFailure()) return;
    }
}

void expectSameKey(const std::string& line, int k) {
    EXPECT_EQ(mps::fieldKey(line, k), mps::keyOf(mps::nameField(line, k)))
        << "field " << k << " of \"" << line << "\"";
}

TEST(MpsFastKeys, NameKeysMatchTheNormalisedNames) {
    const char* names[] = {
        "X1      ", "ABCDEFGH", "abcdefgh", "Ab1_cD.z", " X1     ", "X 1     ",       "       Z",
        "        ", "X=1     ", "<=      ", "R>=     ", "`{@[Zaz ", "\x80\xE9xy    ", "X1\tY   ",
        "A       ", "AB      ", "ABCDEFG ", "A      B", "'MARKER'", "marker  ",
    };
    for (const char* name : names) {
        std::string line = "    " + std::string(name) + "  " + name + "  ";
        line += std::string(39 - line.size(), ' ') + name;
        for (int k : {2, 3, 5})
            expectSameKey(line, k);
        // Cut inside each field, so that it stands shorter than its width.
        for (std::size_t cut : {6u, 9u, 16u, 20u, 41u, 45u})
            for (int k : {2, 3, 5})
                expectSameKey(line.substr(0, cut), k);
    }
    std::vector<std::string> lines = publicModelLines();
    for (const std::string& line : lines)
        for (int k = 1; k <= 6; ++k)
            expectSameKey(line, k);
}

// The batch fill as it was: setCoefficient for each place, each row from its highest column.
// Column names spelt differently on consecutive lines, and lines too short to hold the
// whole name field: a variable starts only where the normalised name changes. (A name that
// comes back after another is refused: mpsread_test.cpp.)
TEST(MpsFastKeys, ColumnNamesContinueByTheNormalisedName) {
    struct Case {
        std::vector<std::string> lines;  // COLUMNS data lines
        std::vector<std::string> names;  // the variables read
    };
    const std::string r1 = test::fixedLine({"", "", "R1", "1"}).substr(12);
    const std::string r2 = test::fixedLine({"", "", "R2", "2"}).substr(12);
    const Case cases[] = {
        {{"    X1      " + r1, "    X1      " + r2}, {"X1"}},
        {{"    x1      " + r1, "     X 1    " + r2, "    X1      " + r1}, {"X1"}},
        {{"    X1", "    X1      " + r1, "    X1"}, {"X1"}},
        {{"    X1", "    Y", "    Y       " + r1}, {"X1", "Y"}},
        {{"    X1      " + r1, test::fixedLine({"", "MARKER", "'MARKER'", "", "'INTORG'"}),
          "    X1      " + r2, "    X1234567" + r1, "    X123456" + std::string(1, ' ') + r2},
         {"X1", "X1234567", "X123456"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = {"NAME",   "ROWS",   " N  COST",
                                          " L  R1", " L  R2", "COLUMNS"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.insert(lines.end(), {"RHS", "ENDATA"});
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        test::MpsRead r = test::readMpsText(text);
        std::vector<std::string> names;
        for (int k = 1; k <= r.rec.numVars; ++k)
            names.push_back(r.rec.store.varName(k));
        EXPECT_EQ(names, c.names) << text;
    }
}

void fillBySetCoefficient(const std::vector<std::array<float, 3>>& entries, HostRecord& rec) {
    for (int i = 1; i <= rec.numCons; ++i) {
        std::vector<std::array<float, 3>> row;
        for (const auto& e : entries)
            if (static_cast<int>(e[0]) == i) row.push_back(e);
        std::stable_sort(row.begin(), row.end(),
                         [](const auto& a, const auto& b) { return a[1] < b[1]; });
        int placed = 0;
        for (auto it = row.rbegin(); it != row.rend(); ++it) {
            int j = static_cast<int>((*it)[1]);
            if (j == placed) continue;
            placed = j;
            if ((*it)[2] != 0.0f) rec.setCoefficient(i, j, (*it)[2]);
        }
    }
}

void expectSameStore(const HostRecord& a, const HostRecord& b) {
    EXPECT_EQ(a.freeNode, b.freeNode);
    EXPECT_EQ(a.store.rowHead.raw(), b.store.rowHead.raw());
    EXPECT_EQ(a.store.nodeNext.raw(), b.store.nodeNext.raw());
    EXPECT_EQ(a.store.nodeCol.raw(), b.store.nodeCol.raw());
    ASSERT_EQ(a.store.nodeValue.size(), b.store.nodeValue.size());
    for (int k = 1; k <= a.store.nodeValue.size(); ++k)
        ASSERT_EQ(bitsOf(a.store.nodeValue(k)), bitsOf(b.store.nodeValue(k))) << "node " << k;
}

TEST(MpsFastFill, BatchFillLeavesTheStoreAsSetCoefficientDoes) {
    struct Case {
        const char* what;
        int n, m, entries;
        bool rowsHeldBefore;     // rows already hold entries, and the free list is not empty
        bool rowOrder;           // given row by row in ascending columns, as native files are
        bool lastMoved = false;  // in row order but the last entry first
    };
    const Case cases[] = {
        {"small, empty rows", 12, 8, 60, false, false},
        {"rows held before", 12, 8, 60, true, false},
        {"pool grows", 200, 150, 9000, false, false},
        {"pool grows, rows held before", 200, 150, 9000, true, false},
        {"row order, places given again", 12, 8, 60, false, true},
        {"row order, rows held before", 12, 8, 60, true, true},
        {"row order, pool grows", 200, 150, 9000, false, true},
        {"row order, pool grows, rows held before", 200, 150, 9000, true, true},
        {"row order but the last entry first", 12, 8, 60, false, true, true},
        {"row order but the last entry first, rows held before", 12, 8, 60, true, true, true},
    };
    std::mt19937 gen(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::array<float, 3>> entries;
        CoefficientBatch batch;
        for (int e = 0; e < c.entries; ++e) {
            float i = static_cast<float>(1 + gen() % static_cast<unsigned>(c.m));
            float j = static_cast<float>(1 + gen() % static_cast<unsigned>(c.n));
            float v = gen() % 5 == 0 ? 0.0f : static_cast<float>(gen() % 1000) / 8 - 60;
            entries.push_back({i, j, v});
        }
        // Stable: of the values given for one place, the file order stays.
        if (c.rowOrder)
            std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                return a[0] != b[0] ? a[0] < b[0] : a[1] < b[1];
            });
        if (c.lastMoved) std::rotate(entries.begin(), entries.end() - 1, entries.end());
        for (const auto& e : entries)
            batch.add(static_cast<int>(e[0]), static_cast<int>(e[1]), e[2]);
        HostRecord fast(EditorKind::Orvane), slow(EditorKind::Orvane);
        for (HostRecord* r : {&fast, &slow}) {
            test::makeModel(*r, c.n, c.m);
            if (c.rowsHeldBefore) {
                std::mt19937 before(99);
                for (int e = 0; e < 3 * c.m; ++e)
                    r->setCoefficient(1 + static_cast<int>(before() % c.m),
                                      1 + static_cast<int>(before() % c.n), 2.5f);
                for (int e = 0; e < c.m; ++e)  // freed nodes make a free list
                    r->setCoefficient(1 + static_cast<int>(before() % c.m),
                                      1 + static_cast<int>(before() % c.n), 0.0f);
            }
        }
        const int poolBefore = fast.store.nodeValue.size();
        batch.storeInto(fast);
        if (c.entries > poolBefore) {
            EXPECT_GT(fast.store.nodeValue.size(), poolBefore);
        }
        fillBySetCoefficient(entries, slow);
        expectSameStore(fast, slow);
    }
}

// The reader links each entry to the end of its row as COLUMNS gives it; the row lists,
// the pool and freeNode must be those of setCoefficient called in file order on a store
// sized as the reader sizes it, the last value given for a place winning.
TEST(MpsFastFill, RowListsBuiltWhileReadingMatchSetCoefficientInFileOrder) {
    struct Case {
        const char* what;
        int n, m, perColumn;
        bool placesAgain;  // some places given a second value, 0 among them
        bool grows;        // more coefficients than the estimated pool of 1000
    };
    const Case cases[] = {
        {"small", 6, 5, 3, false, false},
        {"places given again", 6, 5, 8, true, false},
        {"pool grows past its estimate", 40, 40, 60, false, true},
        {"pool grows, places given again", 40, 60, 80, true, true},
    };
    std::mt19937 gen(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "NAME          T\nROWS\n N  OBJ\n";
        for (int i = 1; i <= c.m; ++i)
            text += test::fixedLine({"L", "R" + std::to_string(i)}) + "\n";
        text += "COLUMNS\n";
        HostRecord slow(EditorKind::Orvane);
        slow.numVars = c.n;
        slow.numCons = c.m;
        slow.sizeModelStore(0);
        bool zeroed = false;
        for (int j = 1; j <= c.n; ++j) {
            int previous = 1;
            for (int e = 0; e < c.perColumn; ++e) {
                int i = 1 + static_cast<int>(gen() % static_cast<unsigned>(c.m));
                float v = static_cast<float>(gen() % 200) / 4 - 20;
                if (c.placesAgain && e % 6 == 5) {
                    i = previous;  // the place just given, now 0
                    v = 0.0f;
                }
                previous = i;
                if (!c.placesAgain && slow.getCoefficient(i, j) != 0.0) continue;
                if (v == 0.0f && slow.getCoefficient(i, j) != 0.0) zeroed = true;
                char value[32];
                std::snprintf(value, sizeof value, "%g", static_cast<double>(v));
                text +=
                    test::fixedLine({"", "X" + std::to_string(j), "R" + std::to_string(i), value}) +
                    "\n";
                slow.setCoefficient(i, j, v);
            }
        }
        text += "RHS\nENDATA\n";
        test::MpsRead fast = test::readMpsText(text);
        ASSERT_EQ(fast.rec.numVars, c.n);
        EXPECT_EQ(fast.rec.store.nodeValue.size(), slow.store.nodeValue.size());
        EXPECT_EQ(fast.rec.countNonzeros(), slow.countNonzeros());
        if (!zeroed) {
            EXPECT_EQ(fast.rec.freeNode, slow.freeNode);
        }
        for (int i = 1; i <= c.m; ++i)
            for (int j = 1; j <= c.n; ++j)
                ASSERT_EQ(bitsOf(static_cast<float>(fast.rec.getCoefficient(i, j))),
                          bitsOf(static_cast<float>(slow.getCoefficient(i, j))))
                    << "row " << i << " column " << j;
        if (c.placesAgain) {
            EXPECT_TRUE(zeroed) << "the case should give some place 0 last";
        }
        EXPECT_EQ(fast.rec.store.nodeValue.size() > 1000, c.grows) << fast.rec.countNonzeros();
    }
}

}  // namespace
}  // namespace oredit
