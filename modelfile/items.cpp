#include "modelfile/items.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/errors.h"
#include "modelfile/numbertext.h"

namespace oredit {

namespace {

constexpr int kZoneWidth = 14;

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

constexpr double kPowerOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

// [sign] digits [. digits] [E|e|D|d [sign] digits]. A digit string below 2^53 is an exact
// double and so is a power of ten up to 1E22; one multiplication or division of exact
// doubles is correctly rounded, so the result is the very double the standard conversion
// gives. The same numeral as leadingNumber's is taken: an exponent without digits is not
// part of it, no digits at all is 0 with length 0.
bool plainDecimal(std::string_view t, double& v, std::size_t& length) {
    const char* const begin = t.data();
    const char* p = begin;
    const char* const end = p + t.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // Past 19 digits the value wraps and the short way is not taken.
    std::uint64_t digitValue = 0;
    std::size_t digits = 0, fraction = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p, ++digits)
        digitValue = 10 * digitValue + static_cast<unsigned>(*p - '0');
    if (p != end && *p == '.') {
        for (++p; p != end && *p >= '0' && *p <= '9'; ++p, ++digits, ++fraction)
            digitValue = 10 * digitValue + static_cast<unsigned>(*p - '0');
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
    if (!scaledDecimal(digitValue, exponent - static_cast<int>(fraction), m)) return false;
    v = negative ? -m : m;
    length = static_cast<std::size_t>(stop - begin);
    return true;
}

bool scaledDecimal(std::uint64_t digits, int scale, double& v) {
    if (digits > (std::uint64_t{1} << 53) || scale < -22 || scale > 22) return false;
    double m = static_cast<double>(digits);
    v = scale >= 0 ? m * kPowerOfTen[scale] : m / kPowerOfTen[-scale];
    return true;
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

std::string singleItemText(float value) {
    char buf[kNumberTextRoom];
    return std::string(buf, singleItemChars(value, buf));
}
std::string doubleItemText(double value) {
    char buf[kNumberTextRoom];
    return std::string(buf, doubleItemChars(value, buf));
}

std::size_t ItemWriter::padding() {
    if (!lineHasItem_) {
        lineHasItem_ = true;
        return 0;
    }
    // To the start of the next print zone (columns 1, 15, 29, ...).
    std::size_t used = out_.size() - lineStart_ + lineUsed_;
    std::size_t zone = (used + kZoneWidth - 1) / kZoneWidth * kZoneWidth;
    return zone - used;
}

void ItemWriter::flushLine() {
    out_.append(line_, lineUsed_);
    lineUsed_ = 0;
}

void ItemWriter::startItem() {
    flushLine();
    out_.append(padding(), ' ');
}

// The padding (under a zone) and a blank where no "-" stands, then the number written in
// place (its writer may use kNumberTextRoom there) and a blank.
template <class Format>
void ItemWriter::number(bool minus, Format format) {
    constexpr std::size_t kItemRoom = 2 * kZoneWidth + kNumberTextRoom + 2;
    if (lineUsed_ + kItemRoom > kLineRoom) flushLine();
    const std::size_t pad = padding() + (minus ? 0 : 1);
    char* o = line_ + lineUsed_;
    std::memcpy(o, "                ", 16);
    const std::size_t n = format(o + pad);
    o[pad + n] = ' ';
    lineUsed_ += pad + n + 1;
}

void ItemWriter::integer(long value) {
    number(value < 0, [value](char* out) {
        // Counts, codes and indices are under 10^5: their digits are set directly.
        if (value >= 0 && value < 100000) {
            auto v = static_cast<unsigned>(value);
            const std::size_t n = v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : v < 10000 ? 4 : 5;
            for (std::size_t k = n; k-- > 0; v /= 10)
                out[k] = static_cast<char>('0' + v % 10);
            return n;
        }
        return static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
    });
}

void ItemWriter::single(float value) {
    // The text has its "-" exactly where the value is negative: 0 and non-finite are "0".
    number(value < 0 && std::isfinite(value),
           [value](char* out) { return singleItemChars(value, out); });
}
void ItemWriter::dbl(double value) {
    number(value < 0 && std::isfinite(value),
           [value](char* out) { return doubleItemChars(value, out); });
}

void ItemWriter::name(std::string_view text) {
    startItem();
    bool quote =
        !text.empty() && (text.front() == '"' || text.front() == ' ' || text.front() == '\t');
    if (text.find(',') != std::string_view::npos) quote = true;
    if (!quote) {
        out_.append(text);
        return;
    }
    out_.push_back('"');
    for (char c : text) {
        out_.push_back(c);
        if (c == '"') out_.push_back('"');
    }
    out_.push_back('"');
}

void ItemWriter::endLine() {
    if (lineUsed_ + 2 > kLineRoom) flushLine();
    line_[lineUsed_++] = '\r';
    line_[lineUsed_++] = '\n';
    flushLine();
    lineStart_ = out_.size();
    lineHasItem_ = false;
}

void ItemReader::fail(int code, const std::string& what) const {
    raiseError(code, loc::modelFileItem, "line " + std::to_string(line_) + ": " + what);
}

void ItemReader::consumeLineEnd() {
    if (p_ < t_.size() && t_[p_] == '\r') ++p_;
    if (p_ < t_.size() && t_[p_] == '\n') ++p_;
    ++line_;
}

double ItemReader::number(const char* what) {
    // The scans run on a local position: stores through a char pointer could alias p_.
    const char* const text = t_.data();
    const std::size_t size = t_.size();
    std::size_t p = p_;
    for (;;) {
        while (p + 8 <= size && std::memcmp(text + p, "        ", 8) == 0)  // print zones
            p += 8;
        while (p < size && classOf(text[p]) == kBlank)
            ++p;
        if (p < size && classOf(text[p]) == kLineEnd) {
            p_ = p;
            consumeLineEnd();
            p = p_;
            continue;
        }
        break;
    }
    p_ = p;
    if (p >= size) fail(err::readPastEnd, std::string("the file ends before ") + what);
    const std::size_t start = p;
    // Most items are plain decimals that end where the item ends: taken in one scan.
    {
        double v = 0;
        std::size_t length = 0;
        if (plainDecimal(t_.substr(start), v, length) && length != 0 &&
            (start + length == size || classOf(text[start + length]) != kOrdinary)) {
            p_ = start + length;
            if (p_ < size && text[p_] == ',')
                ++p_;
            else if (atLineEnd())
                consumeLineEnd();
            return v;
        }
    }
    while (p < size && classOf(text[p]) == kOrdinary)
        ++p;
    p_ = p;
    std::string_view tok = t_.substr(start, p_ - start);
    if (p_ < t_.size() && t_[p_] == ',')
        ++p_;
    else if (atLineEnd())
        consumeLineEnd();

    std::size_t length = 0;
    double v = 0;
    if (!plainDecimal(tok, v, length)) v = leadingNumber(tok, length);
    if (length == 0)
        fail(err::typeMismatch,
             std::string(what) + " is not a number: \"" + std::string(tok.substr(0, 20)) + "\"");
    return v;
}

long ItemReader::integer(long lo, long hi, const char* what) {
    double r = std::nearbyint(number(what));
    if (!(r >= static_cast<double>(lo) && r <= static_cast<double>(hi))) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", r);
        fail(err::indexOutOfRange, std::string(what) + " " + buf + " is outside " +
                                       std::to_string(lo) + ".." + std::to_string(hi));
    }
    return static_cast<long>(r);
}

bool roundsToFiniteSingle(double v) {
    constexpr double kRoundsToInfinity = 0x1.ffffffp+127;  // FLT_MAX and half its last place
    return std::fabs(v) < kRoundsToInfinity;
}

float ItemReader::single(const char* what) {
    double v = number(what);
    // A double item of the largest single (written with 16 digits) lies just above it.
    if (!roundsToFiniteSingle(v))
        fail(err::overflow, std::string(what) + " is too large for a single value");
    return static_cast<float>(v);
}

std::string ItemReader::name(const char* what, Where where) {
    for (;;) {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t'))
            ++p_;
        if (where == Where::ThisLine || !atLineEnd()) break;
        consumeLineEnd();
    }
    if (p_ >= t_.size()) fail(err::readPastEnd, std::string("the file ends before ") + what);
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
    if (p_ < t_.size() && t_[p_] == ',')
        ++p_;
    else if (atLineEnd())
        consumeLineEnd();
    return out;
}

}  // namespace oredit
