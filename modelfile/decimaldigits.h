// Correctly rounded decimal digits of a single value, computed exactly in integers for the
// magnitudes model files hold; the writers take the general conversion outside them.
#pragma once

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
// characters past the count returned are left unspecified); returns their count.
int significantChars(const RoundedDecimal& d, char* out);

}  // namespace oredit
