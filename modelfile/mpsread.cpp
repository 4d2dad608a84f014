// The MPS reader: a counting pass sizes the store, a second pass fills it. Both passes run
// the same section walk, so they agree on every count for an unchanged file.
#include <cfloat>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/errors.h"
#include "host/text.h"
#include "modelfile/mps.h"

namespace oredit {

namespace {

constexpr int kLocation = 870;  // 870..879: the MPS reader
constexpr float kNoBound = 1e30f;

// The fixed fields, by 1-based column: type, name, row name, value, second row, second value.
struct FieldSpan {
    std::size_t first;
    std::size_t last;
};
constexpr FieldSpan kField[7] = {{0, 0}, {2, 3}, {5, 12}, {15, 22}, {25, 36}, {40, 47}, {50, 61}};

// The raw text of field k; empty when the line ends before it.
std::string_view rawField(std::string_view line, int k) {
    const FieldSpan& f = kField[k];
    if (line.size() < f.first) return {};
    std::size_t len = f.last - f.first + 1;
    return line.substr(f.first - 1, len);
}

std::string nameField(std::string_view line, int k) {
    return normalizeCommandText(rawField(line, k));
}

float valueField(std::string_view line, int k) {
    std::string_view t = rawField(line, k);
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    double v = readLeadingNumber(t);
    // Values beyond single precision are held at its largest magnitude.
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

bool startsWith(std::string_view line, std::string_view word) {
    return line.substr(0, word.size()) == word;
}

enum class Header { None, Columns, Rhs, Ranges, Bounds, Endata };

// Section lines stand in column 1; data lines begin with a blank.
Header headerOf(std::string_view line) {
    if (startsWith(line, "COLUMNS")) return Header::Columns;
    if (startsWith(line, "RHS")) return Header::Rhs;
    if (startsWith(line, "RANGES")) return Header::Ranges;
    if (startsWith(line, "BOUNDS")) return Header::Bounds;
    if (startsWith(line, "ENDATA")) return Header::Endata;
    return Header::None;
}

class MpsReader {
  public:
    MpsReader(std::istream& in, HostRecord& rec) : in_(in), rec_(rec) {}

    MpsReadReport read() {
        if (!rec_.variant().hasMps)
            raiseError(err::invalidArgument, kLocation, "this editor has no MPS reader");
        walk(false);
        checkLimits();
        in_.clear();
        in_.seekg(0);
        if (!in_) raiseError(err::readPastEnd, kLocation + 1, "MPS file cannot be read again");
        rec_.numVars = n_;
        rec_.numCons = m_;
        rec_.objSense = -1;
        // The bounds flag is only ever set: one left by the model held before stays.
        rec_.sizeModelStore(0);
        walk(true);
        return report_;
    }

  private:
    // Reads the next line that is neither blank nor a comment; false at the end of the file.
    bool nextLine() {
        while (std::getline(in_, line_)) {
            if (!line_.empty() && line_.back() == '\r') line_.pop_back();
            if (!line_.empty() && line_[0] == '*') continue;
            if (line_.find_first_not_of(" \t") == std::string::npos) continue;
            return true;
        }
        return false;
    }

    void requireLine(const char* waitingFor) {
        if (!nextLine())
            raiseError(err::readPastEnd, kLocation + 2,
                       std::string("MPS file ends before ") + waitingFor);
    }

    void walk(bool fill) {
        fill_ = fill;
        n_ = 0;
        m_ = 0;
        entries_ = 0;
        hasObjective_ = false;
        objName_.clear();
        rowIndex_.clear();
        colIndex_.clear();
        report_ = {};

        requireLine("ROWS");
        if (!startsWith(line_, "ROWS")) {
            if (fill_) rec_.problemName = problemNameOf(line_);
            requireLine("ROWS");  // the ROWS line, taken as it stands
        } else if (fill_) {
            rec_.problemName.clear();
        }
        readRows();
        readColumns();
        Header h = readRhs();
        if (h == Header::Ranges) h = readRanges();
        if (h == Header::Bounds) readBounds();
    }

    static std::string problemNameOf(const std::string& line) {
        // The name stands from column 15; a NAME line with text nearer to the word is
        // taken from its first non-blank character.
        std::string_view t(line);
        t.remove_prefix(t.size() < 4 ? t.size() : 4);
        std::size_t firstText = t.find_first_not_of(' ');
        if (firstText == std::string_view::npos) return {};
        if (firstText >= 10) return std::string(t.substr(10));
        return std::string(t.substr(firstText));
    }

    void readRows() {
        for (;;) {
            requireLine("COLUMNS");
            Header h = headerOf(line_);
            if (h == Header::Columns) return;
            if (h != Header::None)
                raiseError(err::readPastEnd, kLocation + 3, "MPS file has no COLUMNS section");
            std::string type = nameField(line_, 1);
            std::string name = nameField(line_, 2);
            if (type == "N") {
                objName_ = name;
                hasObjective_ = true;
                continue;
            }
            ++m_;
            rowIndex_.emplace(name, m_);
            if (fill_) {
                if (m_ > rec_.numCons)
                    raiseError(err::readPastEnd, kLocation + 5, "MPS file changed while read");
                // Constraint names stand behind the n variable names counted by pass 1.
                rec_.store.varName(rec_.numVars + m_) = name;
                rec_.store.conType(m_) = type == "L" ? 1 : type == "G" ? -1 : 2;
            }
        }
    }

    void readColumns() {
        int finalN = fill_ ? rec_.numVars : 0;
        std::string previous;
        int current = 0;
        bool integerBlock = false;
        for (;;) {
            requireLine("RHS");
            Header h = headerOf(line_);
            if (h == Header::Rhs) return;
            if (h != Header::None)
                raiseError(err::readPastEnd, kLocation + 4, "MPS file has no RHS section");
            std::string column = nameField(line_, 2);
            std::string row = nameField(line_, 3);
            if (row == "'MARKER'" || row == "MARKER") {
                std::string rest = normalizeCommandText(
                    std::string_view(line_).substr(line_.size() < 22 ? line_.size() : 22));
                if (rest.find("INTORG") != std::string::npos) integerBlock = true;
                if (rest.find("INTEND") != std::string::npos) integerBlock = false;
                continue;
            }
            if (column != previous) {
                previous = column;
                ++n_;
                current = n_;
                colIndex_.emplace(column, current);
                if (fill_) {
                    if (current > finalN)
                        raiseError(err::readPastEnd, kLocation + 5, "MPS file changed while read");
                    rec_.store.varName(current) = column;
                    if (integerBlock) {
                        rec_.store.varKind(current) = 1;
                        rec_.setBoundsFlag(1);
                    }
                }
            }
            if (current == 0) continue;  // entries before any column name
            takeEntry(row, valueField(line_, 4), current);
            if (!rawField(line_, 5).empty()) {
                std::string second = nameField(line_, 5);
                if (!second.empty()) takeEntry(second, valueField(line_, 6), current);
            }
        }
    }

    void takeEntry(const std::string& row, float value, int column) {
        if (hasObjective_ && row == objName_) {
            if (fill_) rec_.store.objCoef(column) = value;
            return;
        }
        auto it = rowIndex_.find(row);
        if (it == rowIndex_.end()) return;  // an unknown row or a further "N" row
        if (value != 0.0f) ++entries_;
        if (fill_) rec_.setCoefficient(it->second, column, value);
    }

    Header readRhs() {
        for (;;) {
            requireLine("ENDATA");
            Header h = headerOf(line_);
            if (h == Header::Ranges || h == Header::Bounds || h == Header::Endata) return h;
            takeRhs(nameField(line_, 3), valueField(line_, 4));
            if (!rawField(line_, 5).empty()) {
                std::string second = nameField(line_, 5);
                if (!second.empty()) takeRhs(second, valueField(line_, 6));
            }
        }
    }

    void takeRhs(const std::string& row, float value) {
        if (hasObjective_ && row == objName_) {
            ++report_.passedOver;  // an objective constant has no place in the store
            return;
        }
        auto it = rowIndex_.find(row);
        if (it != rowIndex_.end() && fill_) rec_.store.conRhs(it->second) = value;
    }

    Header readRanges() {
        for (;;) {
            requireLine("ENDATA");
            Header h = headerOf(line_);
            if (h == Header::Bounds || h == Header::Endata) return h;
            ++report_.passedOver;
            if (!nameField(line_, 5).empty()) ++report_.passedOver;
        }
    }

    void readBounds() {
        for (;;) {
            requireLine("ENDATA");
            if (headerOf(line_) == Header::Endata) return;
            std::string type = nameField(line_, 1);
            auto it = colIndex_.find(nameField(line_, 3));
            if (it == colIndex_.end()) continue;
            if (!fill_) continue;
            takeBound(type, it->second, valueField(line_, 4));
        }
    }

    void takeBound(const std::string& type, int k, float value) {
        ModelStore& s = rec_.store;
        rec_.setBoundsFlag(1);
        if (type == "UP") {
            s.varUpper(k) = value;
        } else if (type == "FX") {
            s.varLower(k) = value;
            s.varUpper(k) = value;
        } else if (type == "FR") {
            s.varLower(k) = -kNoBound;
            s.varUpper(k) = kNoBound;
        } else if (type == "MI") {
            s.varLower(k) = -kNoBound;
        } else if (type == "PL") {
            s.varUpper(k) = kNoBound;
        } else if (type == "BV") {
            s.varKind(k) = 2;
            s.varLower(k) = 0.0f;
            s.varUpper(k) = 1.0f;
        } else if (type == "LI") {
            s.varKind(k) = 1;
            s.varLower(k) = value;
        } else if (type == "UI") {
            s.varKind(k) = 1;
            s.varUpper(k) = value;
        } else if (type == "SC") {
            s.varUpper(k) = value;  // the bound is kept; semi-continuity is not
            ++report_.passedOver;
        } else {
            s.varLower(k) = value;  // "LO", and any type the reader does not know
        }
    }

    void checkLimits() const {
        int table = rec_.variant().nameTableSize;
        if (n_ + m_ > table)
            raiseError(err::outOfMemory, kLocation + 6,
                       "MPS file has " + std::to_string(n_) + " columns and " + std::to_string(m_) +
                           " rows; the name table holds " + std::to_string(table) + " names");
        if (entries_ > kMaxCount)
            raiseError(err::outOfMemory, kLocation + 7,
                       "MPS file has " + std::to_string(entries_) +
                           " coefficients; the store holds " + std::to_string(kMaxCount));
    }

    std::istream& in_;
    HostRecord& rec_;
    MpsReadReport report_;
    std::string line_;
    bool fill_ = false;
    int n_ = 0;
    int m_ = 0;
    long entries_ = 0;
    bool hasObjective_ = false;
    std::string objName_;
    std::unordered_map<std::string, int> rowIndex_;  // name -> first constraint of that name
    std::unordered_map<std::string, int> colIndex_;  // name -> first variable of that name
};

}  // namespace

MpsReadReport readMpsFile(std::istream& in, HostRecord& rec) {
    return MpsReader(in, rec).read();
}

}  // namespace oredit
