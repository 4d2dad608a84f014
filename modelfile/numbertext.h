// The number texts of the two model file formats, written into a caller's buffer without
// allocating. Each has a short way (exact integer digits, decimaldigits.h) and the general
// way through std::to_chars; the short way answers only where its text is the general one.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "modelfile/decimaldigits.h"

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

namespace itemdetail {

// The binades of singles m / 2^a (2^23 <= m < 2^24) from 2^-13 up to 2^23: there the 16
// digits' scale 10^(15 - exponent) fits 64 bits, m x 10^s one 128-bit product, and the
// decimal exponent is -4..6, always the fixed form.
constexpr std::uint32_t kFirstBiased = 114, kLastBiased = 149;
constexpr std::size_t kBinades = kLastBiased - kFirstBiased + 1;

// Per binade, the decimal exponent of its first value and the least m from which it is one
// more (2^24 where none is).
struct BinadeExponents {
    std::uint32_t stepFrom[kBinades];
    std::int8_t exponent[kBinades];
};

inline constexpr BinadeExponents kBinadeExponents = [] {
    using U128 = unsigned __int128;
    U128 pow10[20] = {1};
    for (int k = 1; k < 20; ++k)
        pow10[k] = 10 * pow10[k - 1];
    // Whether m / 2^a >= 10^k.
    auto atLeast = [&](std::uint64_t m, int a, int k) {
        return k >= 0 ? U128{m} >= pow10[k] << a : U128{m} * pow10[-k] >= U128{1} << a;
    };
    BinadeExponents t{};
    for (std::uint32_t b = kFirstBiased; b <= kLastBiased; ++b) {
        const int a = 150 - static_cast<int>(b);
        int k = 7;
        while (!atLeast(1u << 23, a, k))
            --k;
        const int up = k + 1;
        U128 from = up >= 0 ? pow10[up] << a : ((U128{1} << a) + pow10[-up] - 1) / pow10[-up];
        if (from > (1u << 24)) from = 1u << 24;
        t.stepFrom[b - kFirstBiased] = static_cast<std::uint32_t>(from);
        t.exponent[b - kFirstBiased] = static_cast<std::int8_t>(k);
    }
    return t;
}();

// A single of those binades as m / 2^a (2^23 <= m < 2^24, a 1..36) with the decimal
// exponent of its first digit.
struct BinadeSingle {
    std::uint64_t m;
    int a;
    int exponent;
};
inline BinadeSingle binadeSingle(std::uint32_t bits) {
    const std::uint32_t biased = (bits >> 23) & 0xffu;
    const std::uint32_t slot = biased - kFirstBiased;
    const std::uint64_t m = (bits & 0x7fffffu) | 0x800000u;
    return {m, 150 - static_cast<int>(biased),
            kBinadeExponents.exponent[slot] + (m >= kBinadeExponents.stepFrom[slot] ? 1 : 0)};
}

}  // namespace itemdetail

// Whether doubleItemCharsShort answers for a single.
inline bool doubleItemShortAnswers(float single) {
    const std::uint32_t biased = (std::bit_cast<std::uint32_t>(single) >> 23) & 0xffu;
    return biased - itemdetail::kFirstBiased < itemdetail::kBinades;
}

// doubleItemChars of a single in the binades above, or 0 (nothing written) where it does
// not answer: the 16 digits are two words of eightDigitValues, the trailing zeros counted
// in them, the point shifted in; at most 21 characters written. Always inline: the native
// writer takes it for every coefficient (see ItemWriter::indexedValueLine).
[[gnu::always_inline]] inline std::size_t doubleItemCharsShort(float single, char* out) {
    using namespace itemdetail;
    if constexpr (std::endian::native != std::endian::little) return 0;
    if (!doubleItemShortAnswers(single)) return 0;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(single);
    const auto [m, a, exponent] = binadeSingle(bits);
    // digits = m x 10^(15 - exponent) / 2^a rounded to nearest, ties to even: 16 digits, as
    // a single is never within 10^-16 of its value below a power of ten.
    const auto product =
        static_cast<unsigned __int128>(m) * kPowersOfTen64[static_cast<std::size_t>(15 - exponent)];
    // Below 2^64 after the shift: its low word is the product's two words shifted.
    const auto lowWord = static_cast<std::uint64_t>(product);
    auto digits = lowWord >> a | static_cast<std::uint64_t>(product >> 64) << (64 - a);
    const std::uint64_t rest = lowWord & ((std::uint64_t{1} << a) - 1);
    digits += rest + (digits & 1) > (std::uint64_t{1} << (a - 1)) ? 1 : 0;
    const std::uint64_t high = eightDigitValues(static_cast<std::uint32_t>(digits / 100000000u));
    const std::uint64_t low = eightDigitValues(static_cast<std::uint32_t>(digits % 100000000u));
    // Zero bytes are zero digits; the last digit stands in the high byte.
    const int zeros = std::countl_zero(low) / 8 + (low == 0 ? std::countl_zero(high) / 8 : 0);
    const auto length = static_cast<std::size_t>(16 - zeros);
    constexpr std::uint64_t kZeroChars = 0x3030303030303030ull;
    const std::uint64_t first = high | kZeroChars, second = low | kZeroChars;
    // The "-" stands first where the value is negative; elsewhere the digits overwrite it.
    const std::size_t sign = bits >> 31;
    out[0] = '-';
    char* const o = out + sign;
    if (exponent < 0) {
        // ".", zeros, the digits: at most ".000" before them.
        const auto lead = static_cast<std::size_t>(-exponent);
        std::memcpy(o, ".0000000", 8);
        std::memcpy(o + lead, &first, 8);
        std::memcpy(o + lead + 8, &second, 8);
        return sign + lead + length;
    }
    // The whole digits (1..7), then from their end the point and the rest of the first
    // word, then the second word: the point past the last digit is not counted where none
    // follow.
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    const std::uint64_t pointOn = (first >> (8 * whole)) << 8 | '.';
    std::memcpy(o, &first, 8);
    std::memcpy(o + whole, &pointOn, 8);
    std::memcpy(o + 9, &second, 8);
    return sign + (length > whole ? length + 1 : whole);
}

// An MPS value field: the fewest digits that read back through the reader's double
// conversion to the same single, in the shorter of "12.5", ".0025" and "1.5E7", "2E-6";
// where no such text fits the 12-column field, the most digits that do. "0" for 0; a
// non-finite value raises error 6 (overflow).
std::size_t mpsNumberChars(float value, char* out);
// The same text, always the general way (a finite value).
std::size_t mpsNumberCharsGeneral(float value, char* out);

}  // namespace oredit
