// The normal form of typed text and the numeric prefix reader, used by all typed input
// and by the file readers.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace oredit {

// Blanks dropped, "a".."z" raised, "=" dropped beside "<" or ">" in the text as typed;
// blanks between them do not count, so «< =» is "<" as «<=» is.
std::string normaliseCommandText(std::string_view text);

// The value of the longest numeric prefix: sign, digits with at most one point (one digit
// at least), optional exponent "E" or "D" with sign and digits. No prefix gives 0.
// `consumed`, when given, receives the length of the prefix (0 when there is none).
double readLeadingNumber(std::string_view text, std::size_t* consumed = nullptr);

// How a text reads as one number.
enum class NumberText {
    Number,      // wholly one number that single precision holds
    NotNumber,   // empty, or more or other than one number
    OutOfRange,  // a number single precision cannot hold
};

// `text` as one number of the form readLeadingNumber takes, with nothing after it.
NumberText readWholeNumber(std::string_view text, double& value);

// True when single precision holds `value`: 0, or a magnitude that neither overflows nor
// vanishes to 0 on storing.
bool fitsSingle(double value);

// Whether a value has a single-precision value: it rounds to a finite single (the largest
// single and up to half its last place above it do; NaN and infinity do not).
inline bool roundsToFiniteSingle(double v) {
    constexpr double kRoundsToInfinity = 0x1.ffffffp+127;  // FLT_MAX and half its last place
    return std::fabs(v) < kRoundsToInfinity;
}

// The double a stored single stands for: the one nearest to the shortest decimal text that
// reads back to that single (0.9f is 0.9, 25.5f stays 25.5, 1E+30f stays 1E+30). The store
// holds singles; whatever is handed on to be computed with (the solvers) is the model as it
// was typed, not the binary neighbour of each number. NaN and infinities pass unchanged.
double asWritten(float value);

// The message of a refused number that fitsSingle refuses.
inline constexpr const char* kOutOfRangeMessage = "Number out of range, ";

// A double rounded to the nearest whole number and held within the 16-bit range;
// `inRange` tells whether it was within it.
int roundToInteger(double value, bool* inRange = nullptr);

}  // namespace oredit
