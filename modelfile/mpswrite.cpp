// The MPS writer: generated row names, one pair per entry line, lines padded to their
// fixed length with a 40-blank body, CR LF line ends.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "host/errors.h"
#include "host/storecodes.h"
#include "host/text.h"
#include "modelfile/items.h"
#include "modelfile/modellimits.h"
#include "modelfile/mps.h"
#include "modelfile/mpsfields.h"

namespace oredit {

namespace {

constexpr std::size_t kValueColumn = 25;
constexpr std::size_t kValueWidth = 12;
constexpr std::size_t kNameColumn = 15;
constexpr std::size_t kNameWidth = 8;
const std::string kBody(40, ' ');

// A value as its significant decimal digits: d[0].d[1..] x 10^exponent, trailing zeros
// dropped. Held in place: a value is formatted without allocating.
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

// The value rounded to `precision` significant digits.
Decimal decimalOf(float value, int precision) {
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

constexpr std::size_t kTextRoom = 64;

// The shorter of "1234", "12.5", ".0025" (no exponent, no zero before the point) and
// "1.5E7", "2E-6" (one digit before the point, the exponent without "+" or leading
// zeros), the plain one when both are as long; written into `out` (kTextRoom characters),
// its length returned.
std::size_t decimalText(const Decimal& d, char* out) {
    const int e = d.exponent;
    const std::size_t len = d.length;
    const std::size_t sign = d.negative ? 1 : 0;
    const std::size_t whole = e >= 0 ? static_cast<std::size_t>(e) + 1 : 0;
    const std::size_t plainLength = sign + (e >= 0 ? (len <= whole ? whole : len + 1)
                                                   : 1 + static_cast<std::size_t>(-e - 1) + len);
    char exponentDigits[8];
    const std::size_t exponentLength = static_cast<std::size_t>(
        std::to_chars(exponentDigits, exponentDigits + sizeof exponentDigits, e).ptr -
        exponentDigits);
    const std::size_t expoLength = sign + (len > 1 ? len + 1 : 1) + 1 + exponentLength;
    char* o = out;
    if (d.negative) *o++ = '-';
    if (plainLength <= expoLength && plainLength <= kTextRoom) {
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
        o = std::copy(exponentDigits, exponentDigits + exponentLength, o);
    }
    return static_cast<std::size_t>(o - out);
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

// mpsNumberText into `out` (at least kTextRoom characters); returns the length.
std::size_t mpsNumberChars(float value, char* out) {
    // Every value field holds a number: other readers refuse a blank one.
    if (value == 0.0f) {
        out[0] = '0';
        return 1;
    }
    // The writer gives missing bounds their own lines and refuses other values no file holds.
    if (!std::isfinite(value))
        raiseError(err::overflow, loc::mpsValueNotFinite, "an MPS value must be finite");
    // The shortest round-trip digits nearly always read back through a double as well;
    // where they do not, more digits are tried.
    Decimal d = shortestDecimal(value);
    std::size_t n = decimalText(d, out);
    if (readBack(d, {out, n}) != value) {
        for (int p = 1; p <= 9; ++p) {
            d = decimalOf(value, p);
            n = decimalText(d, out);
            if (readBack(d, {out, n}) == value) break;
        }
    }
    if (n <= kValueWidth) return n;
    // No exact text fits the field: the most digits that do are the nearest.
    for (int p = 9; p > 1; --p) {
        n = decimalText(decimalOf(value, p), out);
        if (n <= kValueWidth) return n;
    }
    return decimalText(decimalOf(value, 1), out);
}

// Cuts a name to what a field holds, in the form the reader gives it back.
std::string fieldName(const std::string& name) {
    return normaliseCommandText(name).substr(0, kNameWidth);
}

class MpsWriter {
  public:
    MpsWriter(const HostRecord& rec, std::ostream& out) : rec_(rec), out_(out) {}

    void write() {
        const ModelStore& s = rec_.store;
        int n = rec_.numVars;
        int m = rec_.numCons;
        chooseNames();
        text_.reserve(kChunk + 256);
        put("NAME          " + normaliseCommandText(rec_.problemName));
        put("ROWS");
        put("  N OBJECTIV");
        for (int i = 1; i <= m; ++i) {
            const Relation r = relationOf(s, i);
            beginLine(r == Relation::Less ? "  L " : r == Relation::Greater ? "  G " : "  E ");
            text_.append(rowName(i));
            endLine();
        }
        put("COLUMNS");
        bool integerBlock = false;
        for (int k = 1; k <= n; ++k) {
            bool integer = rec_.variant().hasVarKinds && varKindOf(s, k) == VarKind::Integer;
            if (integer != integerBlock) {
                marker(integer ? "'INTORG'" : "'INTEND'");
                integerBlock = integer;
            }
            writeColumn(k);
        }
        if (integerBlock) marker("'INTEND'");
        put("RHS");
        for (int i = 1; i <= m; ++i)
            entry("RHS", rowName(i), s.conRhs(i));
        put("BOUNDS");
        for (int k = 1; k <= n; ++k)
            writeBounds(k);
        put("ENDATA");
        flushText();
        out_.flush();
        if (!out_) raiseError(err::diskFull, loc::mpsWrite, "MPS file could not be written");
    }

  private:
    // Lines are built in one text that goes to the stream a chunk at a time: the same
    // memory serves the whole file.
    static constexpr std::size_t kChunk = 64 * 1024;
    void flushText() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }
    void put(std::string_view line) {
        text_.append(line);
        endLine();
    }
    void beginLine(std::string_view head) {
        lineStart_ = text_.size();
        text_.append(head);
    }
    // A body of 40 blanks after the head, then pieces over it at their columns.
    void beginBodyLine(std::string_view head) {
        beginLine(head);
        text_.append(kBody);
    }
    void place(std::size_t column, std::string_view piece) {
        const std::size_t at = lineStart_ + column - 1;
        if (text_.size() < at + piece.size()) text_.resize(at + piece.size(), ' ');
        std::copy(piece.begin(), piece.end(), text_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    void placeValue(float value) {
        char buf[kTextRoom];
        place(kValueColumn, std::string_view(buf, mpsNumberChars(value, buf)));
    }
    void endLine() {
        text_.append("\r\n");
        if (text_.size() >= kChunk) flushText();
    }

    // "C" and the constraint number, in a buffer of the writer's own.
    std::string_view rowName(int i) {
        rowName_[0] = 'C';
        char* end = std::to_chars(rowName_ + 1, rowName_ + sizeof rowName_, i).ptr;
        return {rowName_, static_cast<std::size_t>(end - rowName_)};
    }

    const std::string& varName(int k) const { return names_[static_cast<std::size_t>(k)]; }

    // The names as written: cut to the field, and unique. A column whose written name
    // repeats the one before merges into it when read back, and a bound line finds only
    // the first column of its name; so an empty name becomes X and its number, and a repeated
    // one gets a numbered tail.
    void chooseNames() {
        int n = rec_.numVars;
        names_.assign(static_cast<std::size_t>(n) + 1, std::string());
        std::unordered_set<std::string> used;
        for (int k = 1; k <= n; ++k) {
            std::string base = fieldName(rec_.store.varName(k));
            if (base.empty()) {
                base.push_back('X');
                base += std::to_string(k);
            }
            std::string name = base;
            for (int tail = k; used.count(name) != 0; ++tail) {
                std::string number = std::to_string(tail);
                name = base.substr(0, kNameWidth - 1 - number.size());
                name.push_back('~');
                name += number;
            }
            used.insert(name);
            names_[static_cast<std::size_t>(k)] = name;
        }
    }

    void entry(std::string_view column, std::string_view row, float value) {
        beginLine("    ");
        text_.append(column);
        text_.append(kBody);
        place(kNameColumn, row);
        placeValue(value);
        endLine();
    }

    void marker(const char* word) {
        beginBodyLine("    MARKER");
        place(kNameColumn, "'MARKER'");
        place(40, word);
        endLine();
    }

    void writeColumn(int k) {
        const ModelStore& s = rec_.store;
        const std::string& name = varName(k);
        float c = s.objCoef(k);
        // The file describes a minimisation: a maximised objective is written negated.
        float written = static_cast<float>(-rec_.objSense) * c;
        int first = s.colStart(k) + 1;
        int last = s.colStart(k + 1);
        // A column with no entry at all still needs one line, or it would vanish.
        if (c != 0.0f || last < first) entry(name, "OBJECTIV", written);
        for (int q = first; q <= last; ++q)
            entry(name, rowName(s.packedRow(q)), s.packedValue(q));
    }

    void bound(const char* type, int k, float value) {
        beginLine(" ");
        text_.append(type);
        text_.append(" BOUNDS");
        text_.append(kBody);
        place(kNameColumn, varName(k));
        placeValue(value);
        endLine();
    }

    void writeBounds(int k) {
        const ModelStore& s = rec_.store;
        float lower = s.varLower(k);
        float upper = s.varUpper(k);
        const VarKind kind = rec_.variant().hasVarKinds ? varKindOf(s, k) : VarKind::Continuous;
        if (kind == VarKind::Binary) {
            bound("BV", k, 0.0f);
            if (lower <= -1e30f)
                bound("MI", k, 0.0f);
            else if (lower != 0.0f)
                bound("LO", k, lower);
            if (upper != 1.0f && upper <= 1e20f) bound("UP", k, upper);
            return;
        }
        if (lower <= -1e30f)
            bound("MI", k, 0.0f);
        else if (lower != 0.0f)
            bound("LO", k, lower);
        if (upper <= 1e20f)
            bound("UP", k, upper);
        else if (kind == VarKind::Integer)
            bound("PL", k, 0.0f);  // other readers may take an unbounded integer as binary
    }

    const HostRecord& rec_;
    std::ostream& out_;
    std::vector<std::string> names_;  // by variable number; [0] unused
    std::string text_;
    std::size_t lineStart_ = 0;
    char rowName_[16] = {};
};

}  // namespace

std::string mpsNumberText(float value) {
    char buf[kTextRoom];
    return std::string(buf, mpsNumberChars(value, buf));
}

void writeMpsFile(const HostRecord& rec, std::ostream& out) {
    requireWritable(rec);
    MpsWriter(rec, out).write();
}

}  // namespace oredit
