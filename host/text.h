// The normal form of typed text and the numeric prefix reader, used by all typed input
// and by the file readers.
#pragma once

#include <string>
#include <string_view>

namespace oredit {

// Blanks dropped, "a".."z" raised, "=" dropped beside "<" or ">" in the text as typed.
std::string normalizeCommandText(std::string_view text);

// The value of the longest numeric prefix: sign, digits with at most one point (one digit
// at least), optional exponent "E" or "D" with sign and digits. No prefix gives 0.
// `consumed`, when given, receives the length of the prefix (0 when there is none).
double readLeadingNumber(std::string_view text, std::size_t* consumed = nullptr);

// A double rounded to the nearest whole number and held within the 16-bit range;
// `inRange` tells whether it was within it.
int roundToInteger(double value, bool* inRange = nullptr);

}  // namespace oredit
