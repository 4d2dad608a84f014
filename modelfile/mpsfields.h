// The fixed fields of an MPS line, and MPS names as 64-bit keys.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "modelfile/items.h"

namespace oredit::mps {

// The fixed columns of the six fields of a data line.
struct FieldSpan {
    std::size_t first;  // 1-based columns
    std::size_t last;
};
inline constexpr FieldSpan kField[7] = {{0, 0},   {2, 3},   {5, 12}, {15, 22},
                                        {25, 36}, {40, 47}, {50, 61}};

// Field k (1 to 6: type, name, row name, value, second row, second value) of a line as it
// stands; empty when the line ends before it. Inline: it is taken five times a data line.
inline std::string_view rawField(std::string_view line, int k) {
    const FieldSpan& f = kField[k];
    if (line.size() < f.first) return {};
    const std::size_t from = f.first - 1, width = f.last - f.first + 1;
    return {line.data() + from, line.size() - from < width ? line.size() - from : width};
}
// The field's name, normalised (blanks dropped, letters raised).
std::string nameField(std::string_view line, int k);

// leadingNumber's value of t when t is the whole numeral, [sign] digits [. digits] with at
// most 15 characters; false (v untouched) otherwise. One pass takes the digits on both sides
// of the point and remembers where it stood; at most 15 digits and places are exact
// doubles, so one division rounds correctly. With it, and valueField inline, the MPS read
// of the random model took 17.1 M instructions instead of 19.2 M (the eight characters as
// one word gave nothing more).
inline bool wholeDecimal(std::string_view t, double& v) {
    const char* p = t.data();
    const char* const end = p + t.size();
    if (t.size() > 15) return false;
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    const char* const first = p;
    const char* point = nullptr;
    std::uint64_t digits = 0;
    for (; p != end; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (d < 10)
            digits = 10 * digits + d;
        else if (*p == '.' && point == nullptr)
            point = p;
        else
            return false;
    }
    if (end - first == (point != nullptr ? 1 : 0)) return false;
    const std::size_t fraction = point != nullptr ? static_cast<std::size_t>(end - point - 1) : 0;
    const double m = static_cast<double>(digits) / kPowerOfTen[fraction];
    v = negative ? -m : m;
    return true;
}

// valueField's value of a field that is not blank, leading blanks skipped, the general way.
float generalValue(std::string_view t);

// The number at the start of the field, leading blanks skipped; 0 for a blank field.
// A field that does not start with a number raises error 13, a value that has no single
// precision value (too large, infinite) error 6, as a native model file's items do.
// Inline, as it is taken for every entry.
inline float valueField(std::string_view line, int k) {
    std::string_view t = rawField(line, k);
    t.remove_prefix(leadingSpaces(t));  // right-aligned values
    if (t.empty()) return 0.0f;         // a blank field
    double v = 0;
    if (wholeDecimal(t, v)) return static_cast<float>(v);  // below 1E15: always a single
    return generalValue(t);
}
// The converted value as a single; error 6 when it has none.
float singleValue(double v);
// leadingNumber's value of t, taken the short way (see items.h): false (v untouched) for
// a numeral the short way cannot give exactly.
bool plainDecimal(std::string_view t, double& v);

// A name field is 8 columns wide, so a normalised name has at most 8 characters and is
// compared and looked up as one 64-bit key (a NUL byte, which no text file holds, ends a
// name here).
using NameKey = std::uint64_t;

constexpr NameKey keyOf(std::string_view name) {
    NameKey key = 0;
    for (std::size_t i = 0; i < name.size() && i < 8; ++i)
        key |= static_cast<NameKey>(static_cast<unsigned char>(name[i])) << (8 * i);
    return key;
}

// The key of a field's normalised name the long way (blanks dropped and letters raised as
// the normalisation does; the rare "=", which it drops beside "<" or ">", through it).
NameKey fieldKeyOfText(std::string_view raw);

// The key of field k's normalised name, built without the text. Inline, as it is taken
// three times a data line: a whole 8-column field in one 64-bit step when it holds no
// lower-case letter and no "=", and its blanks (if any) all stand behind the name; the key
// is then the bytes before the first blank. Each mask below has the high bit of exactly the
// bytes it names. Without the step the MPS read took 29.7 M instructions instead of 22.1 M.
inline NameKey fieldKey(std::string_view line, int k) {
    std::string_view raw = rawField(line, k);
    if constexpr (std::endian::native == std::endian::little) {
        if (raw.size() == 8) {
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
    return raw.empty() ? 0 : fieldKeyOfText(raw);
}

// Name -> number, the first number given for a name kept (look-ups find "constraint 1
// first", "variable 1 first"). Numbers are 1 and above; find answers 0 for a name not there.
class NameKeyIndex {
  public:
    void add(NameKey key, int number) { map_.try_emplace(key, number); }
    int find(NameKey key) const {
        auto it = map_.find(key);
        return it == map_.end() ? 0 : it->second;
    }

  private:
    std::unordered_map<NameKey, int> map_;
};

}  // namespace oredit::mps
