#include "modelfile/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/errors.h"
#include "modelfile/decimaldigits.h"
#include "modelfile/items.h"
#include "modelfile/mpsfields.h"

namespace oredit {

namespace {

constexpr float kInfiniteBoundItem = 1e30f;

// A value as its significant decimal digits: d[0].d[1..] x 10^exponent, trailing zeros
// dropped (at least one digit).
struct Decimal {
    bool negative = false;
    char digits[24] = {};
    std::size_t length = 0;
    int exponent = 0;
};

// Parses a text of the form [-]d[.ddd]e[+-]xx.
Decimal decimalFromScientific(const char* p, const char* end) {
    Decimal d;
    if (p != end && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && d.length < sizeof d.digits) d.digits[d.length++] = *p;
    if (p != end && ++p != end) {
        const bool down = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; p != end; ++p)
            d.exponent = 10 * d.exponent + (*p - '0');
        if (down) d.exponent = -d.exponent;
    }
    while (d.length > 1 && d.digits[d.length - 1] == '0')
        --d.length;
    if (d.length == 0) d.digits[d.length++] = '0';
    return d;
}

// ---- Native model file items ----

// The item form of d, `digits` the most significant digits the format has.
std::size_t itemChars(const Decimal& d, int digits, char exponentLetter, char* out) {
    const char* mant = d.digits;
    const std::size_t len = d.length;
    const int exp10 = d.exponent;
    const int a = exp10 < 0 ? -exp10 : exp10;
    const std::size_t expoLength = (len > 1 ? len + 1 : 1) + 2 + (a < 10 ? 2 : a < 100 ? 2 : 3);
    char* o = out;
    if (d.negative) *o++ = '-';
    if (exp10 >= 0 && exp10 < digits) {
        const std::size_t whole = static_cast<std::size_t>(exp10) + 1;
        if (len <= whole) {
            o = std::copy(mant, mant + len, o);
            o = std::fill_n(o, whole - len, '0');
        } else {
            o = std::copy(mant, mant + whole, o);
            *o++ = '.';
            o = std::copy(mant + whole, mant + len, o);
        }
        return static_cast<std::size_t>(o - out);
    }
    if (exp10 < 0 && 1 + static_cast<std::size_t>(a - 1) + len <= expoLength) {
        *o++ = '.';
        o = std::fill_n(o, a - 1, '0');
        o = std::copy(mant, mant + len, o);
        return static_cast<std::size_t>(o - out);
    }
    *o++ = mant[0];
    if (len > 1) {
        *o++ = '.';
        o = std::copy(mant + 1, mant + len, o);
    }
    *o++ = exponentLetter;
    *o++ = exp10 < 0 ? '-' : '+';
    if (a < 10) *o++ = '0';
    o = std::to_chars(o, o + 4, a).ptr;
    return static_cast<std::size_t>(o - out);
}

// itemChars of a correctly rounded decimal of at most 16 digits, with fixed-size copies:
// a plain text has at most 21 digits and zeros, and `out` has kNumberTextRoom.
std::size_t itemText(bool negative, const RoundedDecimal& r, char exponentLetter, char* out) {
    char mant[48];
    const auto len = static_cast<std::size_t>(significantChars(r, mant));
    const int exp10 = r.exponent;
    const int a = exp10 < 0 ? -exp10 : exp10;
    const std::size_t expoLength = (len > 1 ? len + 1 : 1) + 2 + (a < 100 ? 2 : 3);
    char* o = out;
    if (negative) *o++ = '-';
    if (exp10 >= 0 && exp10 < r.precision) {
        const auto whole = static_cast<std::size_t>(exp10) + 1;
        std::memcpy(o, mant, 32);
        if (len <= whole) {
            std::memset(o + len, '0', 16);
            return static_cast<std::size_t>(o - out) + whole;
        }
        o[whole] = '.';
        std::memcpy(o + whole + 1, mant + whole, 16);
        return static_cast<std::size_t>(o - out) + len + 1;
    }
    if (exp10 < 0 && static_cast<std::size_t>(a) + len <= expoLength) {
        *o++ = '.';
        std::memset(o, '0', 32);
        std::memcpy(o + a - 1, mant, 32);
        return static_cast<std::size_t>(o - out) + static_cast<std::size_t>(a - 1) + len;
    }
    *o++ = mant[0];
    if (len > 1) {
        *o++ = '.';
        std::memcpy(o, mant + 1, 16);
        o += len - 1;
    }
    *o++ = exponentLetter;
    *o++ = exp10 < 0 ? '-' : '+';
    if (a >= 100) *o++ = static_cast<char>('0' + a / 100);
    *o++ = static_cast<char>('0' + a / 10 % 10);
    *o++ = static_cast<char>('0' + a % 10);
    return static_cast<std::size_t>(o - out);
}

// singleItemChars of a single in the binades of doubleItemCharsShort, or 0 where it does
// not answer: the 7 digits one word of eightDigitValues after its zero in front.
std::size_t singleItemCharsShort(float value, char* out) {
    using namespace itemdetail;
    if constexpr (std::endian::native != std::endian::little) return 0;
    if (!doubleItemShortAnswers(value)) return 0;
    const BinadeSingle single = binadeSingle(std::bit_cast<std::uint32_t>(value));
    const std::uint64_t m = single.m;
    const int a = single.a;
    int exponent = single.exponent;
    const auto product =
        static_cast<unsigned __int128>(m) * kPowersOfTen64[static_cast<std::size_t>(6 - exponent)];
    auto digits = static_cast<std::uint64_t>(product >> a);
    const std::uint64_t rest = static_cast<std::uint64_t>(product) & ((std::uint64_t{1} << a) - 1);
    digits += rest + (digits & 1) > (std::uint64_t{1} << (a - 1)) ? 1 : 0;
    if (digits == 10000000) {
        // Rounded up to the next power of ten: below 2^23 that is at most 10^6, still fixed.
        digits = 1000000;
        ++exponent;
    }
    // The reader takes the digits through one exact division: a value they do not give
    // back is left to the exact item.
    double back = 0;
    if (!scaledDecimal(digits, exponent - 6, back) || static_cast<float>(back) != std::fabs(value))
        return 0;
    const std::uint64_t values = eightDigitValues(static_cast<std::uint32_t>(digits));
    // The last digit stands in the high byte; the first, byte 0, is the zero in front.
    const auto length = static_cast<std::size_t>(7 - std::countl_zero(values) / 8);
    const std::uint64_t chars = (values | 0x3030303030303030ull) >> 8;
    char* o = out;
    if (value < 0) *o++ = '-';
    if (exponent < 0) {
        const auto lead = static_cast<std::size_t>(-exponent);
        std::memcpy(o, ".0000000", 8);
        std::memcpy(o + lead, &chars, 8);
        return static_cast<std::size_t>(o - out) + lead + length;
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    const std::uint64_t keep = (std::uint64_t{1} << (8 * whole)) - 1;
    const std::uint64_t word =
        (chars & keep) | (std::uint64_t{'.'} << (8 * whole)) | ((chars << 8) & ~(keep << 8 | 0xff));
    std::memcpy(o, &word, 8);
    return static_cast<std::size_t>(o - out) + (length > whole ? length + 1 : whole);
}

template <class T>
std::size_t itemCharsGeneral(T value, int digits, char exponentLetter, char* out) {
    if (value == 0 || !std::isfinite(value)) {
        out[0] = '0';
        return 1;
    }
    char sci[40];
    auto res =
        std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, digits - 1);
    return itemChars(decimalFromScientific(sci, res.ptr), digits, exponentLetter, out);
}

// ---- MPS value fields ----

constexpr std::size_t kValueWidth = 12;

// The shorter of "1234", "12.5", ".0025" (no exponent, no zero before the point) and
// "1.5E7", "2E-6" (one digit before the point, the exponent without "+" or leading
// zeros), the plain one when both are as long; written into `out` (kNumberTextRoom
// characters), its length returned.
std::size_t decimalText(const Decimal& d, char* out) {
    const int e = d.exponent;
    const std::size_t len = d.length;
    const std::size_t sign = d.negative ? 1 : 0;
    const std::size_t whole = e >= 0 ? static_cast<std::size_t>(e) + 1 : 0;
    const std::size_t plainLength = sign + (e >= 0 ? (len <= whole ? whole : len + 1)
                                                   : 1 + static_cast<std::size_t>(-e - 1) + len);
    const int a = e < 0 ? -e : e;
    const std::size_t exponentLength = (e < 0 ? 1 : 0) + (a < 10 ? 1 : a < 100 ? 2 : 3);
    const std::size_t expoLength = sign + (len > 1 ? len + 1 : 1) + 1 + exponentLength;
    char* o = out;
    if (d.negative) *o++ = '-';
    if (plainLength <= expoLength && plainLength <= kNumberTextRoom) {
        if (e >= 0) {
            if (len <= whole) {
                o = std::copy(d.digits, d.digits + len, o);
                o = std::fill_n(o, whole - len, '0');
            } else {
                o = std::copy(d.digits, d.digits + whole, o);
                *o++ = '.';
                o = std::copy(d.digits + whole, d.digits + len, o);
            }
        } else {
            *o++ = '.';
            o = std::fill_n(o, -e - 1, '0');
            o = std::copy(d.digits, d.digits + len, o);
        }
    } else {
        *o++ = d.digits[0];
        if (len > 1) {
            *o++ = '.';
            o = std::copy(d.digits + 1, d.digits + len, o);
        }
        *o++ = 'E';
        o = std::to_chars(o, o + 8, e).ptr;
    }
    return static_cast<std::size_t>(o - out);
}

// The value rounded to `precision` significant digits.
Decimal generalDecimal(float value, int precision) {
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                           std::chars_format::scientific, precision - 1);
    return decimalFromScientific(buf, r.ptr);
}

// The fewest digits that give the value back in a round trip of single precision.
Decimal shortestDecimal(float value) {
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return decimalFromScientific(buf, r.ptr);
}

// The value as the reader takes a value field.
float readBack(std::string_view t) {
    double v = 0;
    if (!mps::plainDecimal(t, v)) {
        std::size_t length = 0;
        v = leadingNumber(t, length);
    }
    return static_cast<float>(v);
}

// The same for the decimal a text was made from, without reading the text: where its digits
// and power of ten are exact doubles the reader's short way gives the correctly rounded
// double, as this does.
float readBack(const Decimal& d, std::string_view text) {
    std::uint64_t digits = 0;
    for (std::size_t k = 0; k < d.length; ++k)
        digits = 10 * digits + static_cast<unsigned>(d.digits[k] - '0');
    double v = 0;
    if (d.length > 15 || !scaledDecimal(digits, d.exponent - static_cast<int>(d.length) + 1, v))
        return readBack(text);
    return static_cast<float>(d.negative ? -v : v);
}

// decimalText of the digits d[0..len) (len 1..9, d[0] nonzero, 16 characters readable)
// with the first at 10^e, e in -4..7, with fixed-size copies (`out` has kNumberTextRoom);
// 0 where the text is longer than the field.
std::size_t fieldText(bool negative, const char* d, std::size_t len, int e, char* out) {
    const std::size_t sign = negative ? 1 : 0;
    // The sign is written always: a positive value's text starts over it.
    char* o = out;
    *o = '-';
    o += sign;
    // The exponent form "d.dddE7", "dE-3" is len + 3 long (2 for one digit) and one more
    // with a negative exponent: the plain one is taken while its zeros between the digits
    // and the point are no more than that gain.
    const std::size_t gain = len > 1 ? 3 : 2;
    if (e >= 0) {
        const auto whole = static_cast<std::size_t>(e) + 1;
        if (len > whole) {
            if (sign + len + 1 > kValueWidth) return 0;
            std::memcpy(o, d, 16);
            o[whole] = '.';
            std::memcpy(o + whole + 1, d + whole, 16);
            return sign + len + 1;
        }
        if (whole - len <= gain) {
            std::memcpy(o, d, 16);
            std::memset(o + len, '0', 8);
            return sign + whole;
        }
    } else {
        const auto zeros = static_cast<std::size_t>(-e - 1);
        if (zeros <= gain) {
            if (sign + 1 + zeros + len > kValueWidth) return 0;
            o[0] = '.';
            std::memset(o + 1, '0', 4);
            std::memcpy(o + 1 + zeros, d, 16);
            return sign + 1 + zeros + len;
        }
    }
    const std::size_t n = sign + (len > 1 ? len + 1 : 1) + (e < 0 ? 3 : 2);
    if (n > kValueWidth) return 0;
    o[0] = d[0];
    o[1] = '.';
    std::memcpy(o + 2, d + 1, 16);
    o += len > 1 ? len + 1 : 1;
    o[0] = 'E';
    o[1] = '-';
    o[e < 0 ? 2 : 1] = static_cast<char>('0' + (e < 0 ? -e : e));
    return n;
}

// The fewest digits that read back to `value` through the reader's double conversion, the
// nearest of them where several have as few (a nonzero finite value).
Decimal fewestDecimal(float value) {
    // The shortest round-trip digits nearly always read back through a double as well;
    // where they do not, more digits are tried.
    char text[kNumberTextRoom];
    Decimal d = shortestDecimal(value);
    if (readBack(d, {text, decimalText(d, text)}) == value) return d;
    for (int p = 1; p < 9; ++p) {
        d = generalDecimal(value, p);
        if (readBack(d, {text, decimalText(d, text)}) == value) return d;
    }
    return generalDecimal(value, 9);
}

// A native single item of the fewest digits that read back, for a value whose 7-digit
// item reads back as another single: the fixed form while the whole digits are no more
// than the digits written (at least the seven of every other item). The short way's
// digits where it reaches, else the general way's: both are the same digits.
std::size_t exactSingleItemChars(float value, char* out, bool general) {
    Decimal d;
    FewestDigits f;
    if (!general && fewestReadBackDigits(value, f)) {
        d.negative = value < 0;
        std::memcpy(d.digits, f.places + f.first, static_cast<std::size_t>(f.length));
        d.length = static_cast<std::size_t>(f.length);
        d.exponent = f.exponent;
    } else {
        d = fewestDecimal(value);
    }
    return itemChars(d, std::max(7, static_cast<int>(d.length)), 'E', out);
}

// Where the fewest digits do not fit the field: the most that do, each count correctly
// rounded from the exact value (the 9-digit decimal's sticky sign settles the halfway
// cases), within the fast way's reach. 0 outside it.
std::size_t mostDigitsThatFit(float value, char* out) {
    RoundedDecimal d9;
    if (!roundedDecimal(value, 9, d9)) return 0;
    for (int q = 9; q >= 1; --q) {
        const RoundedDecimal r = roundedTo(d9, q);
        // Rounding up may carry out of 10^-4 .. 7 x 10^7 only beyond the reach.
        if (r.exponent < -4 || r.exponent > 7) return 0;
        char digits[32];
        const auto len = static_cast<std::size_t>(significantChars(r, digits));
        if (const std::size_t n = fieldText(value < 0, digits, len, r.exponent, out); n != 0)
            return n;
    }
    return 0;
}

// The short way: decimalText of fewestReadBackDigits, or of the most digits that fit the
// field where those do not. 0 where the general way must decide: outside the digits'
// reach.
std::size_t mpsFastChars(float value, char* out) {
    FewestDigits f;
    if (!fewestReadBackDigits(value, f)) return 0;
    // e is -4..7 within the reach: one exponent digit.
    if (const std::size_t n = fieldText(value < 0, f.places + f.first,
                                        static_cast<std::size_t>(f.length), f.exponent, out);
        n != 0)
        return n;
    return mostDigitsThatFit(value, out);
}

}  // namespace

std::size_t singleItemChars(float value, char* out) {
    if (const std::size_t n = singleItemCharsShort(value, out); n != 0) return n;
    // A missing bound is written as this value: a line for every variable without one.
    if (std::fabs(value) == kInfiniteBoundItem) {
        char* o = out;
        if (value < 0) *o++ = '-';
        std::memcpy(o, "1E+30", 5);
        return static_cast<std::size_t>(o - out) + 5;
    }
    RoundedDecimal d;
    if (!roundedDecimal(value, 7, d)) return singleItemCharsGeneral(value, out);
    const std::size_t n = itemText(value < 0, d, 'E', out);
    double back = 0;
    if (scaledDecimal(d.digits, d.exponent - 6, back) ? static_cast<float>(back) == std::fabs(value)
                                                      : readBack({out, n}) == value)
        return n;
    return exactSingleItemChars(value, out, false);
}

std::size_t doubleItemChars(double value, char* out) {
    // The doubles written are singles widened: their exact value is the single's.
    const auto single = static_cast<float>(value);
    if (static_cast<double>(single) != value) return doubleItemCharsGeneral(value, out);
    if (const std::size_t n = doubleItemCharsShort(single, out); n != 0) return n;
    RoundedDecimal d;
    if (!roundedDecimal(single, 16, d)) return doubleItemCharsGeneral(value, out);
    return itemText(value < 0, d, 'D', out);
}

std::size_t singleItemCharsGeneral(float value, char* out) {
    const std::size_t n = itemCharsGeneral(value, 7, 'E', out);
    if (value == 0 || !std::isfinite(value) || readBack({out, n}) == value) return n;
    return exactSingleItemChars(value, out, true);
}

std::size_t doubleItemCharsGeneral(double value, char* out) {
    return itemCharsGeneral(value, 16, 'D', out);
}

std::size_t mpsNumberChars(float value, char* out) {
    if (const std::size_t n = mpsFastChars(value, out); n != 0) return n;
    // Every value field holds a number: other readers refuse a blank one.
    if (value == 0.0f) {
        out[0] = '0';
        return 1;
    }
    // The writer gives missing bounds their own lines and refuses other values no file holds.
    if (!std::isfinite(value))
        raiseError(err::overflow, loc::mpsValueNotFinite, "an MPS value must be finite");
    return mpsNumberCharsGeneral(value, out);
}

std::size_t mpsNumberCharsGeneral(float value, char* out) {
    if (value == 0.0f) {
        out[0] = '0';
        return 1;
    }
    std::size_t n = decimalText(fewestDecimal(value), out);
    if (n <= kValueWidth) return n;
    // No exact text fits the field: the most digits that do are the nearest.
    for (int p = 9; p > 1; --p) {
        n = decimalText(generalDecimal(value, p), out);
        if (n <= kValueWidth) return n;
    }
    return decimalText(generalDecimal(value, 1), out);
}

}  // namespace oredit
