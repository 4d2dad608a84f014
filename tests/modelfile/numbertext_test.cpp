// The short ways to number texts against the general conversion, over families of singles
// where they are most likely to differ: random bit patterns, contiguous runs, powers of two
// (lopsided rounding intervals) and their neighbours, values next to powers of ten, the
// denormals and the largest values, the ends of the short ways' reach.
#include "modelfile/numbertext.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modelfile/decimaldigits.h"

namespace oredit {
namespace {

using Bits = std::vector<std::uint32_t>;

std::uint64_t splitmix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

Bits randomBits(std::size_t count) {
    Bits b;
    std::uint64_t state = 18;
    for (std::size_t k = 0; k < count; ++k)
        b.push_back(static_cast<std::uint32_t>(splitmix(state)));
    return b;
}

Bits run(std::uint32_t first, std::uint32_t count) {
    Bits b;
    for (std::uint32_t k = 0; k < count; ++k)
        b.push_back(first + k);
    return b;
}

Bits around(const std::vector<std::uint32_t>& centres, std::uint32_t reach) {
    Bits b;
    for (std::uint32_t c : centres)
        for (std::uint32_t k = c > reach ? c - reach : 0; k <= c + reach && k < 0x7f800000u; ++k)
            b.push_back(k);
    return b;
}

Bits powersOfTwo() {
    std::vector<std::uint32_t> centres;
    for (std::uint32_t e = 1; e < 255; ++e)
        centres.push_back(e << 23);
    return around(centres, 8);
}

Bits nearPowersOfTen() {
    std::vector<std::uint32_t> centres;
    for (int k = -45; k <= 38; ++k)
        centres.push_back(std::bit_cast<std::uint32_t>(std::pow(10.0f, static_cast<float>(k))));
    return around(centres, 1500);
}

// Values as a model holds them: decimals of 1 to 9 significant digits at every place of
// the point, whole numbers with trailing zeros, and those same values one single away.
Bits typedValues() {
    Bits b;
    std::uint64_t state = 7;
    for (int digits = 1; digits <= 9; ++digits)
        for (int exponent = -6; exponent <= 9; ++exponent)
            for (int k = 0; k < 150; ++k) {
                const std::uint64_t top = 1;
                std::uint64_t low = top;
                for (int d = 1; d < digits; ++d)
                    low *= 10;
                const std::uint64_t mantissa = low + splitmix(state) % (9 * low);
                const std::string text =
                    std::to_string(mantissa) + "e" + std::to_string(exponent - digits + 1);
                float v = 0;
                std::from_chars(text.data(), text.data() + text.size(), v);
                const auto bits = std::bit_cast<std::uint32_t>(v);
                for (std::uint32_t near : {bits - 1, bits, bits + 1})
                    if (near != 0 && near < 0x7f800000u) b.push_back(near);
            }
    return b;
}

Bits strided(std::uint32_t first, std::uint32_t last, std::uint32_t stride) {
    Bits b;
    for (std::uint64_t k = first; k <= last; k += stride)
        b.push_back(static_cast<std::uint32_t>(k));
    return b;
}

struct Family {
    const char* name;
    std::function<Bits()> bits;
};

const Family kFamilies[] = {
    {"random bit patterns", [] { return randomBits(250000); }},
    {"every single from 1 on", [] { return run(0x3f800000u, 1u << 17); }},
    {"every single from 12345.5 on", [] { return run(0x4640e600u, 1u << 17); }},
    {"every single from .001 on", [] { return run(0x3a83126fu, 1u << 16); }},
    {"powers of two and their neighbours", powersOfTwo},
    {"next to powers of ten", nearPowersOfTen},
    {"the smallest denormals", [] { return run(1, 100000); }},
    {"the largest singles", [] { return run(0x7f7fffffu - 100000, 100001); }},
    {"values typed with few digits", typedValues},
    // Every binade and decimal exponent of the 16-digit items' one-product way, both signs.
    {"singles from 2^-14 to 2^24, spaced", [] { return strided(0x38800000u, 0x4b800000u, 1531); }},
    {"negative singles from 2^-14 to 2^24, spaced",
     [] { return strided(0xb8800000u, 0xcb800000u, 4099); }},
    {"the same values negative",
     [] {
         Bits b = typedValues();
         for (std::uint32_t& x : b)
             x |= 0x80000000u;
         return b;
     }},
    {"the ends of the fewest-digit reach (2^-13, 2^26)",
     [] {
         return around({0x38800000u, 0x39000000u, 0x4c800000u, 0x4d000000u}, 20000);
     }},
};

std::string hex(std::uint32_t b) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, b, 16);
    return "0x" + std::string(buf, r.ptr);
}

// The digits and exponent std::to_chars gives at a precision.
RoundedDecimal generalDigits(float value, int precision) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(std::fabs(value)),
                           std::chars_format::scientific, precision - 1);
    RoundedDecimal d;
    d.precision = precision;
    const char* p = buf;
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p != '.') d.digits = 10 * d.digits + static_cast<unsigned>(*p - '0');
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, d.exponent);
    return d;
}

// Up to a few failures of one family, each naming the single and both texts.
class Failures {
  public:
    void add(const std::string& what) {
        if (++count_ <= 8) text_ += "  " + what + "\n";
    }
    void report(const char* family) const { EXPECT_EQ(count_, 0) << family << ":\n" << text_; }

  private:
    int count_ = 0;
    std::string text_;
};

using Chars = std::size_t (*)(float, char*);

void compareText(const char* what, Chars fast, Chars general, float v, std::uint32_t b,
                 Failures& f) {
    char x[kNumberTextRoom], y[kNumberTextRoom];
    const std::string a(x, fast(v, x)), g(y, general(v, y));
    if (a != g) f.add(std::string(what) + " " + hex(b) + ": \"" + a + "\", general \"" + g + "\"");
}

TEST(NumberText, ShortWaysGiveTheGeneralTexts) {
    const Chars doubleFast = [](float v, char* o) {
        return doubleItemChars(static_cast<double>(v), o);
    };
    const Chars doubleGeneral = [](float v, char* o) {
        return doubleItemCharsGeneral(static_cast<double>(v), o);
    };
    for (const Family& family : kFamilies) {
        Failures failures;
        for (std::uint32_t b : family.bits()) {
            const float v = std::bit_cast<float>(b);
            if (!std::isfinite(v)) continue;
            compareText("MPS", mpsNumberChars, mpsNumberCharsGeneral, v, b, failures);
            compareText("single item", singleItemChars, singleItemCharsGeneral, v, b, failures);
            compareText("double item", doubleFast, doubleGeneral, v, b, failures);
        }
        failures.report(family.name);
    }
}

TEST(NumberText, CorrectlyRoundedDigitsAreTheGeneralOnes) {
    for (const Family& family : kFamilies) {
        Failures failures;
        int turn = 0;
        for (std::uint32_t b : family.bits()) {
            const float v = std::bit_cast<float>(b);
            if (!std::isfinite(v) || v == 0.0f) continue;
            // One precision directly and one through the 9-digit decimal, taking turns.
            const int p = 1 + turn % 17;
            const int q = 1 + turn % 9;
            ++turn;
            RoundedDecimal d, nine;
            if (roundedDecimal(v, p, d)) {
                const RoundedDecimal g = generalDigits(v, p);
                if (d.digits != g.digits || d.exponent != g.exponent)
                    failures.add(hex(b) + " at " + std::to_string(p) + " digits: " +
                                 std::to_string(d.digits) + "E" + std::to_string(d.exponent));
            }
            if (roundedDecimal(v, 9, nine)) {
                const RoundedDecimal r = roundedTo(nine, q);
                const RoundedDecimal g = generalDigits(v, q);
                if (r.digits != g.digits || r.exponent != g.exponent)
                    failures.add(hex(b) + " at " + std::to_string(q) + " digits from 9: " +
                                 std::to_string(r.digits) + "E" + std::to_string(r.exponent));
            }
        }
        failures.report(family.name);
    }
}

// The fewest digits std::to_chars gives for a round trip of the single.
RoundedDecimal generalShortest(float value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    RoundedDecimal d;
    const char* p = buf;
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p != '.') {
            d.digits = 10 * d.digits + static_cast<unsigned>(*p - '0');
            ++d.precision;
        }
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, d.exponent);
    return d;
}

// The significant digits of d without the trailing zeros.
std::string significant(const RoundedDecimal& d) {
    std::string t = std::to_string(d.digits);
    while (t.size() > 1 && t.back() == '0')
        t.pop_back();
    return t;
}

// Whether the decimal reads back as the single through the correctly rounded double.
bool readsBack(const RoundedDecimal& d, float value) {
    const std::string t = significant(d) + "e" +
                          std::to_string(d.exponent - static_cast<int>(significant(d).size()) + 1);
    double x = 0;
    std::from_chars(t.data(), t.data() + t.size(), x);
    return static_cast<float>(x) == std::fabs(value);
}

// The fewest digits reading back through a double, found the general way: the shortest
// round-trip digits where they read back, else the correctly rounded ones of the fewest
// digits that do.
RoundedDecimal generalReadBack(float value) {
    const RoundedDecimal shortest = generalShortest(value);
    if (readsBack(shortest, value)) return shortest;
    for (int p = 1; p < 9; ++p)
        if (const RoundedDecimal d = generalDigits(value, p); readsBack(d, value)) return d;
    return generalDigits(value, 9);
}

TEST(NumberText, FewestReadBackDigitsAreTheGeneralOnes) {
    for (const Family& family : kFamilies) {
        Failures failures;
        for (std::uint32_t b : family.bits()) {
            const float v = std::bit_cast<float>(b);
            FewestDigits fewest;
            if (!std::isfinite(v) || !fewestReadBackDigits(v, fewest)) continue;
            const RoundedDecimal g = generalReadBack(v);
            const std::string digits(fewest.places + fewest.first,
                                     static_cast<std::size_t>(fewest.length));
            if (digits != significant(g) || fewest.exponent != g.exponent)
                failures.add(hex(b) + ": " + digits + "E" + std::to_string(fewest.exponent) +
                             ", general " + significant(g) + "E" + std::to_string(g.exponent));
        }
        failures.report(family.name);
    }
}

TEST(NumberText, ShortWaysAnswerForTheCommonMagnitudes) {
    // Where the exact digits do not reach, the general way answers; the common values of a
    // model must be inside the reach, or the short ways would not pay.
    const float values[] = {1.0f, 0.1f, 2.5f, 123456.0f, 0.001234f, 1e-10f, 3.4e38f, 1e20f};
    for (float v : values) {
        RoundedDecimal d;
        EXPECT_TRUE(roundedDecimal(v, 16, d)) << v;
        EXPECT_TRUE(roundedDecimal(v, 9, d)) << v;
    }
    // The 16-digit items' one-product way holds the coefficients of a model.
    const float coefficients[] = {1.0f, 0.1f, -2.5f, 123456.0f, 0.001234f, -531.482f, 8e6f};
    for (float v : coefficients) {
        char out[kNumberTextRoom];
        EXPECT_TRUE(doubleItemShortAnswers(v)) << v;
        if constexpr (std::endian::native == std::endian::little) {
            EXPECT_NE(doubleItemCharsShort(v, out), 0u) << v;
        }
    }
    const float fewest[] = {1.0f, 0.5f, 0.1f, 2.5f, 123456.0f, 0.001234f, 7.77e5f, 2e-4f, 5e7f};
    for (float v : fewest) {
        FewestDigits d;
        EXPECT_TRUE(fewestReadBackDigits(v, d)) << v;
    }
}

}  // namespace
}  // namespace oredit
