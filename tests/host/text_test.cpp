#include "host/text.h"

#include <gtest/gtest.h>

namespace oredit {
namespace {

TEST(NormaliseCommandText, Cases) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"x1 + 2 x2 <= 10", "X1+2X2<10"},
        {"a => b", "A>B"},
        {"=<", "<"},
        {"==", "=="},
        {"< =", "<"},  // a blank between them does not keep the "="
        {"x1 <= 5", "X1<5"},
        {"x1 < = 5", "X1<5"},
        {"x1 = > 5", "X1>5"},
        {"x1 <= = 5", "X1<=5"},  // the second "=" has "=" beside it, not a relation
        {"= x", "=X"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normaliseCommandText(c.in), c.out) << "input: «" << c.in << "»";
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

// A whole text as one number: what readLeadingNumber would read by its leading part only
// is refused, and so is a value that single precision cannot hold.
TEST(ReadWholeNumber, Cases) {
    struct Case {
        const char* in;
        NumberText read;
        double value;  // when read as a number
    } cases[] = {
        {"12", NumberText::Number, 12},
        {"-2.5", NumberText::Number, -2.5},
        {".5", NumberText::Number, 0.5},
        {"1E5", NumberText::Number, 1e5},
        {"-1D-3", NumberText::Number, -1e-3},
        {"1E30", NumberText::Number, 1e30},
        {"3.402823E38", NumberText::Number, 3.402823e38},
        {"-3.402823E38", NumberText::Number, -3.402823e38},
        {"0", NumberText::Number, 0},
        {"0E99", NumberText::Number, 0},
        {"", NumberText::NotNumber, 0},
        {"-", NumberText::NotNumber, 0},
        {"ABC", NumberText::NotNumber, 0},
        {"3/2", NumberText::NotNumber, 0},
        {"2*3", NumberText::NotNumber, 0},
        {"1.5.5", NumberText::NotNumber, 0},
        {"5X", NumberText::NotNumber, 0},
        {"10+5", NumberText::NotNumber, 0},
        {"1E+", NumberText::NotNumber, 0},
        {"1E99", NumberText::OutOfRange, 0},
        {"-1E40", NumberText::OutOfRange, 0},
        {"3.5E38", NumberText::OutOfRange, 0},
        {"1E999", NumberText::OutOfRange, 0},
        {"1E-50", NumberText::OutOfRange, 0},  // would be stored as 0
    };
    for (const auto& c : cases) {
        double v = -7;
        EXPECT_EQ(readWholeNumber(c.in, v), c.read) << "input: «" << c.in << "»";
        if (c.read == NumberText::Number) {
            EXPECT_DOUBLE_EQ(v, c.value) << "input: «" << c.in << "»";
        }
    }
}

}  // namespace
}  // namespace oredit
