// The fixed fields of an MPS line, and MPS names as 64-bit keys.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "modelfile/items.h"
#include "modelfile/numeralwords.h"

namespace oredit::mps {

// The fixed columns of the six fields of a data line.
struct FieldSpan {
    std::size_t first;  // 1-based columns
    std::size_t last;
};
inline constexpr FieldSpan kField[7] = {{0, 0},   {2, 3},   {5, 12}, {15, 22},
                                        {25, 36}, {40, 47}, {50, 61}};

// A line of the text as the reader takes it, from one pass over its characters: where it
// ends, which of its first 64 columns hold something other than a blank, and whether it
// holds a tab.
struct LineScan {
    std::size_t length;      // up to the line feed, or to the end of the text
    std::uint64_t nonBlank;  // bit c - 1 for column c; bits past 64 and past the line unset
    bool tab;
};

namespace fitdetail {

// Bit c - 1 for each column c of the field.
constexpr std::uint64_t columnBits(FieldSpan f) {
    return (~std::uint64_t{0} >> (64 - (f.last - f.first + 1))) << (f.first - 1);
}
constexpr std::uint64_t kFieldColumns = columnBits(kField[1]) | columnBits(kField[2]) |
                                        columnBits(kField[3]) | columnBits(kField[4]) |
                                        columnBits(kField[5]) | columnBits(kField[6]);

// scanLine where fewer than 16 characters are left, and where SSE2 is not there.
LineScan scanLineSlowly(const char* p, const char* end);

// Whether `rest` (the line from column 65 on) holds anything but blanks.
bool textBeyond(std::string_view rest);

}  // namespace fitdetail

// The line that starts at `p`. Inline, as it is taken for every line: the first 64
// characters 16 at a time, for the line feed, the blanks and any tab (a tab among them,
// which may be the next line's, is then looked for in the line alone); a longer line's
// end found by memchr.
inline LineScan scanLine(const char* p, const char* end) {
#if defined(__SSE2__)
    if (end - p < 64) return fitdetail::scanLineSlowly(p, end);
    const __m128i lineFeed = _mm_set1_epi8('\n'), blank = _mm_set1_epi8(' '),
                  tab = _mm_set1_epi8('\t');
    __m128i tabs = _mm_setzero_si128();
    std::uint64_t blanks = 0;
    std::size_t length = 64;
#pragma GCC unroll 4
    for (int q = 0; q < 4; ++q) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * q));
        tabs = _mm_or_si128(tabs, _mm_cmpeq_epi8(v, tab));
        blanks |=
            std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank)))}
            << (16 * q);
        if (const int feeds = _mm_movemask_epi8(_mm_cmpeq_epi8(v, lineFeed)); feeds != 0) {
            length =
                static_cast<std::size_t>(16 * q + std::countr_zero(static_cast<unsigned>(feeds)));
            const std::uint64_t within = (std::uint64_t{1} << length) - 1;
            const bool tabHere =
                _mm_movemask_epi8(tabs) != 0 && std::memchr(p, '\t', length) != nullptr;
            return {length, ~blanks & within, tabHere};
        }
    }
    const void* feed = std::memchr(p + 64, '\n', static_cast<std::size_t>(end - p - 64));
    length = feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - p)
                             : static_cast<std::size_t>(end - p);
    return {length, ~blanks, std::memchr(p, '\t', length) != nullptr};
#else
    return fitdetail::scanLineSlowly(p, end);
#endif
}

// How a data line stands to the fixed layout.
enum class FixedFit {
    Fits,      // blanks outside the fields, no tab, at most one word in each field
    TwoWords,  // within the fields, but a field holds two words (a name with a blank?)
    Outside,   // text outside the fields, or a tab: the line is in no fixed layout
};

// Whether `line`, whose scan gave `nonBlank` and `tab`, keeps to the fixed layout (fixedFit
// tells how it does not). Inline: a few steps on the masks for every data line. Each blank
// after a word's end, inside a field, starts a run of blanks; adding it to the field's
// blanks carries to the column after the run, which holds a second word of the field or is
// a separator column (blank).
inline bool fitsFixed(std::string_view line, std::uint64_t nonBlank, bool tab) {
    using namespace fitdetail;
    const std::uint64_t blank = ~nonBlank & kFieldColumns;
    const std::uint64_t gaps = ((nonBlank & ~(nonBlank >> 1)) << 1) & blank;
    const std::uint64_t misfit = (nonBlank & ~kFieldColumns) | ((blank + gaps) & ~blank & nonBlank);
    return (misfit | static_cast<std::uint64_t>(tab) |
            static_cast<std::uint64_t>(line.size() > 64)) == 0;
}
FixedFit fixedFit(std::string_view line, std::uint64_t nonBlank, bool tab);
// The same for a line on its own (the line feed not part of it).
FixedFit fixedFitOf(std::string_view line);

// Whether field k of a line whose scan gave `nonBlank` is blank.
inline bool blankFieldOf(std::uint64_t nonBlank, int k) {
    return (nonBlank & fitdetail::columnBits(kField[k])) == 0;
}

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
// most 15 characters; false (v untouched) otherwise. The numeral is read eight characters at
// a time (numeralwords.h), which may read past t up to `readable`; at most 15 digits and
// places are exact doubles, so one division rounds correctly. Inline, as valueField is,
// for the MPS read's sake (bench/README.md).
[[gnu::always_inline]] inline bool wholeDecimal(std::string_view t, const char* readable,
                                                double& v) {
    const char* p = t.data();
    const char* const end = p + t.size();
    if (t.size() > 15 || t.empty()) return false;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (p == end) return false;
    const numeral::NumeralValue d = numeral::decimalAt(p, readable);
    if (d.stop != end) return false;
    v = negative ? -d.value : d.value;
    return true;
}

// valueText's value of a text that is not blank, leading blanks skipped, the general way.
float generalValue(std::string_view t);

// The number at the start of a field's text, leading blanks skipped; 0 for a blank text.
// A text that does not start with a number raises error 13, a value that has no single
// precision value (too large, infinite) error 6, as a native model file's items do.
// `readable`: the end of the memory after the text that may be read. Inline, as it is
// taken for every entry.
[[gnu::always_inline]] inline float valueText(std::string_view t, const char* readable) {
    t.remove_prefix(leadingSpaces(t));  // right-aligned values
    if (t.empty()) return 0.0f;         // a blank field
    double v = 0;
    if (wholeDecimal(t, readable, v)) return static_cast<float>(v);  // below 1E15: a single
    return generalValue(t);
}
inline float valueText(std::string_view t) {
    return valueText(t, t.data() + t.size());
}
[[gnu::always_inline]] inline float valueField(std::string_view line, int k, const char* readable) {
    return valueText(rawField(line, k), readable);
}
inline float valueField(std::string_view line, int k) {
    return valueField(line, k, line.data() + line.size());
}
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
// bytes it names (the step's figures: bench/README.md).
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

// Name -> number. Numbers are not 0; find answers 0 for a name not there, and for the
// empty name, which is never added. Open addressing in a table of a power of two slots,
// at most half of them taken: a key's slot is the top bits of its product with 2^64 / phi,
// which depend on every byte of the name. (std::unordered_map divided by its prime bucket
// count on every look-up of an entry's row.)
class NameKeyIndex {
  public:
    // False, the number given first kept, when the name is there already. `key` is not 0.
    bool add(NameKey key, int number) {
        if (2 * (count_ + 1) > keys_.size()) grow();
        std::size_t at = slotOf(key);
        for (; keys_[at] != 0; at = (at + 1) & mask_)
            if (keys_[at] == key) return false;
        keys_[at] = key;
        numbers_[at] = number;
        ++count_;
        return true;
    }
    int find(NameKey key) const {
        if (key == 0 || keys_.empty()) return 0;
        for (std::size_t at = slotOf(key);; at = (at + 1) & mask_) {
            if (keys_[at] == key) return numbers_[at];
            if (keys_[at] == 0) return 0;
        }
    }

  private:
    std::size_t slotOf(NameKey key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void grow() {
        std::vector<NameKey> keys = std::move(keys_);
        std::vector<int> numbers = std::move(numbers_);
        const std::size_t size = keys.empty() ? 64 : 2 * keys.size();
        keys_.assign(size, 0);
        numbers_.assign(size, 0);
        mask_ = size - 1;
        shift_ = 64 - std::countr_zero(size);
        count_ = 0;
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (keys[k] != 0) add(keys[k], numbers[k]);
    }

    std::vector<NameKey> keys_;  // 0: a free slot
    std::vector<int> numbers_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t count_ = 0;
};

}  // namespace oredit::mps
