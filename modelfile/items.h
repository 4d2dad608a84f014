// The item level of the model files: numbers and names written in 14-column print zones,
// and read back in sequence whatever the line breaks.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/text.h"
#include "modelfile/decimaldigits.h"
#include "modelfile/numbertext.h"

namespace oredit {

// Builds the text of a model file line by line. Lines end with CR LF. The text gathers in
// one buffer of the writer's own and goes to its sink in order: a string, which gets each
// line as it ends, or a function (a file being written), which gets chunks of about 64 KB.
// finish() hands over the rest; a writer left unfinished (a failure midway) drops it.
class ItemWriter {
  public:
    using Sink = std::function<void(std::string_view)>;
    explicit ItemWriter(std::string& out);
    explicit ItemWriter(Sink sink);

    // A 16-bit count or code (wider counts are written the same way).
    inline void integer(long value);
    // A single-precision value: at most 7 significant digits, exponent letter E.
    void single(float value);
    // A double value: at most 16 significant digits, exponent letter D.
    inline void dbl(double value);
    // A name; always the last item of its line. Names that would not read back as they
    // stand (a comma, a leading blank or double quote) are written between double quotes,
    // a quote inside doubled.
    void name(std::string_view text);
    inline void endLine();
    // A whole line of two whole numbers and a double: what integer(first), integer(second),
    // dbl(value) and endLine() write, laid out at once at the places those items take where
    // the line is empty, both numbers are below 10^8 and the value takes the short way.
    inline void indexedValueLine(long first, long second, double value);
    // Room for about `bytes` more text where the sink is a string, so that it is not
    // copied as it grows.
    void expect(std::size_t bytes);
    void finish();

  private:
    static constexpr std::size_t kZoneWidth = 14;
    inline std::size_t padding();
    void put(const char* p, std::size_t n);
    void flush();
    template <class Format>
    inline void number(bool minus, Format format);
    // integer() outside 0..9999.
    void wideInteger(long value);
    // dbl() where doubleItemCharsShort does not answer.
    void wideDouble(double value);

    std::string* text_ = nullptr;  // the sink when it is a string
    Sink sink_;
    // A chunk, then room for one number item or line end past its end: those start while
    // the chunk is not full; names, of any length, fill it only up to its end.
    static constexpr std::size_t kChunk = 64 * 1024;
    static constexpr std::size_t kItemRoom = 128;
    std::unique_ptr<char[]> buf_;
    std::size_t used_ = 0;
    // Where the line began in buf_: used_ - lineStart_ is its length so far (modulo 2^64,
    // as a chunk handed over moves the start below the buffer).
    std::size_t lineStart_ = 0;
};

// To the start of the next print zone (columns 1, 15, 29, ...): none for the first item, as
// every item after it leaves the line longer.
inline std::size_t ItemWriter::padding() {
    const auto column = static_cast<std::uint32_t>(used_ - lineStart_);
    const std::uint32_t zone = (column + kZoneWidth - 1) / kZoneWidth * kZoneWidth;
    return zone - column;
}

// The padding (under a zone) and a blank where no "-" stands, then the number written in
// place (its writer may use kNumberTextRoom there) and a blank: at most kItemRoom.
template <class Format>
inline void ItemWriter::number(bool minus, Format format) {
    static_assert(kZoneWidth + 1 + kNumberTextRoom + 1 <= kItemRoom);
    if (used_ >= kChunk) flush();
    // Kept in a local: the stores of the text could otherwise stand for the writer's fields.
    const std::size_t used = used_;
    const std::size_t pad = padding() + (minus ? 0 : 1);
    char* const o = buf_.get() + used;
    std::memcpy(o, "                ", 16);
    const std::size_t n = format(o + pad);
    o[pad + n] = ' ';
    used_ = used + pad + n + 1;
}

// Inline where the model's lines are written: most items of a native file are indices.
inline void ItemWriter::integer(long value) {
    if (value < 0 || value >= 10000) {
        wideInteger(value);
        return;
    }
    number(false, [value](char* out) -> std::size_t {
        // Up to four digits in two pairs, the zeros in front shifted out of the word.
        const auto v = static_cast<unsigned>(value);
        char four[4];
        std::memcpy(four, kDigitPairs + 2 * (v / 100), 2);
        std::memcpy(four + 2, kDigitPairs + 2 * (v % 100), 2);
        std::uint32_t x;
        std::memcpy(&x, four, 4);
        const std::size_t n = v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : 4;
        const auto shift = static_cast<int>(8 * (4 - n));
        x = std::endian::native == std::endian::little ? x >> shift : x << shift;
        std::memcpy(out, &x, 4);
        return n;
    });
}

// Inline where the coefficients are written: most are singles widened (see doubleItemChars).
inline void ItemWriter::dbl(double value) {
    const auto single = static_cast<float>(value);
    if (static_cast<double>(single) != value || !doubleItemShortAnswers(single)) {
        wideDouble(value);
        return;
    }
    number(single < 0, [single](char* out) { return doubleItemCharsShort(single, out); });
}

// The digits of x < 10^8, no zeros in front ("0" for 0), then blanks: eight characters.
inline std::uint64_t wholeWord(std::uint32_t x) {
    const std::uint64_t values = eightDigitValues(x);
    // Zero bytes in front (the first character is the low byte), the last digit kept.
    const int shift = std::countr_zero(values | std::uint64_t{1} << 56) / 8 * 8;
    return ((values | 0x3030303030303030ull) >> shift) |
           (~(~std::uint64_t{0} >> shift) & 0x2020202020202020ull);
}

// The digits of x < 10^4 as byte values (fourDigitPairValues), as characters with no
// zeros in front ("0" for 0), then blanks: four characters.
inline std::uint32_t fourCharsWord(std::uint32_t values) {
    const int shift = std::countr_zero(values | std::uint32_t{1} << 24) & ~7;
    // The blanks wait in the high half and move in behind the digits.
    return static_cast<std::uint32_t>((values | 0x2020202030303030ull) >> shift);
}

// Always inline, with its value text: out of line, the calls and the registers they save
// are a measurable share of the native write (bench/README.md).
[[gnu::always_inline]] inline void ItemWriter::indexedValueLine(long first, long second,
                                                                double value) {
    const auto single = static_cast<float>(value);
    constexpr unsigned long kEightDigits = 100000000;
    if (std::endian::native != std::endian::little || used_ != lineStart_ ||
        static_cast<unsigned long>(first) >= kEightDigits ||
        static_cast<unsigned long>(second) >= kEightDigits ||
        static_cast<double>(single) != value || !doubleItemShortAnswers(single)) {
        integer(first);
        integer(second);
        dbl(value);
        endLine();
        return;
    }
    if (used_ >= kChunk) flush();
    // " first" in the first zone, " second" from column 15 (the first item is at most 10
    // characters with its blanks, the second at most 24 wide), the value from column 29
    // with its blank or "-" in column 28: at most 28 + 21 + 3 characters.
    char* const o = buf_.get() + used_;
    std::memcpy(o, "                                ", 32);
    if (first < 10000 && second < 10000) {
        // Both in one word of digit values.
        const std::uint64_t values = fourDigitPairValues(static_cast<std::uint64_t>(first) |
                                                         static_cast<std::uint64_t>(second) << 32);
        const std::uint32_t firstChars = fourCharsWord(static_cast<std::uint32_t>(values));
        const std::uint32_t secondChars = fourCharsWord(static_cast<std::uint32_t>(values >> 32));
        std::memcpy(o + 1, &firstChars, 4);
        std::memcpy(o + 15, &secondChars, 4);
    } else {
        const std::uint64_t firstChars = wholeWord(static_cast<std::uint32_t>(first));
        const std::uint64_t secondChars = wholeWord(static_cast<std::uint32_t>(second));
        std::memcpy(o + 1, &firstChars, 8);
        std::memcpy(o + 15, &secondChars, 8);
    }
    const std::size_t at = 29 - (std::bit_cast<std::uint32_t>(single) >> 31);
    const std::size_t end = at + doubleItemCharsShort(single, o + at);
    o[end] = ' ';
    used_ += end + 1;
    endLine();
}

inline void ItemWriter::endLine() {
    std::memcpy(buf_.get() + used_, "\r\n", 2);
    used_ += 2;
    if (text_ != nullptr || used_ >= kChunk) flush();
    lineStart_ = used_;
}

// The text form of a number item without its surrounding blanks: "-" when negative, no
// zero before the point, trailing zeros dropped, exponent form with a sign and two digits.
std::string singleItemText(float value);
std::string doubleItemText(double value);

// The number at the start of `t`: a sign, digits with at most one point, then an exponent
// letter E or D with a sign and digits (an exponent letter without digits is not part of
// it). `length` is set to the length of that numeral, 0 when `t` starts with no digit (the
// value is then 0). Beyond double range the value is infinite; below it, 0 or denormal.
double leadingNumber(std::string_view t, std::size_t& length);
// leadingNumber taken the short way, for the plain decimals of most files: the same value
// and length, or false (v and length untouched) for a numeral the short way cannot give
// exactly (a digit string that is no exact double, or a power of ten it cannot apply in
// one exact step).
bool plainDecimal(std::string_view t, double& v, std::size_t& length);
// The powers of ten that are exact doubles.
inline constexpr double kPowerOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// digits x 10^scale, correctly rounded, where both are exact doubles (digits at most 2^53
// or with no more than 53 bits from the highest to the lowest one set; scale within
// -22..22, or above 22 while digits x 10^(scale - 22) stays below 2^53): one
// multiplication or division of exact values. False otherwise.
bool scaledDecimal(std::uint64_t digits, int scale, double& v);

// The number of blanks (' ', not tabs) at the start of `t`, taken eight at a time: the
// print zones of a native file and the right-aligned fields of an MPS file are mostly
// blanks.
inline std::size_t leadingSpaces(std::string_view t) {
    std::size_t i = 0;
    for (; t.size() - i >= 8; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, t.data() + i, 8);
        x ^= 0x2020202020202020ull;  // blanks become zero bytes
        if (x != 0) {
            const int zeroBits = std::endian::native == std::endian::little ? std::countr_zero(x)
                                                                            : std::countl_zero(x);
            return i + static_cast<std::size_t>(zeroBits) / 8;
        }
    }
    while (i < t.size() && t[i] == ' ')
        ++i;
    return i;
}

// Reads the items of a model file in sequence. Every failure raises EditorError: 62 when
// the text ends before an item, 13 for a number item that is not a number, 6 for a value
// outside its type, 9 for a count or index outside the range the caller allows. The detail
// names the item and the line.
class ItemReader {
  public:
    explicit ItemReader(std::string_view text) : t_(text) {}

    // A number: leading blanks and line ends skipped; it runs to the next blank, comma or
    // line end; a comma or line end directly after it is consumed.
    double number(const char* what);
    // A number rounded to a whole number, held to lo..hi.
    long integer(long lo, long hi, const char* what);
    // A number rounded to single precision.
    float single(const char* what);
    // Two indices and a value, such as a coefficient line "row column value": what
    // integer(1, rows, rowWhat), integer(1, columns, columnWhat) and single(valueWhat) read.
    struct IndexedSingle {
        int row = 0;
        int column = 0;
        float value = 0;
    };
    IndexedSingle indexedSingle(int rows, int columns, const char* rowWhat, const char* columnWhat,
                                const char* valueWhat);
    // A name: leading blanks skipped; it runs to the next comma or line end (consumed).
    // A name that starts with a double quote runs to the closing quote ("" inside stands
    // for one quote). With `onLaterLine`, line ends before the name are skipped too, for
    // layouts whose line breaks are free (an empty name cannot be told from a line end).
    enum class Where { ThisLine, OnLaterLine };
    std::string name(const char* what, Where where = Where::ThisLine);

    int line() const { return line_; }
    bool atEnd() const { return p_ >= t_.size(); }

    [[noreturn]] void fail(int code, const std::string& what) const;

  private:
    bool atLineEnd() const { return p_ < t_.size() && (t_[p_] == '\r' || t_[p_] == '\n'); }
    void consumeLineEnd();
    // Moves past the blanks and line ends before an item; error 62 at the end of the text
    // (raised out of line, so that the scan stays small enough to inline).
    void toItem(const char* what);
    [[noreturn]] void failAtEnd(const char* what) const;
    // integer() the general way: the number item rounded, then held to lo..hi.
    long roundedInteger(long lo, long hi, const char* what);
    // Moves to `end`, the end of an item, and past a comma or line end directly after it.
    void endItem(std::size_t end);

    std::string_view t_;
    std::size_t p_ = 0;
    int line_ = 1;
    int itemLine_ = 1;  // of the item being read: the line its failure names
};

}  // namespace oredit
