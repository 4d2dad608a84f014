// Correctly rounded decimal digits of a single value, computed exactly in integers for the
// magnitudes model files hold; the writers take the general conversion outside them.
#pragma once

#include <cstddef>
#include <cstdint>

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

// The significant digits of d as characters, trailing zeros dropped (at least one digit
// stays), into `out`, which has room for 16 characters or d.precision where more (the
// characters past the count returned hold nothing of use); returns their count.
int significantChars(const RoundedDecimal& d, char* out);

// "00", "01", .. "99": two digits at a time.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of a whole number below 10^8, no zeros in front ("0" for 0), into
// `out`, which has room for 8 characters (those past the count hold nothing of use);
// returns their count, 0 (nothing written) for 10^8 or more.
std::size_t wholeChars(std::uint32_t value, char* out);

}  // namespace oredit
