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
#include "host/text.h"
#include "modelfile/items.h"
#include "modelfile/modellimits.h"
#include "modelfile/mps.h"

namespace oredit {

namespace {

constexpr int kLocation = 880;  // 880..889: the MPS writer
constexpr std::size_t kValueColumn = 25;
constexpr std::size_t kValueWidth = 12;
constexpr std::size_t kNameColumn = 15;
constexpr std::size_t kNameWidth = 8;
const std::string kBody(40, ' ');

// A value as p significant decimal digits: d[0].d[1..] x 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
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
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    if (p != end) d.exponent = std::atoi(std::string(p + 1, end).c_str());
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) d.digits.assign(1, '0');
    return d;
}

Decimal decimalOf(float value, int precision) {
    char buf[48];
    int len = std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
    return decimalFromScientific(buf, buf + (len > 0 ? len : 0));
}

// The fewest digits that give the value back in a round trip of single precision.
Decimal shortestDecimal(float value) {
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return decimalFromScientific(buf, r.ptr);
}

// "1234", "12.5", ".0025": no exponent, no leading zero before the point.
std::string plainText(const Decimal& d) {
    std::string t = d.negative ? "-" : "";
    int e = d.exponent;
    std::size_t len = d.digits.size();
    if (e >= 0) {
        std::size_t whole = static_cast<std::size_t>(e) + 1;
        if (len <= whole) {
            t += d.digits;
            t.append(whole - len, '0');
        } else {
            t.append(d.digits, 0, whole);
            t += '.';
            t.append(d.digits, whole);
        }
    } else {
        t += '.';
        t.append(static_cast<std::size_t>(-e - 1), '0');
        t += d.digits;
    }
    return t;
}

// "1.5E7", "2E-6": one digit before the point, the exponent without "+" or leading zeros.
std::string exponentText(const Decimal& d) {
    std::string t = d.negative ? "-" : "";
    t += d.digits[0];
    if (d.digits.size() > 1) {
        t += '.';
        t.append(d.digits, 1);
    }
    t += 'E';
    t += std::to_string(d.exponent);
    return t;
}

std::string shorterText(const Decimal& d) {
    std::string plain = plainText(d);
    std::string expo = exponentText(d);
    return plain.size() <= expo.size() ? plain : expo;
}

// Cuts a name to what a field holds, in the form the reader gives it back.
std::string fieldName(const std::string& name) {
    return normalizeCommandText(name).substr(0, kNameWidth);
}

void place(std::string& line, std::size_t column, std::string_view text) {
    if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
    line.replace(column - 1, text.size(), text);
}

class MpsWriter {
  public:
    MpsWriter(const HostRecord& rec, std::ostream& out) : rec_(rec), out_(out) {}

    void write() {
        const ModelStore& s = rec_.store;
        int n = rec_.numVars;
        int m = rec_.numCons;
        chooseNames();
        put("NAME          " + normalizeCommandText(rec_.problemName));
        put("ROWS");
        put("  N OBJECTIV");
        for (int i = 1; i <= m; ++i) {
            int t = s.conType(i);
            put(std::string("  ") + (t == 1 ? "L" : t == -1 ? "G" : "E") + " " + rowName(i));
        }
        put("COLUMNS");
        bool integerBlock = false;
        for (int k = 1; k <= n; ++k) {
            bool integer = rec_.variant().hasVarKinds && s.varKind(k) == 1;
            if (integer != integerBlock) {
                marker(integer ? "'INTORG'" : "'INTEND'");
                integerBlock = integer;
            }
            writeColumn(k);
        }
        if (integerBlock) marker("'INTEND'");
        put("RHS");
        for (int i = 1; i <= m; ++i) {
            std::string line = "    RHS" + kBody;
            place(line, kNameColumn, rowName(i));
            place(line, kValueColumn, mpsNumberText(s.conRhs(i)));
            put(line);
        }
        put("BOUNDS");
        for (int k = 1; k <= n; ++k)
            writeBounds(k);
        put("ENDATA");
        out_.flush();
        if (!out_) raiseError(err::diskFull, kLocation, "MPS file could not be written");
    }

  private:
    void put(const std::string& line) {
        out_.write(line.data(), static_cast<std::streamsize>(line.size()));
        out_.write("\r\n", 2);
    }

    static std::string rowName(int i) {
        std::string name = "C";
        name += std::to_string(i);
        return name;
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

    void entry(const std::string& column, const std::string& row, float value) {
        std::string line = "    " + column + kBody;
        place(line, kNameColumn, row);
        place(line, kValueColumn, mpsNumberText(value));
        put(line);
    }

    void marker(const char* word) {
        std::string line = "    MARKER" + kBody;
        place(line, kNameColumn, "'MARKER'");
        place(line, 40, word);
        put(line);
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
        std::string line = std::string(" ") + type + " BOUNDS" + kBody;
        place(line, kNameColumn, varName(k));
        place(line, kValueColumn, mpsNumberText(value));
        put(line);
    }

    void writeBounds(int k) {
        const ModelStore& s = rec_.store;
        float lower = s.varLower(k);
        float upper = s.varUpper(k);
        int kind = rec_.variant().hasVarKinds ? s.varKind(k) : 0;
        if (kind == 2) {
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
        else if (kind == 1)
            bound("PL", k, 0.0f);  // other readers may take an unbounded integer as binary
    }

    const HostRecord& rec_;
    std::ostream& out_;
    std::vector<std::string> names_;  // by variable number; [0] unused
};

}  // namespace

std::string mpsNumberText(float value) {
    // Every value field holds a number: other readers refuse a blank one.
    if (value == 0.0f) return "0";
    // The writer gives missing bounds their own lines and refuses other values no file holds.
    if (!std::isfinite(value))
        raiseError(err::overflow, kLocation + 1, "an MPS value must be finite");
    // Read back as the MPS reader reads a value field.
    auto readsBack = [value](const std::string& t) {
        std::size_t length = 0;
        return static_cast<float>(leadingNumber(t, length)) == value;
    };
    // The shortest round-trip digits nearly always read back through a double as well;
    // where they do not, more digits are tried.
    std::string t = shorterText(shortestDecimal(value));
    if (!readsBack(t)) {
        for (int p = 1; p <= 9; ++p) {
            t = shorterText(decimalOf(value, p));
            if (readsBack(t)) break;
        }
    }
    if (t.size() <= kValueWidth) return t;
    // No exact text fits the field: the most digits that do are the nearest.
    for (int p = 9; p > 1; --p) {
        std::string nearer = shorterText(decimalOf(value, p));
        if (nearer.size() <= kValueWidth) return nearer;
    }
    return shorterText(decimalOf(value, 1));
}

void writeMpsFile(const HostRecord& rec, std::ostream& out) {
    requireWritable(rec);
    MpsWriter(rec, out).write();
}

}  // namespace oredit
