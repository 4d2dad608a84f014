// The number texts of the two model file formats, written into a caller's buffer without
// allocating. Each has a short way (exact integer digits, decimaldigits.h) and the general
// way through std::to_chars; the short way answers only where its text is the general one.
#pragma once

#include <cstddef>

namespace oredit {

// Room every text below needs.
constexpr std::size_t kNumberTextRoom = 64;

// A native model file's number item without its blanks: at most 7 (single) or 16 (double)
// significant digits, correctly rounded, trailing zeros dropped, "-" when negative, no zero
// before the point, the fixed form while no longer than the exponent form (always for whole
// numbers of up to that many digits), else d.dddE+xx / d.dddD+xx. "0" for 0 and non-finite.
std::size_t singleItemChars(float value, char* out);
std::size_t doubleItemChars(double value, char* out);
// The same texts, always the general way.
std::size_t singleItemCharsGeneral(float value, char* out);
std::size_t doubleItemCharsGeneral(double value, char* out);

// An MPS value field: the fewest digits that read back through the reader's double
// conversion to the same single, in the shorter of "12.5", ".0025" and "1.5E7", "2E-6";
// where no such text fits the 12-column field, the most digits that do. "0" for 0; a
// non-finite value raises error 6 (overflow).
std::size_t mpsNumberChars(float value, char* out);
// The same text, always the general way (a finite value).
std::size_t mpsNumberCharsGeneral(float value, char* out);

}  // namespace oredit
