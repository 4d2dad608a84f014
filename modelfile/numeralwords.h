// Numerals read eight characters at a time, for the number items of a native file and the
// value fields of an MPS file: the shared short ways of both readers.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "modelfile/decimaldigits.h"
#include "modelfile/items.h"

namespace oredit::numeral {

// What ends a number item: blanks and tabs, line ends, a comma.
enum CharClass : unsigned char { kOrdinary, kBlank, kLineEnd, kComma };
constexpr std::array<unsigned char, 256> kCharClasses = [] {
    std::array<unsigned char, 256> t{};
    t[' '] = t['\t'] = kBlank;
    t['\r'] = t['\n'] = kLineEnd;
    t[','] = kComma;
    return t;
}();
inline unsigned char classOf(char c) {
    return kCharClasses[static_cast<unsigned char>(c)];
}

// Appends the digits at p to `value` (wrapping past 19 digits); returns the end of them.
inline const char* digitsOneByOne(const char* p, const char* end, std::uint64_t& value) {
    for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p)
        value = 10 * value + static_cast<unsigned>(*p - '0');
    return p;
}

// Eight characters as one word, the first in the low byte. A byte is a digit when its high
// nibble is 3 and its low nibble at most 9 (each test stays inside its byte).
constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0ull, kLowNibbles = 0x0F0F0F0F0F0F0F0Full;

inline std::uint64_t littleEndianWord(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
    return x;
}

// The word at p; the bytes at and past `end` read as blanks, which end an item as the end
// of the text does.
inline std::uint64_t wordAt(const char* p, const char* end) {
    if (end - p >= 8) return littleEndianWord(p);
    char padded[8];
    std::memset(padded, ' ', 8);
    std::memcpy(padded, p, static_cast<std::size_t>(end - p));
    return littleEndianWord(padded);
}

// How many digits open the word: 0 to 8.
inline int leadingDigitCount(std::uint64_t x) {
    const std::uint64_t notDigit = ((x & kHighNibbles) ^ 0x3030303030303030ull) |
                                   (((x & kLowNibbles) + 0x0606060606060606ull) & kHighNibbles);
    return notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
}

// The value of the first n (1 to 8) characters of the word, all digits: they are moved to
// the top of the word, zeros below, and converted together.
inline std::uint64_t leadingDigitsValue(std::uint64_t x, int n) {
    x &= kLowNibbles;
    x <<= 64 - 8 * n;
    x = x * 10 + (x >> 8);  // pairs
    return (((x & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
            (((x >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
           32;
}

// The character after the first n (0 to 7) of the word.
inline char byteOf(std::uint64_t x, int n) {
    return static_cast<char>(x >> (8 * n));
}

// digitsOneByOne's result, but while eight characters can be loaded they are taken as one
// word. Most coefficients of a native file have 16 significant digits, 13 or more of them
// behind the point, where the word steps pay (bench/README.md). The digits before the
// point, mostly few, are taken one at a time.
inline const char* takeDigits(const char* p, const char* end, std::uint64_t& value) {
    while (end - p >= 8) {
        const std::uint64_t x = littleEndianWord(p);
        const int n = leadingDigitCount(x);
        if (n == 0) return p;
        value = value * kPowersOfTen64[n] + leadingDigitsValue(x, n);
        p += n;
        if (n < 8) return p;
    }
    return digitsOneByOne(p, end, value);
}

// The digits at p, a word at a time, appended to `value` (wrapping past 19 digits); p is
// moved past them, `count` grows by their number. Returns the character after them.
inline char appendDigitRun(const char*& p, const char* end, std::uint64_t& value, int& count) {
    for (;;) {
        const std::uint64_t x = wordAt(p, end);
        const int n = leadingDigitCount(x);
        if (n == 0) return byteOf(x, 0);
        value = value * kPowersOfTen64[n] + leadingDigitsValue(x, n);
        p += n;
        count += n;
        if (n < 8) return byteOf(x, n);
        if (count > 19) return '\0';  // no short way for so many digits
    }
}

// A numeral [digits] [. digits] at p that ends the item, of at most 19 digits with at most
// k = 22 after the point: its digit string D rounded to a double, divided by 10^k (exact),
// the quotient rounded; `stop` is its end, or nullptr for any other text. Most coefficients of a
// native file have 16 significant digits, few of them before the point: the point is taken out of
// the first word and the digits go in two eight-digit steps.
struct NumeralValue {
    double value = 0;
    const char* stop = nullptr;
};

inline NumeralValue numeralValue(std::uint64_t digits, int count, int fraction, const char* stop,
                                 char after) {
    if (count == 0 || count > 19 || fraction > 22 || classOf(after) == kOrdinary) return {};
    return {static_cast<double>(digits) / kPowerOfTen[fraction], stop};
}

// The numerals of other shapes: the digits before the point and after it a word at a time.
inline NumeralValue decimalByRuns(const char* p, const char* end) {
    std::uint64_t digits = 0;
    int count = 0, fraction = 0;
    char after = appendDigitRun(p, end, digits, count);
    if (after == '.' && count <= 19) {
        ++p;
        const int whole = count;
        after = appendDigitRun(p, end, digits, count);
        fraction = count - whole;
    }
    return numeralValue(digits, count, fraction, p, after);
}

inline NumeralValue decimalAt(const char* p, const char* end) {
    const std::uint64_t first = wordAt(p, end);
    const int whole = leadingDigitCount(first);
    if (whole == 8 || byteOf(first, whole) != '.') return decimalByRuns(p, end);
    // The bytes before the point, then those after it (p + whole < end: a blank stands for
    // anything past the end).
    const std::uint64_t before = whole == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * whole);
    const std::uint64_t joined = (first & before) | (wordAt(p + 1, end) & ~before);
    const int n = leadingDigitCount(joined);
    if (n < 8) {
        return numeralValue(n == 0 ? 0 : leadingDigitsValue(joined, n), n, n - whole, p + n + 1,
                            byteOf(joined, n));
    }
    // Eight digits: the last of them stands before p + 9 <= end.
    const std::uint64_t next = wordAt(p + 9, end);
    const int m = leadingDigitCount(next);
    std::uint64_t digits = leadingDigitsValue(joined, 8);
    if (m != 0) digits = digits * kPowersOfTen64[m] + leadingDigitsValue(next, m);
    char after = 0;
    if (m < 8) {
        after = byteOf(next, m);
    } else {
        // Sixteen digits (the most a file's item has): the character after them.
        after = end - p > 17 ? p[17] : ' ';
        if (static_cast<unsigned char>(after - '0') < 10) return decimalByRuns(p, end);
    }
    return numeralValue(digits, 8 + m, 8 + m - whole, p + 9 + m, after);
}

}  // namespace oredit::numeral
