#include "modelfile/items.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/errors.h"

namespace oredit {

namespace {

constexpr int kZoneWidth = 14;
constexpr int kItemLocation = 510;
constexpr int kTypeMismatch = 13;

// The number in the system's own form from its shortest round-trip digits: `digits`
// significant digits at most, fixed form while that is no longer than the exponent form
// (and always for whole numbers of up to `digits` digits).
template <class T>
std::string numberText(T value, int digits, char exponentLetter) {
    if (value == 0 || !std::isfinite(value)) return "0";
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    std::size_t e = sci.find('e');
    std::string mant;
    for (char c : sci.substr(0, e))
        if (c != '.') mant.push_back(c);
    while (mant.size() > 1 && mant.back() == '0')
        mant.pop_back();
    int exp10 = std::atoi(std::string(sci.substr(e + 1)).c_str());

    std::string expo(1, mant[0]);
    if (mant.size() > 1) expo += "." + mant.substr(1);
    expo += exponentLetter;
    expo += exp10 < 0 ? '-' : '+';
    int a = exp10 < 0 ? -exp10 : exp10;
    if (a < 10) expo += '0';
    expo += std::to_string(a);

    std::string fixed;
    bool useFixed = false;
    if (exp10 >= 0 && exp10 < digits) {
        std::size_t intLen = static_cast<std::size_t>(exp10) + 1;
        if (mant.size() <= intLen) {
            fixed = mant + std::string(intLen - mant.size(), '0');
        } else {
            fixed = mant.substr(0, intLen) + "." + mant.substr(intLen);
        }
        useFixed = true;
    } else if (exp10 < 0) {
        fixed = "." + std::string(static_cast<std::size_t>(-exp10 - 1), '0') + mant;
        useFixed = fixed.size() <= expo.size();
    }
    std::string out = negative ? "-" : "";
    out += useFixed ? fixed : expo;
    return out;
}

}  // namespace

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
    return numberText(value, 7, 'E');
}
std::string doubleItemText(double value) {
    return numberText(value, 16, 'D');
}

void ItemWriter::startItem() {
    if (!lineHasItem_) {
        lineHasItem_ = true;
        return;
    }
    // Pad to the start of the next print zone (columns 1, 15, 29, ...).
    std::size_t used = out_.size() - lineStart_;
    std::size_t zone = (used + kZoneWidth - 1) / kZoneWidth * kZoneWidth;
    out_.append(zone - used, ' ');
}

void ItemWriter::number(std::string_view text) {
    startItem();
    if (text.empty() || text.front() != '-') out_.push_back(' ');
    out_.append(text);
    out_.push_back(' ');
}

void ItemWriter::integer(long value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    number(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

void ItemWriter::single(float value) {
    number(singleItemText(value));
}
void ItemWriter::dbl(double value) {
    number(doubleItemText(value));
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
    out_.append("\r\n");
    lineStart_ = out_.size();
    lineHasItem_ = false;
}

void ItemReader::fail(int code, const std::string& what) const {
    raiseError(code, kItemLocation, "line " + std::to_string(line_) + ": " + what);
}

void ItemReader::consumeLineEnd() {
    if (p_ < t_.size() && t_[p_] == '\r') ++p_;
    if (p_ < t_.size() && t_[p_] == '\n') ++p_;
    ++line_;
}

double ItemReader::number(const char* what) {
    while (p_ < t_.size()) {
        char c = t_[p_];
        if (c == ' ' || c == '\t') {
            ++p_;
        } else if (c == '\r' || c == '\n') {
            consumeLineEnd();
        } else {
            break;
        }
    }
    if (p_ >= t_.size()) fail(err::readPastEnd, std::string("the file ends before ") + what);
    std::size_t start = p_;
    while (p_ < t_.size()) {
        char c = t_[p_];
        if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') break;
        ++p_;
    }
    std::string_view tok = t_.substr(start, p_ - start);
    if (p_ < t_.size() && t_[p_] == ',')
        ++p_;
    else if (atLineEnd())
        consumeLineEnd();

    std::size_t length = 0;
    double v = leadingNumber(tok, length);
    if (length == 0)
        fail(kTypeMismatch,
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
