// Correctly rounded decimal digits of a single value, computed exactly in integers for the
// magnitudes model files hold; the writers take the general conversion outside them.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace oredit {

// |value| ~ digits x 10^(exponent - precision + 1), digits of exactly `precision` digits
// (10^(precision-1) <= digits < 10^precision), rounded to nearest, ties to even.
struct RoundedDecimal {
    std::uint64_t digits = 0;
    int exponent = 0;   // of the first digit
    int precision = 0;  // 1..17
    // The sign of |value| - digits x 10^(exponent - precision + 1): 0 when exact.
    int sticky = 0;
};

// The magnitude of a nonzero finite `value` rounded to `precision` (1..17) significant
// digits. False, `out` untouched, where the exact computation does not reach (very small
// magnitudes) or for zero, infinity, NaN or a precision outside 1..17.
bool roundedDecimal(float value, int precision, RoundedDecimal& out);

// `d` rounded further to `precision` (1..d.precision) digits: the same as rounding the
// exact value, as the sticky sign settles the halfway cases.
RoundedDecimal roundedTo(const RoundedDecimal& d, int precision);

// The fewest significant digits of a decimal that reads back as `value` through the
// correctly rounded double a reader makes of it, the one nearest the value where several
// have as few (ties to an even last digit). For an even mantissa that is the shortest
// decimal within the single's own rounding interval, edges included (a double in it rounds
// back, so the double can only widen it); for an odd one the interval narrowed at both ends
// by half a double's last place, edges excluded.
struct FewestDigits {
    // Nine places, zeros in front, the digits being places[first] (nonzero) on; the
    // characters past them up to 24 hold nothing of use.
    char places[24];
    int first;     // 0..2
    int length;    // 1..9
    int exponent;  // of the first digit
};

// 10^0 .. 10^19, the powers of ten of 64 bits.
inline constexpr auto kPowersOfTen64 = [] {
    std::array<std::uint64_t, 20> t{};
    std::uint64_t p = 1;
    for (auto& x : t) {
        x = p;
        p *= 10;
    }
    return t;
}();

// "00", "01", .. "99": two digits at a time.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of a whole number below 10^8, no zeros in front ("0" for 0), into
// `out`, which has room for 8 characters (those past the count hold nothing of use);
// returns their count, 0 (nothing written) for 10^8 or more.
std::size_t wholeChars(std::uint32_t value, char* out);

// The four digits each of two numbers below 10^4, held in the low and the high half of
// `fours`, zeros in front, as byte values 0..9 in the order of the characters (a
// little-endian word): the low half's in bytes 0..3. Their pairs, then the digits, each
// step dividing every lane at once by a multiplication exact in its range (x / 100 as
// x * 10486 >> 20 below 43699, x / 10 as x * 103 >> 10 below 179).
inline std::uint64_t fourDigitPairValues(std::uint64_t fours) {
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007Full;
    const std::uint64_t pairs = ((fours - 100 * hundreds) << 16) + hundreds;
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
    return tens + ((pairs - 10 * tens) << 8);
}

// The eight digits of x < 10^8 the same way: its halves of four digits.
inline std::uint64_t eightDigitValues(std::uint32_t x) {
    return fourDigitPairValues(x / 10000 | (std::uint64_t{x % 10000} << 32));
}

// The eight digits of x < 10^8, zeros in front.
inline void eightDigits(std::uint32_t x, char* out) {
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t chars = eightDigitValues(x) | 0x3030303030303030ull;
        std::memcpy(out, &chars, 8);
    } else {
        const std::uint32_t high = x / 10000, low = x % 10000;
        std::memcpy(out, kDigitPairs + 2 * (high / 100), 2);
        std::memcpy(out + 2, kDigitPairs + 2 * (high % 100), 2);
        std::memcpy(out + 4, kDigitPairs + 2 * (low / 100), 2);
        std::memcpy(out + 6, kDigitPairs + 2 * (low % 100), 2);
    }
}

// The zero characters at the end of eight characters.
inline int trailingZeroChars(const char* eight) {
    std::uint64_t x;
    std::memcpy(&x, eight, 8);
    x ^= 0x3030303030303030ull;  // '0' becomes a zero byte
    if (x == 0) return 8;
    // The last character stands in the high byte of a little-endian load.
    return (std::endian::native == std::endian::little ? std::countl_zero(x)
                                                       : std::countr_zero(x)) /
           8;
}

// FewestDigits of a nonzero finite `value` of 2^-13 (about 1.2E-4) to 2^26 in magnitude,
// where the value and the interval's edges, scaled to the last digit, are exact in 64 bits.
// False, `out` untouched, elsewhere. Inline: the MPS writer takes it for every number.
[[gnu::always_inline]] inline bool fewestReadBackDigits(float value, FewestDigits& out) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value) & 0x7fffffffu;
    const std::uint32_t fraction = bits & 0x7fffffu;
    const std::uint64_t m = fraction | 0x800000u;
    const int e = static_cast<int>(bits >> 23) - 150;  // |value| = m x 2^e
    // Zero, denormals, non-finite values and those beyond the reach: e outside -36..2.
    if ((bits >> 23) - 114 > 38) return false;
    // Above the value the interval reaches half the gap 2^e, below it as far but only a
    // quarter at a binade's bottom. At the last digit 10^k, 10^k <= the interval's width <
    // 10^(k+1): at least one multiple of 10^k lies within it and at most one of 10^(k+1).
    const bool bottom = fraction == 0;
    const int s = -((e * 78913 - (bottom ? 32752 : 0)) >> 18);  // -k, 0..11
    // In units of 10^k / 2^shift (a quarter of the gap 2^e): the value 4m x 10^s, its edges
    // 2 x 10^s above and below (10^s below at a binade's bottom), all below 2^64. Half a
    // double's last place is 10^s / 2^28 of them: for an odd mantissa a multiple of 10^k at
    // that distance from an edge or nearer is outside.
    const int shift = 2 - e;  // 0..38
    const std::uint64_t p = kPowersOfTen64[s];
    const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
    const std::uint64_t v = 4 * m * p;
    const std::uint64_t near = (m & 1) != 0 ? (p >> 28) + 1 : 0;
    // The multiples of 10^k within the interval are lo..hi.
    const std::uint64_t hi = (v + 2 * p - near) >> shift;
    const std::uint64_t lo = (v - (bottom ? p : 2 * p) + near + mask) >> shift;
    // A multiple of 10^(k+1) within it is the only one and has the fewest digits; else every
    // multiple of 10^k has as many, and the nearest of them is taken, the even one where the
    // value lies halfway (v is a multiple of 4, so at shift 0 it is whole).
    std::uint64_t c = hi / 10 * 10;
    if (c < lo) {
        if (lo > hi) return false;
        const std::uint64_t nearest = (v + (mask >> 1) + ((v >> shift) & 1)) >> shift;
        c = nearest < lo ? lo : nearest > hi ? hi : nearest;
    }
    // The value is m or more and below 10 x 2^24 at 10^k: c is of 7 to 9 digits, below
    // 2 x 10^8, so its nine places are a one or a zero and the eight digits below 10^8.
    const bool nine = c >= 100000000u;
    out.places[0] = '1';
    eightDigits(static_cast<std::uint32_t>(nine ? c - 100000000u : c), out.places + 1);
    out.first = nine ? 0 : c >= 10000000u ? 1 : 2;
    out.length = 9 - out.first - trailingZeroChars(out.places + 1);
    out.exponent = 8 - out.first - s;
    return true;
}

// significantChars of more than sixteen digits.
int significantCharsBeyondSixteen(const RoundedDecimal& d, char* out);

// The significant digits of d as characters, trailing zeros dropped (at least one digit
// stays), into `out`, which has room for 16 characters or d.precision where more (the
// characters past the count returned hold nothing of use); returns their count. Inline:
// the writers take it for every number.
inline int significantChars(const RoundedDecimal& d, char* out) {
    constexpr std::uint64_t kSixteenDigits = 10000000000000000ull;
    if (d.precision < 1 || d.precision > 16 || d.digits >= kSixteenDigits)
        return significantCharsBeyondSixteen(d, out);
    // All sixteen places, zeros in front, the digits being the last d.precision of them
    // with a nonzero first one.
    char all[32];
    eightDigits(static_cast<std::uint32_t>(d.digits / 100000000u), all);
    eightDigits(static_cast<std::uint32_t>(d.digits % 100000000u), all + 8);
    int zeros = trailingZeroChars(all + 8);
    if (zeros == 8) zeros += trailingZeroChars(all);
    const int n = d.precision - zeros;
    std::memcpy(out, all + 16 - d.precision, 16);
    return n < 1 ? 1 : n;
}

}  // namespace oredit
