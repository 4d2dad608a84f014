// The MPS writer: generated row names, one pair per entry line, lines padded to their
// fixed length with a 40-blank body, CR LF line ends; a quadratic part in QUADOBJ.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "host/errors.h"
#include "host/objective.h"
#include "host/rownodes.h"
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

using PutText = std::function<void(std::string_view)>;

// True when normalising leaves the first eight characters of `name` as they are: it
// drops blanks and some "=" and raises letters, each character on its own, so a name none
// of whose first eight characters is one of those begins its normalised text, and is not
// normalised (bench/README.md).
constexpr auto kChangedByNormalising = [] {
    std::array<bool, 256> changed{};
    changed[' '] = changed['='] = true;
    for (int c = 'a'; c <= 'z'; ++c)
        changed[static_cast<std::size_t>(c)] = true;
    return changed;
}();
bool keepsItsField(std::string_view name) {
    const std::size_t kept = std::min(name.size(), kNameWidth);
    for (std::size_t i = 0; i < kept; ++i)
        if (kChangedByNormalising[static_cast<unsigned char>(name[i])]) return false;
    return true;
}

// The place of element `first` when the array holds elements first..last, so that they
// are reached through it without a check each; null otherwise (none held, or an index out
// of range), and the caller then takes the array's own checked way, which is dearer per
// entry (bench/README.md).
template <class T>
const T* heldFrom(const Array1<T>& a, int first, int last) {
    const std::span<const T> held = a.held();
    if (first < 1 || static_cast<std::size_t>(last) > held.size()) return nullptr;
    return held.data() + (first - 1);
}

class MpsWriter {
  public:
    MpsWriter(const HostRecord& rec, const PutText& put) : rec_(rec), put_(put) {
        if (!rec.variant().hasPacking) copyColumns();
    }

    void write() {
        const ModelStore& s = rec_.store;
        int n = rec_.numVars;
        int m = rec_.numCons;
        chooseNames();
        text_ = std::make_unique<char[]>(kChunk + kSlack);
        at_ = text_.get();
        put("NAME          " + normaliseCommandText(rec_.problemName));
        put("ROWS");
        put("  N OBJECTIV");
        writeRows();
        put("COLUMNS");
        bool integerBlock = false;
        for (int k = 1; k <= n; ++k) {
            bool integer = effectiveKindOf(rec_, k) == VarKind::Integer;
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
        if (quadraticOrder(rec_) > 0) writeQuadratic();
        put("ENDATA");
        flushText();
    }

  private:
    // Lines are built in one buffer that goes to `put` a chunk at a time: the same memory
    // serves the whole file. A line starts before the chunk's end, and a field line may
    // write past its own end (its value text's room, the blanks after it), which the slack
    // after the chunk holds.
    static constexpr std::size_t kChunk = 64 * 1024;
    static constexpr std::size_t kSlack = 256;
    static constexpr std::size_t kLeadRoom = 32;  // a lead's copy: through column 32
    static constexpr std::size_t kBlankRun = 32;  // the blanks after a value
    // The longest field line is 52 characters (a column name of 8): the blanks after a
    // value of one character reach past it and its line end. From its start a field line
    // writes at most the value text's room from column 25, or the blanks after a value of
    // at most 12 characters: the slack holds either.
    static constexpr std::size_t kLongestFieldLine = 4 + kNameWidth + kBodyLength;
    static_assert(kValueColumn + kBlankRun >= kLongestFieldLine + 2);
    static_assert(kValueColumn - 1 + kNumberTextRoom <= kSlack);
    static_assert(kValueColumn - 1 + 12 + kBlankRun <= kSlack);
    // Copied rather than set: a short fixed-size copy is a few moves.
    static constexpr char kBlanks[kBlankRun + 1] = "                                ";

    void flushText() {
        if (at_ == text_.get()) return;  // no empty pieces
        put_({text_.get(), static_cast<std::size_t>(at_ - text_.get())});
        at_ = text_.get();
    }
    void put(std::string_view line) {
        const std::size_t room = kChunk + kSlack - static_cast<std::size_t>(at_ - text_.get());
        if (line.size() + 2 > room) flushText();
        if (line.size() + 2 > kChunk + kSlack) {
            put_(line);
            put_("\r\n");
            return;
        }
        std::memcpy(at_, line.data(), line.size());
        std::memcpy(at_ + line.size(), "\r\n", 2);
        at_ += line.size() + 2;
        if (at_ >= text_.get() + kChunk) flushText();
    }

    // What a field line holds before column 15, blank-padded through column 32, and the
    // length of the line: the lead and a 40-blank body.
    struct Lead {
        std::array<char, kLeadRoom> text;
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
    // The lead of column k's lines: its name field after four blanks.
    Lead columnLead(int k) const {
        Lead lead;
        lead.text.fill(' ');
        std::memcpy(lead.text.data() + 4, names_[static_cast<std::size_t>(k)].data(), kNameWidth);
        lead.lineLength = 4 + nameLengths_[static_cast<std::size_t>(k)] + kBodyLength;
        return lead;
    }
    static NameField nameFieldOf(std::string_view name) {
        NameField f;
        f.fill(' ');
        std::memcpy(f.data(), name.data(), name.size());
        return f;
    }

    // A field line at `at`: the lead, the name at column 15, the value at column 25, the
    // rest blank, CR LF; gives the end of the line. The lead (at most 14 characters), name
    // (8) and value (at most 12) never overlap, and the line is longer than the value's
    // end. The value text is written in place, and what its room holds past the text is
    // blanked or lies past the line end, where the next line or the chunk's end comes.
    static char* fieldLineAt(char* at, const char* lead, std::size_t length, const char* name,
                             float value) {
        std::memcpy(at, lead, kLeadRoom);
        std::memcpy(at + kNameColumn - 1, name, kNameWidth);
        const std::size_t n = mpsNumberChars(value, at + kValueColumn - 1);
        std::memcpy(at + kValueColumn - 1 + n, kBlanks, kBlankRun);
        std::memcpy(at + length, "\r\n", 2);
        return at + length + 2;
    }
    void fieldLine(const Lead& lead, const char* name, float value) {
        at_ = fieldLineAt(at_, lead.text.data(), lead.lineLength, name, value);
        if (at_ >= text_.get() + kChunk) flushText();
    }

    // "C" and the constraint number, in a buffer of the writer's own.
    std::string_view rowName(int i) {
        rowName_[0] = 'C';
        char* end = std::to_chars(rowName_ + 1, rowName_ + sizeof rowName_, i).ptr;
        return {rowName_, static_cast<std::size_t>(end - rowName_)};
    }

    // The ROWS lines, and each row's name field for the lines that name it.
    void writeRows() {
        const ModelStore& s = rec_.store;
        rowNames_.resize(static_cast<std::size_t>(rec_.numCons) + 1);
        for (int i = 1; i <= rec_.numCons; ++i) {
            const Relation r = relationOf(s, i);
            const std::string_view name = rowName(i);
            NameField& field = rowNames_[static_cast<std::size_t>(i)];
            field = nameFieldOf(name);
            std::memcpy(at_,
                        r == Relation::Less      ? "  L "
                        : r == Relation::Greater ? "  G "
                                                 : "  E ",
                        4);
            std::memcpy(at_ + 4, field.data(), kNameWidth);
            std::memcpy(at_ + 4 + name.size(), "\r\n", 2);
            at_ += 4 + name.size() + 2;
            if (at_ >= text_.get() + kChunk) flushText();
        }
    }

    std::string_view varName(int k) const {
        const std::size_t at = static_cast<std::size_t>(k);
        return {names_[at].data(), nameLengths_[at]};
    }
    void setVarName(int k, std::string_view name) {
        const std::size_t at = static_cast<std::size_t>(k);
        names_[at] = nameFieldOf(name);
        nameLengths_[at] = static_cast<std::uint8_t>(name.size());
    }

    // The names as written: cut to the field, and unique. A column whose written name
    // repeats the one before merges into it when read back, and a bound line finds only
    // the first column of its name; so an empty name becomes X and its number, and a repeated
    // one gets a numbered tail. While no two names meet once cut, each is its cut name, and
    // the names are not looked up one by one: sorted keys find a meeting (bench/README.md).
    void chooseNames() {
        const int n = rec_.numVars;
        names_.assign(static_cast<std::size_t>(n) + 1, NameField{});
        nameLengths_.assign(static_cast<std::size_t>(n) + 1, 0);
        // A field holds no blank, so the blank-padded field tells its name.
        std::vector<std::uint64_t> keys(static_cast<std::size_t>(n));
        for (int k = 1; k <= n; ++k) {
            const std::string& name = rec_.store.varName(k);
            if (keepsItsField(name)) {
                setVarName(k, std::string_view(name).substr(0, kNameWidth));
            } else {
                const std::string normal = normaliseCommandText(name);
                setVarName(k, std::string_view(normal).substr(0, kNameWidth));
            }
            if (nameLengths_[static_cast<std::size_t>(k)] == 0)
                setVarName(k, "X" + std::to_string(k));
            std::memcpy(&keys[static_cast<std::size_t>(k) - 1],
                        names_[static_cast<std::size_t>(k)].data(), kNameWidth);
        }
        std::sort(keys.begin(), keys.end());
        if (std::adjacent_find(keys.begin(), keys.end()) == keys.end()) return;
        std::unordered_set<std::string> used;
        for (int k = 1; k <= n; ++k) {
            const std::string base(varName(k));
            std::string name = base;
            for (int tail = k; used.count(name) != 0; ++tail) {
                std::string number = std::to_string(tail);
                name = base.substr(0, kNameWidth - 1 - number.size());
                name.push_back('~');
                name += number;
            }
            used.insert(name);
            setVarName(k, name);
        }
    }

    void marker(const char* word) {
        char line[kLongestFieldLine];
        std::memset(line, ' ', sizeof line);
        std::memcpy(line, "    MARKER", 10);
        std::memcpy(line + kNameColumn - 1, "'MARKER'", 8);
        std::memcpy(line + 39, word, 8);
        put({line, 10 + kBodyLength});
    }

    // -1 for a maximised objective, 1 for any other sense code: every other code minimises,
    // as the solver and the listing take it.
    float fileSign() const { return objectiveSense(rec_, 1) == 1 ? -1.0f : 1.0f; }

    void writeColumn(int k) {
        const ModelStore& s = rec_.store;
        const Lead lead = columnLead(k);
        float c = s.objCoef(k);
        // The file describes a minimisation: a maximised objective is written negated.
        float written = fileSign() * c;
        const bool copied = !columnStart_.empty();
        int first = copied ? columnStart_[static_cast<std::size_t>(k) - 1] + 1 : s.colStart(k) + 1;
        int last = copied ? columnStart_[static_cast<std::size_t>(k)] : s.colStart(k + 1);
        // A column with no entry at all still needs one line, or it would vanish.
        if (c != 0.0f || last < first) fieldLine(lead, "OBJECTIV", written);
        if (last < first) return;
        const int* rows =
            copied ? columnRows_.data() + (first - 1) : heldFrom(s.packedRow, first, last);
        const float* values =
            copied ? columnValues_.data() + (first - 1) : heldFrom(s.packedValue, first, last);
        const auto count = static_cast<std::size_t>(last - first) + 1;
        if (rows != nullptr && values != nullptr)
            entryLines(
                k, lead, count, [rows](std::size_t i) { return rows[i]; },
                [values](std::size_t i) { return values[i]; });
        else
            entryLines(
                k, lead, count,
                [&s, first](std::size_t i) { return s.packedRow(first + static_cast<int>(i)); },
                [&s, first](std::size_t i) { return s.packedValue(first + static_cast<int>(i)); });
    }

    // The entry lines of column k, `count` packed places from its first, each row and value
    // taken by the given functions of the place's offset. Kept out of line: inlined into the whole
    // writer, its loop's values did not stay in registers.
    template <class RowOf, class ValueOf>
    [[gnu::noinline]] void entryLines(int k, const Lead& lead, std::size_t count, RowOf rowOf,
                                      ValueOf valueOf) {
        // Copies of what every line takes, so that the value text's call leaves them be.
        const Lead leadCopy = lead;
        const std::size_t length = lead.lineLength;
        const NameField* const rowNames = rowNames_.data();
        const auto m = static_cast<unsigned>(rec_.numCons);
        char* const chunkEnd = text_.get() + kChunk;
        char* at = at_;
        for (std::size_t q = 0; q != count; ++q) {
            const int row = rowOf(q);
            if (static_cast<unsigned>(row) - 1 < m) {
                at =
                    fieldLineAt(at, leadCopy.text.data(), length, rowNames[row].data(), valueOf(q));
            } else {
                at_ = at;
                looseLine(varName(k), rowName(row), valueOf(q));
                at = at_;
            }
            if (at >= chunkEnd) {
                at_ = at;
                flushText();
                at = at_;
            }
        }
        at_ = at;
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

    void bound(const Lead& type, int k, float value) {
        fieldLine(type, names_[static_cast<std::size_t>(k)].data(), value);
    }

    void writeBounds(int k) {
        const ModelStore& s = rec_.store;
        float lower = s.varLower(k);
        float upper = s.varUpper(k);
        const VarKind kind = effectiveKindOf(rec_, k);
        if (kind == VarKind::Binary) {
            bound(bv_, k, 0.0f);
            if (lower <= -1e30f)
                bound(mi_, k, 0.0f);
            else if (lower != 0.0f)
                bound(lo_, k, lower);
            if (upper != 1.0f && upper <= 1e20f) bound(up_, k, upper);
            return;
        }
        if (lower <= -1e30f)
            bound(mi_, k, 0.0f);
        else if (lower != 0.0f)
            bound(lo_, k, lower);
        if (upper <= 1e20f)
            bound(up_, k, upper);
        else if (kind == VarKind::Integer)
            bound(pl_, k, 0.0f);  // other readers may take an unbounded integer as binary
    }

    // The columns of a store that keeps no packed copy (muskal), from its row lists: the
    // entries of column k at columnStart_[k - 1] .. columnStart_[k] - 1, rows ascending.
    void copyColumns() {
        const ModelStore& s = rec_.store;
        const int n = rec_.numVars, m = rec_.numCons;
        columnStart_.assign(static_cast<std::size_t>(n) + 1, 0);
        forEachKeptCoefficient(
            s, m, n, [this](int, int j, float) { ++columnStart_[static_cast<std::size_t>(j)]; });
        for (int j = 1; j <= n; ++j)
            columnStart_[static_cast<std::size_t>(j)] +=
                columnStart_[static_cast<std::size_t>(j) - 1];
        columnRows_.resize(static_cast<std::size_t>(columnStart_.back()));
        columnValues_.resize(columnRows_.size());
        std::vector<int> at(columnStart_.begin(), columnStart_.end() - 1);
        forEachKeptCoefficient(s, m, n, [&](int i, int j, float v) {
            const auto place = static_cast<std::size_t>(at[static_cast<std::size_t>(j) - 1]++);
            columnRows_[place] = i;
            columnValues_[place] = v;
        });
    }

    // The quadratic part, sum of q(i, j) x(i) x(j) over ordered pairs, as 0.5 x'Hx: H(j, j)
    // = 2 q(j, j), H(i, j) = q(i, j) + q(j, i), each pair once, column by column below the
    // diagonal and on it; negated with the objective of a maximised model.
    void writeQuadratic() {
        const ModelStore& s = rec_.store;
        const int n = quadraticOrder(rec_);
        const double sign = fileSign();
        bool section = false;  // written before the first entry: none without one
        for (int j = 1; j <= n; ++j) {
            const Lead lead = columnLead(j);
            for (int i = j; i <= n; ++i) {
                const double h = i == j ? 2.0 * s.quadCoef(j, j)
                                        : static_cast<double>(s.quadCoef(i, j)) + s.quadCoef(j, i);
                if (h == 0) continue;
                if (!section) put("QUADOBJ");
                section = true;
                bound(lead, i, static_cast<float>(sign * h));
            }
        }
    }

    const HostRecord& rec_;
    const PutText& put_;
    std::vector<int> columnStart_;  // the column copy of a store without one
    std::vector<int> columnRows_;
    std::vector<float> columnValues_;
    std::vector<NameField> names_;           // by variable number; [0] unused
    std::vector<std::uint8_t> nameLengths_;  // their lengths
    std::vector<NameField> rowNames_;        // by constraint number; [0] unused
    std::unique_ptr<char[]> text_;
    char* at_ = nullptr;  // where the next line goes
    char rowName_[16] = {};
    const Lead bv_ = leadOf(" ", "BV BOUNDS"), mi_ = leadOf(" ", "MI BOUNDS"),
               lo_ = leadOf(" ", "LO BOUNDS"), up_ = leadOf(" ", "UP BOUNDS"),
               pl_ = leadOf(" ", "PL BOUNDS");
};

}  // namespace

std::string mpsNumberText(float value) {
    char buf[kNumberTextRoom];
    return std::string(buf, mpsNumberChars(value, buf));
}

void writeMpsFile(const HostRecord& rec, const std::function<void(std::string_view)>& put) {
    requireMpsForm(rec);
    requireWritable(rec);
    // H, the quadratic part doubled, must be singles too.
    const int n = quadraticOrder(rec);
    for (int j = 1; j <= n; ++j)
        for (int i = j; i <= n; ++i)
            if (!roundsToFiniteSingle(static_cast<double>(rec.store.quadCoef(i, j)) +
                                      rec.store.quadCoef(j, i)))
                raiseError(err::overflow, loc::mpsValueNotFinite,
                           "a quadratic coefficient is beyond single precision when doubled");
    MpsWriter(rec, put).write();
}

void writeMpsFile(const HostRecord& rec, std::ostream& out) {
    writeMpsFile(rec, [&out](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    out.flush();
    if (!out) raiseError(err::diskFull, loc::mpsWrite, "MPS file could not be written");
}

}  // namespace oredit
