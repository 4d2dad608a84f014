// Correctly rounded decimal digits of a single value, computed exactly in integers for the
// magnitudes model files hold; the writers take the general conversion outside them.
#pragma once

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

// The shortest decimal within the rounding interval of a nonzero finite `value`, for the
// common magnitudes (about 1E-3 to 2^24) where the interval is symmetric: `fewest` the
// correctly rounded decimal of the fewest digits any decimal in the interval has, `nine`
// the one of 9 digits. False where it does not answer.
bool fewestDigits(float value, RoundedDecimal& nine, RoundedDecimal& fewest);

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
