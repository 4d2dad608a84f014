#include "modelfile/mpsfields.h"

#include <bit>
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

float valueField(std::string_view line, int k) {
    std::string_view t = rawField(line, k);
    while (t.size() >= 8 && std::memcmp(t.data(), "        ", 8) == 0)  // right-aligned values
        t.remove_prefix(8);
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    if (t.empty()) return 0.0f;  // a blank field
    if (!startsNumeral(t))
        raiseError(err::typeMismatch, loc::mpsValueNotNumber,
                   "an MPS value is not a number: \"" + std::string(t) + "\"");
    double v = 0;
    if (!plainDecimal(t, v)) {
        std::size_t length = 0;
        v = leadingNumber(t, length);
    }
    return singleValue(v);
}

bool startsNumeral(std::string_view t) {
    std::size_t i = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
    if (i < t.size() && t[i] == '.') ++i;
    return i < t.size() && t[i] >= '0' && t[i] <= '9';
}

float singleValue(double v) {
    if (!roundsToFiniteSingle(v))
        raiseError(err::overflow, loc::mpsValueTooLarge,
                   "an MPS value is beyond single precision: " + std::to_string(v));
    return static_cast<float>(v);
}

// Blanks dropped and letters raised as the normalisation does; the rare "=" (which it drops
// beside "<" or ">") takes the long way.
NameKey fieldKey(std::string_view line, int k) {
    std::string_view raw = rawField(line, k);
    if (raw.empty()) return 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (raw.size() == 8) {
            // A whole field at once: when it holds no lower-case letter and no "=", and
            // its blanks (if any) all stand behind the name, the key is the bytes before
            // the first blank. Each mask below has the high bit of exactly the bytes it
            // names.
            constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7Full, kHigh = ~kLow;
            std::uint64_t x;
            std::memcpy(&x, raw.data(), 8);
            auto bytesEqual = [&](std::uint64_t c) {
                std::uint64_t t = x ^ (c * 0x0101010101010101ull);
                return ~(((t & kLow) + kLow) | t | kLow);
            };
            std::uint64_t atLeastA = (x & kLow) + 0x1F1F1F1F1F1F1F1Full;  // >= 'a'
            std::uint64_t aboveZ = (x & kLow) + 0x0505050505050505ull;    // >= '{'
            std::uint64_t lower = atLeastA & ~aboveZ & ~x & kHigh;
            if ((lower | bytesEqual('=')) == 0) {
                std::uint64_t blanks = bytesEqual(' ');
                if (blanks == 0) return x;
                int firstBlank = std::countr_zero(blanks) / 8;
                std::uint64_t behind = kHigh << (8 * firstBlank);
                if (blanks == behind)
                    return firstBlank == 0 ? 0 : x & (~0ull >> (64 - 8 * firstBlank));
            }
        }
    }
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
