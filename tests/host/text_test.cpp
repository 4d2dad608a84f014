#include "host/text.h"

#include <gtest/gtest.h>

namespace oredit {
namespace {

TEST(NormalizeCommandText, Cases) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"x1 + 2 x2 <= 10", "X1+2X2<10"},
        {"a => b", "A>B"},
        {"=<", "<"},
        {"==", "=="},
        {"< =", "<="},
        {"x1 <= 5", "X1<5"},
        {"x1 < = 5", "X1<=5"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizeCommandText(c.in), c.out) << "input: «" << c.in << "»";
}

TEST(ReadLeadingNumber, Cases) {
    struct Case {
        const char* in;
        double value;
    } cases[] = {{"12", 12},      {"-2.5X", -2.5}, {".5", 0.5}, {"2*", 2},  {"10+5", 10},
                 {"1E5", 100000}, {"", 0},         {"-", 0},    {"X3", 0},  {"(3)", 0},
                 {"1D+20", 1e20}, {"5.", 5},       {"1E", 1},   {"1E+", 1}, {"-.25E-1", -0.025}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(readLeadingNumber(c.in), c.value) << "input: «" << c.in << "»";
}

}  // namespace
}  // namespace oredit
