#include "host/text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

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

// A stored single widened as the user wrote it: the double nearest the single's shortest
// decimal text, not the single's own binary value (0.9f is 0.899999976158142...).
TEST(AsWritten, Cases) {
    using F = std::numeric_limits<float>;
    struct Case {
        float stored;
        double written;
    } cases[] = {
        {0.1f, 0.1},
        {0.9f, 0.9},
        {1.3f, 1.3},
        {25.5f, 25.5},
        {12345.6f, 12345.6},
        {F::max(), 3.4028235e38},   // the largest single
        {F::min(), 1.1754944e-38},  // the smallest normal single
        {F::denorm_min(), 1e-45},   // the smallest subnormal single
        {1e30f, 1e30},              // "no bound" stays exactly 1E+30
        {-0.1f, -0.1},
        {-0.9f, -0.9},
        {-12345.6f, -12345.6},
        {-F::max(), -3.4028235e38},
        {-F::denorm_min(), -1e-45},
        {-1e30f, -1e30},
        {7.0f, 7.0},
        {16777216.0f, 16777216.0},  // 2^24: whole singles stay whole
        {0.0f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(asWritten(c.stored)),
                  std::bit_cast<std::uint64_t>(c.written));
        // Nothing stored changes: the double rounds back to the very single.
        EXPECT_EQ(static_cast<float>(asWritten(c.stored)), c.stored);
    }
    EXPECT_TRUE(std::isnan(asWritten(F::quiet_NaN())));
    EXPECT_EQ(asWritten(F::infinity()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(asWritten(-F::infinity()), -std::numeric_limits<double>::infinity());
}

// Over singles of every magnitude: the widened value rounds back to the single, and lies
// within half a unit of the single's last place of it.
TEST(AsWritten, EverySingleRoundsBack) {
    std::mt19937 random(20270104);
    for (int k = 0; k < 200000; ++k) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(f)) continue;
        const double w = asWritten(f);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(w)),
                  std::bit_cast<std::uint32_t>(f))
            << f;
        const double ulp =
            std::nextafter(std::fabs(f), std::numeric_limits<float>::infinity()) - std::fabs(f);
        ASSERT_LE(std::fabs(w - static_cast<double>(f)), ulp / 2) << f;
    }
}

}  // namespace
}  // namespace oredit
