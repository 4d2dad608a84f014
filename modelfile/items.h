// The item level of the model files: numbers and names written in 14-column print zones,
// and read back in sequence whatever the line breaks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace oredit {

// Builds the text of a model file line by line. Lines end with CR LF. Number items gather
// in a line buffer of the writer's own and reach the text with the name or line end after
// them.
class ItemWriter {
  public:
    explicit ItemWriter(std::string& out) : out_(out) {}

    // A 16-bit count or code (wider counts are written the same way).
    void integer(long value);
    // A single-precision value: at most 7 significant digits, exponent letter E.
    void single(float value);
    // A double value: at most 16 significant digits, exponent letter D.
    void dbl(double value);
    // A name; always the last item of its line. Names that would not read back as they
    // stand (a comma, a leading blank or double quote) are written between double quotes,
    // a quote inside doubled.
    void name(std::string_view text);
    void endLine();

  private:
    std::size_t padding();
    void startItem();
    void flushLine();
    template <class Format>
    void number(bool minus, Format format);

    std::string& out_;
    std::size_t lineStart_ = 0;
    bool lineHasItem_ = false;
    static constexpr std::size_t kLineRoom = 512;
    char line_[kLineRoom];
    std::size_t lineUsed_ = 0;
};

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
// exactly (a digit string of 2^53 or more, or a power of ten beyond 1E22).
bool plainDecimal(std::string_view t, double& v, std::size_t& length);
// digits x 10^scale, correctly rounded, where both are exact doubles (digits at most 2^53,
// scale within -22..22): one multiplication or division of exact values. False otherwise.
bool scaledDecimal(std::uint64_t digits, int scale, double& v);

// Whether a value read has a single-precision value: it rounds to a finite single (the
// largest single and up to half its last place above it do; NaN and infinity do not).
bool roundsToFiniteSingle(double v);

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

    std::string_view t_;
    std::size_t p_ = 0;
    int line_ = 1;
};

}  // namespace oredit
