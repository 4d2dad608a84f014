/*
 * Turns typed text and stored singles into values the program can compute with. Command text is
 * folded to one spelling in a single pass; typed numbers go through one prefix scanner, which
 * readWholeNumber tightens by demanding that the prefix cover the text and fit single precision.
 * The functions share no state, so they can be called in any order.
 */
#include "host/text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace oredit {

namespace {

bool isRelation(char c) {
    return c == '<' || c == '>';
}

// Whether the nearest non-blank character on either side of position i is "<" or ">".
bool besideRelation(std::string_view t, std::size_t i) {
    // At position 0, i - 1 would wrap to npos and the search would take in the entire text.
    if (i > 0) {
        std::size_t before = t.find_last_not_of(' ', i - 1);
        if (before != std::string_view::npos && isRelation(t[before])) return true;
    }
    std::size_t after = t.find_first_not_of(' ', i + 1);
    return after != std::string_view::npos && isRelation(t[after]);
}

}  // namespace

std::string normaliseCommandText(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == ' ') continue;
        // The look-up uses the text as typed, not out, so the "=" of "x = < 5" goes before its "<"
        // is reached, leaving "X<5".
        if (c == '=' && besideRelation(t, i)) continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out.push_back(c);
    }
    return out;
}

double readLeadingNumber(std::string_view t, std::size_t* consumed) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i, ++digits;
    }
    if (digits == 0) {
        if (consumed) *consumed = 0;
        return 0.0;
    }
    std::size_t mantissaEnd = i;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j])))
            ++j, ++expDigits;
        // An exponent without digits stays outside the prefix: "2E+" gives 2 with consumed 1.
        if (expDigits > 0) i = j;
    }
    std::string text(t.substr(0, i));
    // strtod knows no D exponent.
    for (std::size_t k = mantissaEnd; k < text.size(); ++k)
        if (text[k] == 'D' || text[k] == 'd') text[k] = 'E';
    if (consumed) *consumed = i;
    double v = std::strtod(text.c_str(), nullptr);
    // Overflow becomes the largest double, so "1E999" stays a number, which fitsSingle then
    // refuses.
    if (std::isinf(v)) v = std::copysign(1.7976931348623157e308, v);
    return v;
}

// "12x" is refused yet leaves 12 in value, so callers must go by the result.
NumberText readWholeNumber(std::string_view t, double& value) {
    std::size_t consumed = 0;
    value = readLeadingNumber(t, &consumed);
    if (consumed == 0 || consumed != t.size()) return NumberText::NotNumber;
    return fitsSingle(value) ? NumberText::Number : NumberText::OutOfRange;
}

bool fitsSingle(double value) {
    if (value == 0.0) return true;
    // Checking the magnitude first keeps the narrowing defined; 1E-60 passes it but narrows to 0.
    return std::fabs(value) <= std::numeric_limits<float>::max() &&
           static_cast<float>(value) != 0.0f;
}

int roundToInteger(double value, bool* inRange) {
    double r = std::nearbyint(value);
    bool ok = std::isfinite(r) && r >= -32768.0 && r <= 32767.0;
    if (inRange) *inRange = ok;
    // NaN is not below 0, so it gives 32767 with inRange false.
    if (!ok) return r < 0 ? -32768 : 32767;
    return static_cast<int>(r);
}

double asWritten(float value) {
    if (!std::isfinite(value)) return value;
    // The float overload gives the shortest text that reads back to the single; read as a
    // double it is the decimal the user wrote (for any text of up to 7 digits).
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double wide = value;
    if (ec == std::errc()) std::from_chars(buf, end, wide);
    return wide;
}

}  // namespace oredit
