// The MPS reader. One walk over the text gathers the model as the sections give it (names,
// entries, right-hand sides, bounds); the counts are then checked against the store's
// limits, and only then is the store created for them and filled.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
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

using mps::fieldKey;
using mps::keyOf;
using mps::nameField;
using mps::NameKey;
using mps::NameKeyIndex;
using mps::valueField;

constexpr float kNoBound = 1e30f;

// The key of a fixed word, made when compiling (keyOf itself may run per line).
consteval NameKey word(std::string_view w) {
    return keyOf(w);
}

bool startsWith(std::string_view line, std::string_view word) {
    return line.substr(0, word.size()) == word;
}

enum class Header { None, Columns, Rhs, Ranges, Bounds, Endata };

Header sectionOf(std::string_view line) {
    if (startsWith(line, "COLUMNS")) return Header::Columns;
    if (startsWith(line, "RHS")) return Header::Rhs;
    if (startsWith(line, "RANGES")) return Header::Ranges;
    if (startsWith(line, "BOUNDS")) return Header::Bounds;
    if (startsWith(line, "ENDATA")) return Header::Endata;
    return Header::None;
}

// Section lines stand in column 1; data lines begin with a blank (the words are compared
// only for lines that do not).
inline Header headerOf(std::string_view line) {
    return line.empty() || line[0] == ' ' ? Header::None : sectionOf(line);
}

// The model as the file gives it, numbered as the store will hold it.
struct MpsModel {
    std::string problemName;
    std::vector<std::string> rowNames;  // constraint i at [i - 1]
    std::vector<Relation> rowTypes;
    std::vector<std::string> columnNames;  // variable k at [k - 1]
    std::vector<float> objective;
    std::vector<bool> integer;
    std::vector<float> rhs;
    // The row lists as the store will hold them, built while reading: COLUMNS gives the
    // variables in ascending order, so each entry goes to the end of its row. Node k at
    // [k - 1]; heads and tails per constraint, 0 for none.
    struct Nodes {
        std::vector<float> value;
        std::vector<int> column;
        std::vector<int> next;
        std::vector<int> head;
        std::vector<int> tail;
        bool zeroed = false;  // a place given again with 0: its node is dropped at the end
    } nodes;
    long nonzeros = 0;
    struct Bound {
        NameKey type;
        int column;
        float value;
    };
    std::vector<Bound> bounds;
};

class MpsReader {
  public:
    explicit MpsReader(std::string_view text) : text_(text) {
        const std::size_t entries = text.size() / 40;  // an entry line is about 40 characters
        model_.nodes.value.reserve(entries);
        model_.nodes.column.reserve(entries);
        model_.nodes.next.reserve(entries);
    }

    MpsReadReport read(HostRecord& rec) {
        if (!rec.variant().hasMps)
            raiseError(err::invalidArgument, loc::mpsNotInEditor, "this editor has no MPS reader");
        walk();
        checkLimits(rec);
        fill(rec);
        return report_;
    }

  private:
    // The next line that is neither blank nor a comment; false at the end of the text.
    // Each line is looked at once: its end found with memchr, and the blank test stops at
    // the first character that is not a blank or tab (column 1 on most lines, the name
    // field on data lines).
    bool nextLine() {
        const char* const base = text_.data();
        const std::size_t size = text_.size();
        while (pos_ < size) {
            const char* first = base + pos_;
            const void* nl = std::memchr(first, '\n', size - pos_);
            std::size_t end =
                nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - base) : size;
            std::size_t length = end - pos_;
            pos_ = end + 1;
            if (length != 0 && first[length - 1] == '\r') --length;
            if (length == 0 || first[0] == '*') continue;
            std::size_t c = leadingSpaces(std::string_view(first, length));
            while (c < length && (first[c] == ' ' || first[c] == '\t'))
                ++c;
            if (c == length) continue;
            line_ = std::string_view(first, length);
            return true;
        }
        return false;
    }

    // The failure is raised out of line, so that requireLine inlines into the section loops.
    void requireLine(const char* waitingFor) {
        if (!nextLine()) endsBefore(waitingFor);
    }
    [[noreturn]] static void endsBefore(const char* waitingFor);

    void walk() {
        requireLine("ROWS");
        if (!startsWith(line_, "ROWS")) {
            model_.problemName = problemNameOf(line_);
            requireLine("ROWS");  // the ROWS line, taken as it stands
        }
        readRows();
        readColumns();
        Header h = readRhs();
        if (h == Header::Ranges) h = readRanges();
        if (h == Header::Bounds) readBounds();
    }

    static std::string problemNameOf(std::string_view t) {
        // The name field stands from column 15; a NAME line with its text nearer to the word
        // or farther from it is taken from its first non-blank character. The field ends at
        // the next blank (many files describe the model after it) and is cut to what a
        // problem name holds.
        t.remove_prefix(t.size() < 4 ? t.size() : 4);
        std::size_t firstText = t.find_first_not_of(' ');
        if (firstText == std::string_view::npos) return {};
        t.remove_prefix(firstText);
        t = t.substr(0, t.find_first_of(" \t"));
        return std::string(t.substr(0, kProblemNameLength));
    }

    void readRows() {
        for (;;) {
            requireLine("COLUMNS");
            Header h = headerOf(line_);
            if (h == Header::Columns) return;
            if (h != Header::None)
                raiseError(err::readPastEnd, loc::mpsNoColumns, "MPS file has no COLUMNS section");
            NameKey type = fieldKey(line_, 1);
            if (type == word("N")) {
                objective_ = fieldKey(line_, 2);
                hasObjective_ = true;
                continue;
            }
            model_.rowNames.push_back(nameField(line_, 2));
            model_.rowTypes.push_back(type == word("L")   ? Relation::Less
                                      : type == word("G") ? Relation::Greater
                                                          : Relation::Equal);
            int i = static_cast<int>(model_.rowNames.size());
            rows_.add(fieldKey(line_, 2), i);
        }
    }

    void readColumns() {
        model_.nodes.head.assign(model_.rowNames.size(), 0);
        model_.nodes.tail.assign(model_.rowNames.size(), 0);
        NameKey previous = word("");      // so a blank name on the first line starts nothing
        std::uint64_t previousBytes = 0;  // the name field as it stood, when whole
        bool previousWhole = false;
        bool integerBlock = false;
        for (;;) {
            requireLine("RHS");
            Header h = headerOf(line_);
            if (h == Header::Rhs) return;
            if (h != Header::None)
                raiseError(err::readPastEnd, loc::mpsNoRhs, "MPS file has no RHS section");
            NameKey row = fieldKey(line_, 3);
            if (row == word("'MARKER'") || row == word("MARKER")) {
                std::string rest =
                    normaliseCommandText(line_.substr(line_.size() < 22 ? line_.size() : 22));
                if (rest.find("INTORG") != std::string::npos) integerBlock = true;
                if (rest.find("INTEND") != std::string::npos) integerBlock = false;
                continue;
            }
            // A new variable whenever the name differs from the line before's. Mostly the
            // field's bytes are those of the line before, which makes the name the same.
            std::uint64_t bytes = 0;
            const bool wholeField = line_.size() >= mps::kField[2].last;
            if (wholeField) std::memcpy(&bytes, line_.data() + mps::kField[2].first - 1, 8);
            if (!(wholeField && previousWhole && bytes == previousBytes)) {
                previousWhole = wholeField;
                previousBytes = bytes;
                NameKey key = fieldKey(line_, 2);
                if (key != previous) {
                    previous = key;
                    model_.columnNames.push_back(nameField(line_, 2));
                    model_.objective.push_back(0.0f);
                    model_.integer.push_back(integerBlock);
                    columns_.add(key, static_cast<int>(model_.columnNames.size()));
                }
            }
            int current = static_cast<int>(model_.columnNames.size());
            if (current == 0) continue;  // entries before any column name
            takeEntry(row, valueField(line_, 4), current);
            if (NameKey second = fieldKey(line_, 5); second != word(""))
                takeEntry(second, valueField(line_, 6), current);
        }
    }

    void takeEntry(NameKey key, float value, int column) {
        if (hasObjective_ && key == objective_) {
            model_.objective[static_cast<std::size_t>(column) - 1] = value;
            return;
        }
        int i = rows_.find(key);
        if (i == 0) return;  // an unknown row or a further "N" row
        if (value != 0.0f) ++model_.nonzeros;
        addNode(i, column, value);
    }

    // The last value given for a place wins and a 0 leaves it empty, as setCoefficient in
    // file order would leave the row.
    void addNode(int i, int column, float value) {
        MpsModel::Nodes& s = model_.nodes;
        const int last = s.tail[static_cast<std::size_t>(i) - 1];
        if (last != 0 && s.column[static_cast<std::size_t>(last) - 1] == column) {
            s.value[static_cast<std::size_t>(last) - 1] = value;  // the same place again
            if (value == 0.0f) s.zeroed = true;
            return;
        }
        if (value != 0.0f) appendNode(s, i, column, value);
    }

    static void appendNode(MpsModel::Nodes& s, int i, int column, float value) {
        const std::size_t row = static_cast<std::size_t>(i) - 1;
        const int last = s.tail[row];
        s.value.push_back(value);
        s.column.push_back(column);
        s.next.push_back(0);
        const int k = static_cast<int>(s.value.size());
        if (last == 0)
            s.head[row] = k;
        else
            s.next[static_cast<std::size_t>(last) - 1] = k;
        s.tail[row] = k;
    }

    // Drops the nodes of places given 0 last (rare), the others linked again in the order
    // they were made, which keeps every row's columns ascending. Each place has one node,
    // so addNode only appends here; appendNode then has the one caller, inlined there
    // (the MPS read of the random model took 15.8 M instructions instead of 16.1 M).
    void dropZeroedNodes() {
        MpsModel::Nodes& s = model_.nodes;
        if (!s.zeroed) return;
        std::vector<int> rowOf(s.value.size(), 0);
        for (std::size_t row = 0; row < s.head.size(); ++row)
            for (int k = s.head[row]; k != 0; k = s.next[static_cast<std::size_t>(k) - 1])
                rowOf[static_cast<std::size_t>(k) - 1] = static_cast<int>(row) + 1;
        MpsModel::Nodes old;
        std::swap(old, s);
        s.head.assign(old.head.size(), 0);
        s.tail.assign(old.tail.size(), 0);
        for (std::size_t k = 0; k < old.value.size(); ++k)
            if (old.value[k] != 0.0f) addNode(rowOf[k], old.column[k], old.value[k]);
    }

    Header readRhs() {
        model_.rhs.assign(model_.rowNames.size(), 0.0f);
        for (;;) {
            requireLine("ENDATA");
            Header h = headerOf(line_);
            if (h == Header::Ranges || h == Header::Bounds || h == Header::Endata) return h;
            takeRhs(fieldKey(line_, 3), valueField(line_, 4));
            if (NameKey second = fieldKey(line_, 5); second != word(""))
                takeRhs(second, valueField(line_, 6));
        }
    }

    void takeRhs(NameKey key, float value) {
        if (hasObjective_ && key == objective_) {
            ++report_.passedOver;  // an objective constant has no place in the store
            return;
        }
        if (int i = rows_.find(key); i != 0) model_.rhs[static_cast<std::size_t>(i) - 1] = value;
    }

    Header readRanges() {
        for (;;) {
            requireLine("ENDATA");
            Header h = headerOf(line_);
            if (h == Header::Bounds || h == Header::Endata) return h;
            int entries = fieldKey(line_, 5) != word("") ? 2 : 1;
            report_.passedOver += entries;
            report_.ranges += entries;
        }
    }

    void readBounds() {
        for (;;) {
            requireLine("ENDATA");
            if (headerOf(line_) == Header::Endata) return;
            int k = columns_.find(fieldKey(line_, 3));
            if (k == 0) continue;
            NameKey type = fieldKey(line_, 1);
            if (type == word("SC")) ++report_.passedOver;  // semi-continuity has no place
            model_.bounds.push_back({type, k, valueField(line_, 4)});
        }
    }

    // Only what the record cannot hold is refused; the name table grows for the rows.
    void checkLimits(const HostRecord& rec) const {
        auto refuse = [](int location, std::size_t count, const char* what, int limit) {
            refuseModel(location, "The MPS file has " + std::to_string(count) + " " + what +
                                      "; the editor holds at most " + std::to_string(limit) + ".");
        };
        std::size_t n = model_.columnNames.size(), m = model_.rowNames.size();
        if (n > static_cast<std::size_t>(rec.maxVariables()))
            refuse(loc::mpsTooManyNames, n, "columns", rec.maxVariables());
        if (m > static_cast<std::size_t>(rec.maxConstraints()))
            refuse(loc::mpsTooManyNames, m, "rows", rec.maxConstraints());
        if (model_.nonzeros > kMaxNodes)
            refuse(loc::mpsTooManyCoefficients, static_cast<std::size_t>(model_.nonzeros),
                   "coefficients", kMaxNodes);
    }

    void fill(HostRecord& rec) {
        const int n = static_cast<int>(model_.columnNames.size());
        const int m = static_cast<int>(model_.rowNames.size());
        rec.numVars = n;
        rec.numCons = m;
        rec.objSense = -1;
        rec.problemName = std::move(model_.problemName);
        // The bounds flag is only ever set: one left by the model held before stays.
        rec.sizeModelStore(0);
        rec.growNameTable(n + m);
        ModelStore& s = rec.store;
        for (int i = 1; i <= m; ++i) {
            // Constraint names stand behind the n variable names.
            s.varName(n + i) = std::move(model_.rowNames[static_cast<std::size_t>(i) - 1]);
            setRelation(s, i, model_.rowTypes[static_cast<std::size_t>(i) - 1]);
            s.conRhs(i) = model_.rhs[static_cast<std::size_t>(i) - 1];
        }
        for (int k = 1; k <= n; ++k) {
            std::size_t at = static_cast<std::size_t>(k) - 1;
            s.varName(k) = std::move(model_.columnNames[at]);
            s.objCoef(k) = model_.objective[at];
            if (model_.integer[at]) {
                setVarKind(s, k, VarKind::Integer);
                rec.setBoundsFlag(1);
            }
        }
        storeNodes(rec);
        for (const MpsModel::Bound& b : model_.bounds)
            takeBound(rec, b.type, b.column, b.value);
    }

    // The node pool as the read built it. The pool keeps the size setCoefficient would
    // have grown it to for this many nodes, so the record is the same as if each node had
    // been inserted one by one.
    void storeNodes(HostRecord& rec) {
        dropZeroedNodes();
        MpsModel::Nodes& nodes = model_.nodes;
        ModelStore& s = rec.store;
        const int count = static_cast<int>(nodes.value.size());
        const int initial = s.nodeValue.size();
        // Node indexes are 16-bit, as setCoefficient refuses them.
        if (count > kMaxNodes) raiseError(err::outOfMemory, loc::nodePoolFull, "node pool full");
        int pool = initial;
        while (pool < count) {
            int grown = pool + (pool / 2 > 1000 ? pool / 2 : 1000);
            pool = grown > kMaxNodes ? kMaxNodes : grown;
        }
        nodes.value.resize(static_cast<std::size_t>(pool), 0.0f);
        nodes.column.resize(static_cast<std::size_t>(pool), 0);
        nodes.next.resize(static_cast<std::size_t>(pool), 0);
        s.nodeValue.adopt(std::move(nodes.value));
        s.nodeCol.adopt(std::move(nodes.column));
        s.nodeNext.adopt(std::move(nodes.next));
        if (pool > initial) regrowHostArrays(rec);
        for (int i = 1; i <= rec.numCons; ++i)
            s.rowHead(i) = nodes.head[static_cast<std::size_t>(i) - 1];
        rec.freeNode = count + 1;
    }

    static void takeBound(HostRecord& rec, NameKey type, int k, float value) {
        ModelStore& s = rec.store;
        rec.setBoundsFlag(1);
        if (type == word("UP")) {
            s.varUpper(k) = value;
        } else if (type == word("FX")) {
            s.varLower(k) = value;
            s.varUpper(k) = value;
        } else if (type == word("FR")) {
            s.varLower(k) = -kNoBound;
            s.varUpper(k) = kNoBound;
        } else if (type == word("MI")) {
            s.varLower(k) = -kNoBound;
        } else if (type == word("PL")) {
            s.varUpper(k) = kNoBound;
        } else if (type == word("BV")) {
            setVarKind(s, k, VarKind::Binary);
            s.varLower(k) = 0.0f;
            s.varUpper(k) = 1.0f;
        } else if (type == word("LI")) {
            setVarKind(s, k, VarKind::Integer);
            s.varLower(k) = value;
        } else if (type == word("UI")) {
            setVarKind(s, k, VarKind::Integer);
            s.varUpper(k) = value;
        } else if (type == word("SC")) {
            s.varUpper(k) = value;  // the bound is kept; semi-continuity is not
        } else {
            s.varLower(k) = value;  // "LO", and any type the reader does not know
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string_view line_;
    MpsModel model_;
    MpsReadReport report_;
    bool hasObjective_ = false;
    NameKey objective_ = 0;  // the last "N" row's name
    NameKeyIndex rows_;
    NameKeyIndex columns_;
};

void MpsReader::endsBefore(const char* waitingFor) {
    raiseError(err::readPastEnd, loc::mpsEndsEarly,
               std::string("MPS file ends before ") + waitingFor);
}

}  // namespace

MpsReadReport readMpsText(std::string_view text, HostRecord& rec) {
    return MpsReader(text).read(rec);
}

MpsReadReport readMpsFile(std::istream& in, HostRecord& rec) {
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) raiseError(err::readPastEnd, loc::mpsRead, "MPS file cannot be read");
    return readMpsText(text, rec);
}

}  // namespace oredit
