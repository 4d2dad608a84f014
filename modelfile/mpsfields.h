// The fixed fields of an MPS line, and MPS names as 64-bit keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
// The number at the start of the field, leading blanks skipped; 0 for a blank field.
// A field that does not start with a number raises error 13, a value that has no single
// precision value (too large, infinite) error 6, as a native model file's items do.
float valueField(std::string_view line, int k);
// Whether t starts with a numeral: a sign, then a digit or a point and a digit.
bool startsNumeral(std::string_view t);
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

// The key of field k's normalised name, built without the text.
NameKey fieldKey(std::string_view line, int k);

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
