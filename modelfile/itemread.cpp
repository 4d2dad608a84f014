// The reading side of the item level: number items the general way and the short ways a
// native file's items mostly take, and the item reader.
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/errors.h"
#include "modelfile/decimaldigits.h"
#include "modelfile/fileerror.h"
#include "modelfile/items.h"
#include "modelfile/numeralwords.h"

namespace oredit {

namespace {

using namespace numeral;

// An index, count or code the short way: an optional sign, then up to seven digits and what
// ends the item (a blank, tab, comma or line end, or the end of the text), all in one word.
// Returns the end of the digits, or nullptr for any other item.
inline const char* shortInteger(const char* p, const char* end, long& value) {
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    const std::uint64_t x = wordAt(p, end);
    const int n = leadingDigitCount(x);
    if (n == 0 || n == 8 || classOf(byteOf(x, n)) == kOrdinary) return nullptr;
    const auto digits = static_cast<long>(leadingDigitsValue(x, n));
    value = negative ? -digits : digits;
    return p + n;
}

// An index of a coefficient line the short way: up to seven digits and a blank in one word.
// Returns the end of the digits, or nullptr for any other item (or end).
inline const char* lineIndex(const char* p, const char* end, long& value) {
    const std::uint64_t x = wordAt(p, end);
    const int n = leadingDigitCount(x);
    if (n == 0 || n == 8 || byteOf(x, n) != ' ' || p + n == end) return nullptr;
    value = static_cast<long>(leadingDigitsValue(x, n));
    return p + n;
}

// A single the short way: [sign] and a numeral of decimalAt. Its two roundings leave the
// quotient v within 2 of its last places of the exact D / 10^k, and the double the general way
// rounds to within half a place more. A single rounds at the odd multiples of half its last
// place, which are doubles whose low 29 bits are 2^28; where v's bits stand more than 8
// steps from those (5 would do, across a power of two), both doubles round to the same
// single. Outside the range of normal singles the short way is not taken. Returns the end
// of the numeral, or nullptr.
inline const char* shortSingle(const char* p, const char* end, float& value) {
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    const NumeralValue d = decimalAt(p, end);
    if (d.stop == nullptr) return nullptr;
    const auto bits = std::bit_cast<std::uint64_t>(d.value);
    constexpr std::uint64_t kLowBits = (std::uint64_t{1} << 29) - 1, kMidpoint = kLowBits / 2 + 1;
    constexpr std::uint64_t kMargin = 8;
    if ((bits & kLowBits) - (kMidpoint - kMargin) <= 2 * kMargin) return nullptr;
    // Zero, or 2^-126 <= v < 2^127 (no rounding to infinity).
    const auto exponent = static_cast<int>(bits >> 52);
    if (d.value != 0 && (exponent < 1023 - 126 || exponent >= 1023 + 127)) return nullptr;
    value = static_cast<float>(negative ? -d.value : d.value);
    return d.stop;
}

inline bool scaleExactly(std::uint64_t digits, int scale, double& v) {
    constexpr std::uint64_t kExact = std::uint64_t{1} << 53;
    // Above 2^53 a whole number is an exact double when its bits beyond the lowest one set
    // fit in 53: so are about half the 16-digit coefficients of a native file that lie
    // above 2^53, which otherwise take the standard conversion (bench/README.md).
    if (scale < -22) return false;
    if (digits > kExact && std::bit_width(digits) - std::countr_zero(digits) > 53) return false;
    double m = static_cast<double>(digits);
    if (scale > 22) {
        // Some of the power moved into the digits while they stay an exact whole number
        // below 2^53 (the infinite bound 1E+30 of every native file is 1E8 x 1E22).
        if (scale > 22 + 15) return false;
        m *= kPowerOfTen[scale - 22];
        if (!(m < static_cast<double>(kExact))) return false;
        scale = 22;
    }
    v = scale >= 0 ? m * kPowerOfTen[scale] : m / kPowerOfTen[-scale];
    return true;
}

}  // namespace

// [sign] digits [. digits] [E|e|D|d [sign] digits]. A digit string up to 2^53 (and some
// above, see scaleExactly) is an exact double and so is a power of ten up to 1E22; one
// multiplication or division of exact doubles is correctly rounded, so the result is the
// very double the standard conversion gives. The same numeral as leadingNumber's is taken:
// an exponent without digits is not part of it, no digits at all is 0 with length 0.
bool plainDecimal(std::string_view t, double& v, std::size_t& length) {
    const char* const begin = t.data();
    const char* p = begin;
    const char* const end = p + t.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // Past 19 digits the value wraps and the short way is not taken.
    std::uint64_t digitValue = 0;
    const char* const wholeStart = p;
    // Mostly few digits stand before the point: a word step pays from about six.
    p = digitsOneByOne(p, end, digitValue);
    std::size_t digits = static_cast<std::size_t>(p - wholeStart), fraction = 0;
    if (p != end && *p == '.') {
        const char* const fractionStart = ++p;
        p = takeDigits(p, end, digitValue);
        fraction = static_cast<std::size_t>(p - fractionStart);
        digits += fraction;
    }
    if (digits == 0) {
        v = 0.0;
        length = 0;
        return true;
    }
    if (digits > 19) return false;
    int exponent = 0;
    const char* stop = p;
    if (p != end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
        const char* q = p + 1;
        bool down = false;
        if (q != end && (*q == '+' || *q == '-')) down = *q++ == '-';
        const char* firstDigit = q;
        for (; q != end && *q >= '0' && *q <= '9'; ++q) {
            exponent = 10 * exponent + (*q - '0');
            if (exponent > 1000) return false;
        }
        if (q != firstDigit) stop = q;
        if (down) exponent = -exponent;
    }
    double m = 0;
    if (!scaleExactly(digitValue, exponent - static_cast<int>(fraction), m)) return false;
    v = negative ? -m : m;
    length = static_cast<std::size_t>(stop - begin);
    return true;
}

bool scaledDecimal(std::uint64_t digits, int scale, double& v) {
    return scaleExactly(digits, scale, v);
}

double leadingNumber(std::string_view t, std::size_t& length) {
    // The numeral is copied in the form the standard conversion takes: no "+", exponent "e".
    char buf[80];
    std::size_t b = 0;
    auto put = [&](char c) {
        if (b < sizeof buf) buf[b] = c;
        ++b;
    };
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') put('-');
        ++i;
    }
    std::size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        put(t[i++]), ++digits;
    if (i < t.size() && t[i] == '.') {
        put(t[i++]);
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            put(t[i++]), ++digits;
    }
    length = 0;
    if (digits == 0) return 0.0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t j = i + 1;
        char sign = '+';
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) sign = t[j++];
        std::size_t k = j;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9')
            ++k;
        if (k > j) {
            put('e');
            put(sign);
            for (std::size_t q = j; q < k; ++q)
                put(t[q]);
            i = k;
        }
    }
    length = i;
    double v = 0;
    if (b < sizeof buf) {
        auto res = std::from_chars(buf, buf + b, v);
        if (res.ec == std::errc::result_out_of_range)
            v = std::strtod(std::string(buf, b).c_str(), nullptr);
    } else {
        // A very long numeral: rebuilt whole for the slow path.
        std::string s(t.substr(0, i));
        for (char& c : s)
            if (c == 'D' || c == 'd') c = 'E';
        v = std::strtod(s.c_str(), nullptr);
    }
    return v;
}

void ItemReader::fail(int code, const std::string& what) const {
    refuseLine(code, loc::modelFileItem, itemLine_, what);
}

void ItemReader::consumeLineEnd() {
    if (p_ < t_.size() && t_[p_] == '\r') ++p_;
    if (p_ < t_.size() && t_[p_] == '\n') ++p_;
    ++line_;
}

void ItemReader::failAtEnd(const char* what) const {
    refuseLine(err::readPastEnd, loc::modelFileItem, line_,
               std::string("the file ends before ") + what);
}

inline void ItemReader::toItem(const char* what) {
    // The scans run on a local position: stores through a char pointer could alias p_.
    const char* const text = t_.data();
    const std::size_t size = t_.size();
    std::size_t p = p_;
    for (;;) {
        p += leadingSpaces(std::string_view(text + p, size - p));
        if (p >= size) break;
        const unsigned char c = classOf(text[p]);
        if (c == kBlank) {
            ++p;  // a tab
        } else if (c == kLineEnd) {
            if (text[p] == '\r') ++p;
            if (p < size && text[p] == '\n') ++p;
            ++line_;
        } else {
            break;
        }
    }
    p_ = p;
    itemLine_ = line_;
    if (p >= size) failAtEnd(what);
}

inline void ItemReader::endItem(std::size_t end) {
    p_ = end;
    if (p_ < t_.size() && t_[p_] == ',')
        ++p_;
    else if (atLineEnd())
        consumeLineEnd();
}

double ItemReader::number(const char* what) {
    toItem(what);
    const char* const text = t_.data();
    const std::size_t size = t_.size();
    const std::size_t start = p_;
    // Most items are plain decimals that end where the item ends: taken in one scan.
    {
        double v = 0;
        std::size_t length = 0;
        if (plainDecimal(t_.substr(start), v, length) && length != 0 &&
            (start + length == size || classOf(text[start + length]) != kOrdinary)) {
            endItem(start + length);
            return v;
        }
    }
    std::size_t p = start;
    while (p < size && classOf(text[p]) == kOrdinary)
        ++p;
    std::string_view tok = t_.substr(start, p - start);
    endItem(p);

    std::size_t length = 0;
    double v = 0;
    if (!plainDecimal(tok, v, length)) v = leadingNumber(tok, length);
    if (length == 0)
        fail(err::typeMismatch, std::string(what) + " is not a number: " + quoted(tok));
    return v;
}

long ItemReader::integer(long lo, long hi, const char* what) {
    // Indices, counts and codes are short digit strings, read here by a short loop
    // (bench/README.md); anything else, and any value outside lo..hi, takes the general
    // way, out of line so that this stays a small function.
    toItem(what);  // p_ is now before a character of the text
    const char* const text = t_.data();
    long value = 0;
    const char* const stop = shortInteger(text + p_, text + t_.size(), value);
    if (stop == nullptr || value < lo || value > hi) return roundedInteger(lo, hi, what);
    endItem(static_cast<std::size_t>(stop - text));
    return value;
}

long ItemReader::roundedInteger(long lo, long hi, const char* what) {
    double r = std::nearbyint(number(what));
    if (!(r >= static_cast<double>(lo) && r <= static_cast<double>(hi))) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", r);
        fail(err::indexOutOfRange, std::string(what) + " " + buf + " is outside " +
                                       std::to_string(lo) + ".." + std::to_string(hi));
    }
    return static_cast<long>(r);
}

float ItemReader::single(const char* what) {
    toItem(what);
    const char* const text = t_.data();
    float f = 0;
    if (const char* stop = shortSingle(text + p_, text + t_.size(), f)) {
        endItem(static_cast<std::size_t>(stop - text));
        return f;
    }
    double v = number(what);
    // A double item of the largest single (written with 16 digits) lies just above it.
    if (!roundsToFiniteSingle(v))
        fail(err::overflow, std::string(what) + " is too large for a single value");
    return static_cast<float>(v);
}

ItemReader::IndexedSingle ItemReader::indexedSingle(int rows, int columns, const char* rowWhat,
                                                    const char* columnWhat, const char* valueWhat) {
    // The common line taken at once: blanks, at most one line end and blanks, the two
    // indices each followed by blanks, then a value of the short way. Any other text reads
    // the three items one by one from where the reader stood (position and line count move
    // only once the whole line was taken).
    const char* const text = t_.data();
    const char* const end = text + t_.size();
    const char* p = text + p_;
    int line = line_;
    auto blanks = [end](const char* q) { return q + leadingSpaces(std::string_view(q, end - q)); };
    if (end - p >= 4 && std::memcmp(p, " \r\n ", 4) == 0) {
        // The end of the line before as the writer leaves it, and the blank of a row index.
        p += 4;
        ++line;
    } else {
        p = blanks(p);
        if (p != end && (*p == '\r' || *p == '\n')) {
            if (*p == '\r') ++p;
            if (p != end && *p == '\n') ++p;
            ++line;
            p = blanks(p);
        }
    }
    long row = 0, column = 0;
    float value = 0;
    const char* q = lineIndex(p, end, row);
    if (q != nullptr && row >= 1 && row <= rows) {
        q = lineIndex(blanks(q), end, column);
        if (q != nullptr && column >= 1 && column <= columns) {
            q = shortSingle(blanks(q), end, value);
            if (q != nullptr) {
                line_ = line;
                endItem(static_cast<std::size_t>(q - text));
                return {static_cast<int>(row), static_cast<int>(column), value};
            }
        }
    }
    row = integer(1, rows, rowWhat);
    column = integer(1, columns, columnWhat);
    value = single(valueWhat);
    return {static_cast<int>(row), static_cast<int>(column), value};
}

std::string ItemReader::name(const char* what, Where where) {
    for (;;) {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t'))
            ++p_;
        if (where == Where::ThisLine || !atLineEnd()) break;
        consumeLineEnd();
    }
    if (p_ >= t_.size()) failAtEnd(what);
    std::string out;
    if (t_[p_] == '"') {
        ++p_;
        while (p_ < t_.size() && t_[p_] != '\r' && t_[p_] != '\n') {
            if (t_[p_] == '"') {
                if (p_ + 1 < t_.size() && t_[p_ + 1] == '"') {
                    out.push_back('"');
                    p_ += 2;
                    continue;
                }
                ++p_;
                break;
            }
            out.push_back(t_[p_++]);
        }
        // Whatever stands between the closing quote and the end of the item is dropped.
        while (p_ < t_.size() && t_[p_] != ',' && t_[p_] != '\r' && t_[p_] != '\n')
            ++p_;
    } else {
        std::size_t start = p_;
        while (p_ < t_.size() && t_[p_] != ',' && t_[p_] != '\r' && t_[p_] != '\n')
            ++p_;
        out.assign(t_.substr(start, p_ - start));
    }
    endItem(p_);
    return out;
}

}  // namespace oredit
