// The MPS writer: generated row names, one pair per entry line, lines padded to their
// fixed length with a 40-blank body, CR LF line ends.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
#include "modelfile/numbertext.h"

namespace oredit {

namespace {

constexpr std::size_t kValueColumn = 25;
constexpr std::size_t kNameColumn = 15;
constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kBodyLength = 40;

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
        chooseRowNames();
        text_ = std::make_unique<char[]>(kChunk + kSlack);
        put("NAME          " + normaliseCommandText(rec_.problemName));
        put("ROWS");
        put("  N OBJECTIV");
        for (int i = 1; i <= m; ++i) {
            const Relation r = relationOf(s, i);
            char line[24];
            std::memcpy(line,
                        r == Relation::Less      ? "  L "
                        : r == Relation::Greater ? "  G "
                                                 : "  E ",
                        4);
            const std::string_view name = rowName(i);
            std::memcpy(line + 4, name.data(), name.size());
            put({line, 4 + name.size()});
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
        const Lead rhs = leadOf("    ", "RHS");
        for (int i = 1; i <= m; ++i)
            fieldLine(rhs, rowNames_[static_cast<std::size_t>(i)].data(), s.conRhs(i));
        put("BOUNDS");
        for (int k = 1; k <= n; ++k)
            writeBounds(k);
        put("ENDATA");
        flushText();
        out_.flush();
        if (!out_) raiseError(err::diskFull, loc::mpsWrite, "MPS file could not be written");
    }

  private:
    // Lines are built in one buffer that goes to the stream a chunk at a time: the same
    // memory serves the whole file. A field line is written with fixed-size copies that
    // may pass its end by up to 64 characters, which the slack after the chunk holds.
    static constexpr std::size_t kChunk = 64 * 1024;
    static constexpr std::size_t kSlack = 256;
    static constexpr std::size_t kLineRoom = 64;  // a field line with what its copies pass
    // Copied rather than set: a short fixed-size copy is a few moves.
    static constexpr char kBlanks[kLineRoom + 1] =
        "                                                                ";
    void flushText() {
        out_.write(text_.get(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }
    void endLine(std::size_t length) {
        text_[used_ + length] = '\r';
        text_[used_ + length + 1] = '\n';
        used_ += length + 2;
        if (used_ >= kChunk) flushText();
    }
    void put(std::string_view line) {
        if (used_ + line.size() + 2 > kChunk + kSlack) flushText();
        if (line.size() + 2 > kChunk + kSlack) {
            out_.write(line.data(), static_cast<std::streamsize>(line.size()));
            out_.write("\r\n", 2);
            return;
        }
        std::memcpy(text_.get() + used_, line.data(), line.size());
        endLine(line.size());
    }

    // What a field line holds before column 15, blank-padded to 16 characters, and the
    // length of the line: the lead and a 40-blank body.
    struct Lead {
        std::array<char, 16> text;
        std::size_t lineLength;
    };
    static Lead leadOf(std::string_view head, std::string_view tail) {
        Lead lead;
        lead.text.fill(' ');
        std::memcpy(lead.text.data(), head.data(), head.size());
        std::memcpy(lead.text.data() + head.size(), tail.data(), tail.size());
        lead.lineLength = head.size() + tail.size() + kBodyLength;
        return lead;
    }
    using NameField = std::array<char, kNameWidth>;  // blank-padded
    static NameField nameFieldOf(std::string_view name) {
        NameField f;
        f.fill(' ');
        std::memcpy(f.data(), name.data(), name.size());
        return f;
    }

    // A field line: the lead, the name at column 15, the value at column 25, the rest
    // blank, CR LF. The lead (at most 14 characters), name (8) and value (12) never
    // overlap, and the line is longer than the value's end.
    void fieldLine(const Lead& lead, const char* name, float value) {
        char number[kNumberTextRoom];
        const std::size_t n = mpsNumberChars(value, number);
        char* line = text_.get() + used_;
        std::memcpy(line, kBlanks, kLineRoom);
        std::memcpy(line, lead.text.data(), 16);
        std::memcpy(line + kNameColumn - 1, name, kNameWidth);
        std::memcpy(line + kValueColumn - 1, number, 16);
        std::memcpy(line + kValueColumn - 1 + n, kBlanks, 16);
        endLine(lead.lineLength);
    }

    // "C" and the constraint number, in a buffer of the writer's own.
    std::string_view rowName(int i) {
        rowName_[0] = 'C';
        char* end = std::to_chars(rowName_ + 1, rowName_ + sizeof rowName_, i).ptr;
        return {rowName_, static_cast<std::size_t>(end - rowName_)};
    }

    const std::string& varName(int k) const { return names_[static_cast<std::size_t>(k)]; }

    void chooseRowNames() {
        rowNames_.resize(static_cast<std::size_t>(rec_.numCons) + 1);
        for (int i = 1; i <= rec_.numCons; ++i)
            rowNames_[static_cast<std::size_t>(i)] = nameFieldOf(rowName(i));
    }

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

    void marker(const char* word) {
        char line[kLineRoom];
        std::memset(line, ' ', sizeof line);
        std::memcpy(line, "    MARKER", 10);
        std::memcpy(line + kNameColumn - 1, "'MARKER'", 8);
        std::memcpy(line + 39, word, 8);
        put({line, 10 + kBodyLength});
    }

    void writeColumn(int k) {
        const ModelStore& s = rec_.store;
        const std::string& name = varName(k);
        const Lead lead = leadOf("    ", name);
        float c = s.objCoef(k);
        // The file describes a minimisation: a maximised objective is written negated.
        float written = static_cast<float>(-rec_.objSense) * c;
        int first = s.colStart(k) + 1;
        int last = s.colStart(k + 1);
        // A column with no entry at all still needs one line, or it would vanish.
        if (c != 0.0f || last < first) fieldLine(lead, "OBJECTIV", written);
        for (int q = first; q <= last; ++q) {
            const int row = s.packedRow(q);
            if (row >= 1 && row <= rec_.numCons)
                fieldLine(lead, rowNames_[static_cast<std::size_t>(row)].data(), s.packedValue(q));
            else
                looseLine(name, rowName(row), s.packedValue(q));
        }
    }

    // An entry whose row is no constraint of the model (a store packed from rows that
    // changed since): its name may not fit the field, and the pieces go over the body
    // one after the other at their columns.
    void looseLine(std::string_view column, std::string_view row, float value) {
        char number[kNumberTextRoom];
        const std::size_t n = mpsNumberChars(value, number);
        std::string line = "    ";
        line.append(column);
        line.append(kBodyLength, ' ');
        auto place = [&line](std::size_t column, std::string_view piece) {
            if (line.size() < column - 1 + piece.size())
                line.resize(column - 1 + piece.size(), ' ');
            line.replace(column - 1, piece.size(), piece);
        };
        place(kNameColumn, row);
        place(kValueColumn, {number, n});
        put(line);
    }

    void bound(const char* type, int k, float value) {
        char tail[16];
        const std::size_t typeLength = std::strlen(type);
        std::memcpy(tail, type, typeLength);
        std::memcpy(tail + typeLength, " BOUNDS", 7);
        fieldLine(leadOf(" ", {tail, typeLength + 7}), nameFieldOf(varName(k)).data(), value);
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
    std::vector<std::string> names_;   // by variable number; [0] unused
    std::vector<NameField> rowNames_;  // by constraint number; [0] unused
    std::unique_ptr<char[]> text_;
    std::size_t used_ = 0;
    char rowName_[16] = {};
};

}  // namespace

std::string mpsNumberText(float value) {
    char buf[kNumberTextRoom];
    return std::string(buf, mpsNumberChars(value, buf));
}

void writeMpsFile(const HostRecord& rec, std::ostream& out) {
    requireWritable(rec);
    MpsWriter(rec, out).write();
}

}  // namespace oredit
