#include "modelfile/decimaldigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace oredit {

namespace {

using U128 = unsigned __int128;

constexpr std::array<U128, 39> kPow10 = [] {
    std::array<U128, 39> t{};
    U128 p = 1;
    for (auto& x : t) {
        x = p;
        p *= 10;
    }
    return t;
}();

// A single is m x 2^e with m < 2^24. A scale by 10^s (s >= 0) is exact in 128 bits while
// m x 10^s < 2^128, that is s <= 31; a division (s < 0) always is, as m x 2^e < 2^128.
constexpr int kMaxScale = 31;

// atExponent of a value m / 2^a with 1 <= a < 64 at a scale s of 0..19 (most values of a
// model): the product takes one 64-bit multiplication and the remainder is in its low word.
inline bool atExponentShort(std::uint64_t m, int a, int s, int precision, int exponent,
                            RoundedDecimal& out) {
    const U128 num = U128{m} * static_cast<std::uint64_t>(kPow10[static_cast<std::size_t>(s)]);
    const U128 whole = num >> a;
    if ((whole >> 64) != 0) return false;
    auto q = static_cast<std::uint64_t>(whole);
    const std::uint64_t r = static_cast<std::uint64_t>(num) & ((std::uint64_t{1} << a) - 1);
    const std::uint64_t half = std::uint64_t{1} << (a - 1);
    int sticky = r == 0 ? 0 : 1;
    if (r > half || (r == half && (q & 1) != 0)) {
        ++q;
        sticky = -1;
    }
    out.digits = q;
    out.exponent = exponent;
    out.precision = precision;
    out.sticky = sticky;
    return true;
}

// digits = round(|v| x 10^(precision - 1 - exponent)); false outside the exact range.
bool atExponent(std::uint64_t m, int e, int precision, int exponent, RoundedDecimal& out) {
    const int s = precision - 1 - exponent;
    if (e < 0 && e > -64 && s >= 0 && s <= 19)
        return atExponentShort(m, -e, s, precision, exponent, out);
    U128 q = 0;
    U128 r = 0;
    U128 den = 1;
    if (s >= 0) {
        if (s > kMaxScale) return false;
        if (e >= 0) {
            q = (U128{m} << e) * kPow10[static_cast<std::size_t>(s)];  // below 10^18
        } else {
            const int a = -e;
            if (a >= 128) return false;
            const U128 num = U128{m} * kPow10[static_cast<std::size_t>(s)];
            q = num >> a;
            r = num & ((U128{1} << a) - 1);
            den = U128{1} << a;
        }
    } else {
        const int b = -s;  // at most 38: the value is below 2^128
        const U128 num = e >= 0 ? U128{m} << e : U128{m};
        den = e >= 0 ? kPow10[static_cast<std::size_t>(b)]
                     : kPow10[static_cast<std::size_t>(b)] << -e;
        if ((num >> 64) == 0 && (den >> 64) == 0) {
            const auto n64 = static_cast<std::uint64_t>(num);
            const auto d64 = static_cast<std::uint64_t>(den);
            q = n64 / d64;
            r = n64 % d64;
        } else {
            q = num / den;
            r = num % den;
        }
    }
    // r < den <= 2^127: den - r does not wrap.
    const U128 rest = den - r;
    int sticky = r == 0 ? 0 : 1;
    if (r > rest || (r == rest && (q & 1) != 0)) {
        ++q;
        sticky = -1;
    }
    if ((q >> 64) != 0) return false;
    out.digits = static_cast<std::uint64_t>(q);
    out.exponent = exponent;
    out.precision = precision;
    out.sticky = sticky;
    return true;
}

}  // namespace

bool roundedDecimal(float value, int precision, RoundedDecimal& out) {
    if (precision < 1 || precision > 17) return false;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value) & 0x7fffffffu;
    if (bits == 0 || bits >= 0x7f800000u) return false;
    const std::uint32_t biased = bits >> 23;
    const std::uint64_t m = biased == 0 ? bits : (bits & 0x7fffffu) | 0x800000u;
    const int e = biased == 0 ? -149 : static_cast<int>(biased) - 150;
    const int log2 = e + std::bit_width(m) - 1;
    // floor(log2 x log10(2)): the decimal exponent, or one below it.
    const int low = (log2 * 78913) >> 18;
    RoundedDecimal d;
    // Most values of a model, m / 2^a at a scale of 1..19, take the short way at both
    // exponents.
    if (const int s = precision - 1 - low; e < 0 && e > -64 && s >= 1 && s <= 19) {
        if (!atExponentShort(m, -e, s, precision, low, d)) return false;
        if (d.digits >= static_cast<std::uint64_t>(kPow10[static_cast<std::size_t>(precision)])) {
            if (!atExponentShort(m, -e, s - 1, precision, low + 1, d)) return false;
            if (d.digits ==
                static_cast<std::uint64_t>(kPow10[static_cast<std::size_t>(precision)])) {
                d.digits /= 10;
                ++d.exponent;
            }
        }
        out = d;
        return true;
    }
    if (!atExponent(m, e, precision, low, d)) return false;
    if (d.digits >= static_cast<std::uint64_t>(kPow10[static_cast<std::size_t>(precision)])) {
        // At or above 10^(low + 1), or rounded up to it: one exponent higher, where rounding
        // up to 10^precision again carries into the exponent.
        if (!atExponent(m, e, precision, low + 1, d)) return false;
        if (d.digits == static_cast<std::uint64_t>(kPow10[static_cast<std::size_t>(precision)])) {
            d.digits /= 10;
            ++d.exponent;
        }
    }
    out = d;
    return true;
}

RoundedDecimal roundedTo(const RoundedDecimal& d, int precision) {
    if (precision >= d.precision || precision < 1) return d;
    const auto div =
        static_cast<std::uint64_t>(kPow10[static_cast<std::size_t>(d.precision - precision)]);
    std::uint64_t q = d.digits / div;
    const std::uint64_t r = d.digits % div;
    const std::uint64_t half = div / 2;
    RoundedDecimal o;
    o.precision = precision;
    o.exponent = d.exponent;
    // The exact value lies within half a unit of d.digits, on the side d.sticky gives.
    const bool up = r > half || (r == half && (d.sticky > 0 || (d.sticky == 0 && (q & 1) != 0)));
    if (up) {
        ++q;
        o.sticky = -1;
        if (q == static_cast<std::uint64_t>(kPow10[static_cast<std::size_t>(precision)])) {
            q /= 10;
            ++o.exponent;
        }
    } else {
        o.sticky = r != 0 ? 1 : d.sticky;
    }
    o.digits = q;
    return o;
}

namespace {

constexpr const char* kPairs = kDigitPairs;

}  // namespace

std::size_t wholeChars(std::uint32_t value, char* out) {
    if (value >= 100000000u) return 0;
    char eight[8];
    eightDigits(value, eight);
    // The zeros in front counted and dropped a word at a time: in a little-endian word the
    // first character stands in the low byte.
    std::uint64_t x;
    std::memcpy(&x, eight, 8);
    const std::uint64_t zeros = x ^ 0x3030303030303030ull;
    constexpr bool kLittle = std::endian::native == std::endian::little;
    const int front =
        zeros == 0 ? 7 : (kLittle ? std::countr_zero(zeros) : std::countl_zero(zeros)) / 8;
    x = kLittle ? x >> (8 * front) : x << (8 * front);
    std::memcpy(out, &x, 8);
    return static_cast<std::size_t>(8 - front);
}

int significantCharsBeyondSixteen(const RoundedDecimal& d, char* out) {
    std::uint64_t digits = d.digits;
    int n = d.precision;
    while (n > 1 && digits % 10 == 0) {
        digits /= 10;
        --n;
    }
    char* o = out + n;
    auto pairAt = [&o](std::uint32_t x) {
        const std::size_t pair = x * 2;
        *--o = kPairs[pair + 1];
        *--o = kPairs[pair];
    };
    // Eight digits at a time in 32 bits, then pairs.
    while (digits >= 100000000u) {
        auto low = static_cast<std::uint32_t>(digits % 100000000u);
        digits /= 100000000u;
        for (int k = 0; k < 4; ++k, low /= 100)
            pairAt(low % 100);
    }
    auto rest = static_cast<std::uint32_t>(digits);
    for (; rest >= 100; rest /= 100)
        pairAt(rest % 100);
    if (rest >= 10)
        pairAt(rest);
    else
        *--o = static_cast<char>('0' + rest);
    return n;
}

}  // namespace oredit
