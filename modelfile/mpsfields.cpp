#include "modelfile/mpsfields.h"

#include <cstdint>
#include <cstring>

#include "host/errors.h"
#include "host/text.h"
#include "modelfile/items.h"

namespace oredit::mps {

std::string nameField(std::string_view line, int k) {
    return normaliseCommandText(rawField(line, k));
}

bool plainDecimal(std::string_view t, double& v) {
    std::size_t length = 0;
    return oredit::plainDecimal(t, v, length);
}

float generalValue(std::string_view t) {
    // A field that does not start with a sign, digits or a point and a digit reads with a
    // length of 0; the short way declines only numerals that have digits.
    double v = 0;
    std::size_t length = 0;
    if (!oredit::plainDecimal(t, v, length)) v = leadingNumber(t, length);
    if (length == 0)
        raiseError(err::typeMismatch, loc::mpsValueNotNumber,
                   "an MPS value is not a number: \"" + std::string(t) + "\"");
    return singleValue(v);
}

float singleValue(double v) {
    if (!roundsToFiniteSingle(v))
        raiseError(err::overflow, loc::mpsValueTooLarge,
                   "an MPS value is beyond single precision: " + std::to_string(v));
    return static_cast<float>(v);
}

NameKey fieldKeyOfText(std::string_view raw) {
    NameKey key = 0;
    int length = 0;
    for (char c : raw) {
        if (c == ' ') continue;
        if (c == '=') return keyOf(normaliseCommandText(raw));
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (length < 8) key |= static_cast<NameKey>(static_cast<unsigned char>(c)) << (8 * length);
        ++length;
    }
    return key;
}

}  // namespace oredit::mps
