// The MPS reader. One walk over the text gathers the model as the sections give it; the
// counts are then checked against the store's limits, and only then is the store created
// for them and filled (modelfile/mpsmodel.h). A file is read by its fixed columns until a
// data line shows that it is free: text outside the fields or two words in one field, where
// the line read by blanks is a line of its section. The walk then starts again from the
// top, reading every line by blanks.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/errors.h"
#include "host/text.h"
#include "modelfile/fileerror.h"
#include "modelfile/items.h"
#include "modelfile/modellimits.h"
#include "modelfile/mps.h"
#include "modelfile/mpsfields.h"
#include "modelfile/mpsmodel.h"
#include "modelfile/mpswords.h"

namespace oredit {

namespace {

using mps::firstWord;
using mps::Header;
using mps::headerOf;
using mps::NameKey;
using mps::Section;
using mps::trimmed;

// The key of a fixed word, made when compiling (keyOf itself may run per line).
consteval NameKey word(std::string_view w) {
    return mps::keyOf(w);
}

// Thrown by a walk of the fixed columns at the first line that shows the file free.
struct FreeLayout {};

// The row number of the "N" rows in the row index: they are rows, but no constraints.
constexpr int kFreeRow = -1;

class MpsReader {
  public:
    MpsReader(std::string_view text, bool free, const Variant& variant)
        : text_(text), free_(free), variant_(variant) {
        const std::size_t entries = text.size() / 40;  // an entry line is about 40 characters
        model_.nodes.value.reserve(entries);
        model_.nodes.column.reserve(entries);
        model_.nodes.next.reserve(entries);
    }

    MpsReadReport read(HostRecord& rec) {
        try {
            walk();
        } catch (const ModelFileError&) {
            throw;
        } catch (const ModelRefused&) {
            throw;
        } catch (const EditorError& e) {
            // A value's error, raised where its line is not known.
            throw ModelFileError(e.code(), e.location(), lineNumber_, e.what());
        }
        mps::checkLimits(model_, rec);
        mps::fillRecord(model_, rec, report_);
        return report_;
    }

  private:
    // The next line that is neither blank nor a comment; false at the end of the text.
    // Each line is looked at once: one scan finds its end, its columns that are not blank
    // and whether it has a tab.
    [[gnu::always_inline]] bool nextLine() {
        const char* const base = text_.data();
        const char* const end = base + text_.size();
        while (pos_ < text_.size()) {
            const char* first = base + pos_;
            const mps::LineScan scan = mps::scanLine(first, end);
            std::size_t length = scan.length;
            pos_ += length + 1;
            ++lineNumber_;
            std::uint64_t nonBlank = scan.nonBlank;
            if (length != 0 && first[length - 1] == '\r') {
                --length;
                if (length < 64) nonBlank &= ~(std::uint64_t{1} << length);
            }
            if (length == 0 || first[0] == '*') continue;
            line_ = std::string_view(first, length);
            nonBlank_ = nonBlank;
            tab_ = scan.tab;
            // Blanks and tabs alone make a blank line.
            if (nonBlank == 0 ? length <= 64 || blankLine(line_) : tab_ && blankLine(line_))
                continue;
            return true;
        }
        return false;
    }
    static bool blankLine(std::string_view line) {
        return line.find_first_not_of(" \t") == std::string_view::npos;
    }

    // The failure is raised out of line, so that the line loops stay small.
    [[gnu::always_inline]] void requireLine(const char* waitingFor) {
        if (!nextLine()) endsBefore(waitingFor);
    }
    [[noreturn]] void endsBefore(const char* waitingFor) const {
        refuseLine(err::readPastEnd, loc::mpsEndsEarly, lineNumber_,
                   std::string("the file ends before ") + waitingFor);
    }
    [[noreturn]] void refuse(int code, int location, const std::string& what) const {
        refuseLine(code, location, lineNumber_, what);
    }

    // The next data line of the section, its fields found; false (header_ set) at the next
    // section line.
    [[gnu::always_inline]] bool nextDataLine(Section section) {
        requireLine("ENDATA");
        header_ = headerOf(line_);
        if (header_ != Header::Data) return false;
        if (free_) {
            placeFreeLine(section);
        } else if (!mps::fitsFixed(line_, nonBlank_, tab_)) {
            misfit(section, mps::fixedFit(line_, nonBlank_, tab_));
        }
        return true;
    }

    void placeFreeLine(Section section) {
        const mps::LineWords words = mps::wordsOf(line_);
        if (!mps::placeWords(section, words, fields_))
            refuse(err::syntaxError, loc::mpsLineLayout,
                   fieldCount(words.count) + " where " + std::string(sectionWord_) + " has " +
                       mps::wordCounts(section) + ".");
    }

    // A line of the fixed walk that does not fit the columns: a line of the section read by
    // blanks shows the file free; otherwise a line outside the fields is in neither layout,
    // and one whose field holds two words (a name with a blank in it) is read by the columns.
    void misfit(Section section, mps::FixedFit fit) {
        if (fit == mps::FixedFit::Fits) return;  // a long line, blank past column 64
        const mps::LineWords words = mps::wordsOf(line_);
        mps::LineFields fields;
        if (mps::placeWords(section, words, fields) &&
            (fit == mps::FixedFit::Outside || numbersWhereValuesGo(fields)))
            throw FreeLayout{};
        if (fit == mps::FixedFit::Outside)
            refuse(err::syntaxError, loc::mpsLineLayout,
                   "outside the fixed columns, and " + fieldCount(words.count) + " where " +
                       std::string(sectionWord_) + " has " + mps::wordCounts(section) + ".");
    }

    static bool numbersWhereValuesGo(const mps::LineFields& fields) {
        const std::string row = normaliseCommandText(fields[3]);
        if (row == "'MARKER'" || row == "MARKER") return true;
        for (int k : {4, 6})
            if (!fields[k].empty() && !mps::startsWithNumber(fields[k])) return false;
        return true;
    }

    static std::string fieldCount(int count) {
        return std::to_string(count) + (count == 1 ? " field" : " fields");
    }

    // Field k of the data line: its key, its name as held, its value. The fixed layout's
    // ways inline, as they are taken for every entry; the free layout's out of line.
    [[gnu::always_inline]] NameKey key(int k) {
        return free_ ? wordKey(fields_[k]) : mps::fieldKey(line_, k);
    }
    std::string name(int k) {
        if (!free_) return mps::nameField(line_, k);
        return heldText(normaliseCommandText(fields_[k]), "a name");
    }
    [[gnu::always_inline]] float value(int k) {
        return free_ ? freeValue(k) : mps::valueField(line_, k, text_.data() + text_.size());
    }
    [[gnu::noinline]] float freeValue(int k) const {
        return mps::valueText(fields_[k], text_.data() + text_.size());
    }
    std::string_view rawText(int k) const { return free_ ? fields_[k] : mps::rawField(line_, k); }
    bool blankField(int k) const {
        return free_ ? fields_[k].empty() : mps::blankFieldOf(nonBlank_, k);
    }

    // The key of a word of the free layout. A name longer than 8 characters is known by a
    // number of its own, in the high bytes of a key whose first byte is 0: no name of up to
    // 8 characters has such a key.
    [[gnu::noinline]] NameKey wordKey(std::string_view w) {
        if (w.size() <= 8) return mps::fieldKeyOfText(w);
        std::string name = normaliseCommandText(w);
        if (name.size() <= 8) return mps::keyOf(name);
        const auto number = static_cast<NameKey>(longNames_.size()) + 1;
        return longNames_.try_emplace(std::move(name), number).first->second << 8;
    }

    void walk();
    void sections();
    void startSection(Section section) {
        sectionWord_ = firstWord(line_);
        section_ = section;
    }
    void readObjectiveSense();
    void readRows();
    void readColumns();
    int startColumn(NameKey column, bool integer);
    bool markerLine(NameKey row, bool integerBlock);
    inline void takeEntry(NameKey key, float value, int column);
    // The constraint an entry's row is; 0 for a further "N" row or a row the file does not
    // have, which are passed over. A value that names no row is none: the file is refused.
    [[gnu::always_inline]] int constraintOf(NameKey key, float value) {
        const int i = rows_.find(key);
        if (i > 0) return i;
        if (key == word("") && value != 0.0f) noRowFor();
        return 0;
    }
    [[noreturn]] void noRowFor() const {
        refuse(err::syntaxError, loc::mpsLineLayout, "a value without a row name.");
    }
    void readPairs(Section section);
    void takePair(Section section, NameKey key, float value);
    void readBounds();
    void readQuadratic(bool fullMatrix);
    void requireColumns() const;

    std::string_view text_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;  // of the line last taken
    std::string_view line_;
    std::uint64_t nonBlank_ = 0;  // the line's scan
    bool tab_ = false;
    const bool free_;
    const Variant& variant_;
    Header header_ = Header::Data;
    Section section_ = Section::Rows;
    std::string_view sectionWord_;
    mps::LineFields fields_;  // the free layout's fields of the data line
    mps::Model model_;
    MpsReadReport report_;
    bool hasObjective_ = false;
    NameKey objective_ = 0;  // the last "N" row's name
    bool rowsRead_ = false;
    bool columnsRead_ = false;
    bool quadraticRead_ = false;
    mps::NameKeyIndex rows_;
    mps::NameKeyIndex columns_;
    std::unordered_map<std::string, NameKey> longNames_;
};

void MpsReader::walk() {
    requireLine("ROWS");
    header_ = headerOf(line_);
    if (header_ == Header::Name || header_ == Header::Unknown || header_ == Header::Data) {
        // The first line is the NAME line, whatever word it begins with.
        model_.problemName = mps::problemNameOf(line_);
        requireLine("ROWS");
        header_ = headerOf(line_);
    }
    sections();
}

// Each section reads its lines up to the next section line and leaves header_ on it.
void MpsReader::sections() {
    for (;;) {
        switch (header_) {
            case Header::ObjSense:
                readObjectiveSense();
                break;
            case Header::Rows:
                if (rowsRead_) refuse(err::syntaxError, loc::mpsSection, "ROWS is given twice.");
                readRows();
                break;
            case Header::Columns:
                if (!rowsRead_ || columnsRead_)
                    refuse(err::syntaxError, loc::mpsSection,
                           columnsRead_ ? "COLUMNS is given twice." : "COLUMNS before ROWS.");
                readColumns();
                break;
            case Header::Rhs:
            case Header::Ranges:
                requireColumns();
                readPairs(header_ == Header::Rhs ? Section::Rhs : Section::Ranges);
                break;
            case Header::Bounds:
                requireColumns();
                readBounds();
                break;
            case Header::QuadObj:
            case Header::QMatrix:
                requireColumns();
                readQuadratic(header_ == Header::QMatrix);
                break;
            case Header::Endata:
                requireColumns();
                return;
            case Header::Data:
                refuse(err::syntaxError, loc::mpsSection, "a data line before ROWS.");
            case Header::Name:
            case Header::Unknown:
                refuse(err::syntaxError, loc::mpsSection,
                       "the section " + quoted(firstWord(line_)) + " is not one of MPS.");
        }
    }
}

void MpsReader::requireColumns() const {
    if (!columnsRead_)
        refuseLine(err::readPastEnd, loc::mpsNoColumns, lineNumber_,
                   std::string(firstWord(line_)) + " before COLUMNS.");
}

// OBJSENSE takes its word on the same line or on the next.
void MpsReader::readObjectiveSense() {
    mps::LineWords words = mps::wordsOf(line_);
    if (words.count < 2) {
        requireLine("the sense of OBJSENSE");
        if (headerOf(line_) != Header::Data)
            refuse(err::syntaxError, loc::mpsObjectiveSense, "OBJSENSE gives no sense.");
        words = mps::wordsOf(line_);
        words.word[1] = words.word[0];
        ++words.count;
    }
    const int sense = words.count == 2 ? mps::senseOf(words.word[1]) : 0;
    if (sense == 0)
        refuse(err::syntaxError, loc::mpsObjectiveSense,
               "OBJSENSE is MAX, MAXIMIZE, MIN or MINIMIZE, not " + quoted(words.word[1]) + ".");
    model_.objSense = sense;
    requireLine("ENDATA");
    header_ = headerOf(line_);
    if (header_ == Header::Data)
        refuse(err::syntaxError, loc::mpsObjectiveSense, "OBJSENSE takes one word.");
}

void MpsReader::readRows() {
    startSection(Section::Rows);
    while (nextDataLine(Section::Rows)) {
        const NameKey type = key(1);
        const NameKey row = key(2);
        if (row == 0) refuse(err::syntaxError, loc::mpsLineLayout, "the row has no name.");
        const bool objective = type == word("N");
        const Relation relation = type == word("L")   ? Relation::Less
                                  : type == word("G") ? Relation::Greater
                                                      : Relation::Equal;
        if (!objective && relation == Relation::Equal && type != word("E"))
            refuse(err::syntaxError, loc::mpsRowType,
                   "the row type is N, L, G or E, not " + quoted(trimmed(rawText(1))) + ".");
        const int number = objective ? kFreeRow : static_cast<int>(model_.rowNames.size()) + 1;
        if (!rows_.add(row, number))
            refuse(err::duplicateDefinition, loc::mpsRowTwice,
                   "the row name " + name(2) + " is given twice.");
        if (objective) {
            objective_ = row;
            hasObjective_ = true;
            continue;
        }
        model_.rowNames.push_back(name(2));
        model_.rowTypes.push_back(relation);
    }
    rowsRead_ = true;
    const std::size_t m = model_.rowNames.size();
    model_.rhs.assign(m, 0.0f);
    model_.range.assign(m, 0.0f);
    model_.rangeLine.assign(m, 0);
    model_.nodes.head.assign(m, 0);
    model_.nodes.tail.assign(m, 0);
}

void MpsReader::readColumns() {
    startSection(Section::Columns);
    NameKey previous = word("");
    std::uint64_t previousBytes = 0;  // the name field as it stood, when whole
    bool previousWhole = false;
    bool integerBlock = false;
    int current = 0;
    while (nextDataLine(Section::Columns)) {
        const NameKey row = key(3);
        if (row == word("'MARKER'") || row == word("MARKER") ||
            (row == word("") && !free_ && line_.find("'MARKER'") != std::string_view::npos)) {
            integerBlock = markerLine(row, integerBlock);
            continue;
        }
        // A new variable whenever the name differs from the line before's. Mostly the
        // field's bytes are those of the line before, which makes the name the same.
        std::uint64_t bytes = 0;
        const bool wholeField = !free_ && line_.size() >= mps::kField[2].last;
        if (wholeField) std::memcpy(&bytes, line_.data() + mps::kField[2].first - 1, 8);
        if (!(wholeField && previousWhole && bytes == previousBytes)) {
            previousWhole = wholeField;
            previousBytes = bytes;
            const NameKey column = key(2);
            if (column != previous || column == word("")) {
                current = startColumn(column, integerBlock);
                previous = column;
            }
        }
        takeEntry(row, value(4), current);
        if (const NameKey second = key(5); second != word(""))
            takeEntry(second, value(6), current);
        else if (!blankField(6))
            noRowFor();
    }
    columnsRead_ = true;
}

int MpsReader::startColumn(NameKey column, bool integer) {
    if (column == word(""))
        refuse(err::syntaxError, loc::mpsLineLayout, "the line names no column.");
    const int number = static_cast<int>(model_.columnNames.size()) + 1;
    if (!columns_.add(column, number))
        refuse(err::duplicateDefinition, loc::mpsColumnSplit,
               "the entries of column " + name(2) + " are split by another column.");
    model_.columnNames.push_back(name(2));
    model_.objective.push_back(0.0f);
    model_.integer.push_back(integer);
    model_.bounded.push_back(false);
    return number;
}

// The MARKER lines round integer columns: the word after 'MARKER' begins or ends a block.
bool MpsReader::markerLine(NameKey row, bool integerBlock) {
    std::string_view rest = fields_[5];
    if (!free_) {
        const std::size_t at = row != word("") ? 22 : line_.find("'MARKER'") + 8;
        rest = line_.substr(at < line_.size() ? at : line_.size());
    }
    const std::string marker = normaliseCommandText(rest);
    if (marker.find("INTORG") != std::string::npos) {
        if (!variant_.hasVarKinds)
            refuseModel(loc::mpsNoPlace, "Line " + std::to_string(lineNumber_) + ": a " +
                                             variant_.modelWord + " model has no integer columns.");
        return true;
    }
    if (marker.find("INTEND") != std::string::npos) return false;
    return integerBlock;
}

[[gnu::always_inline]] inline void MpsReader::takeEntry(NameKey key, float value, int column) {
    if (hasObjective_ && key == objective_) {
        model_.objective[static_cast<std::size_t>(column) - 1] = value;
        return;
    }
    const int i = constraintOf(key, value);
    if (i == 0) return;
    if (value != 0.0f) ++model_.nonzeros;
    mps::addNode(model_.nodes, i, column, value);
}

void MpsReader::readPairs(Section section) {
    startSection(section);
    while (nextDataLine(section)) {
        takePair(section, key(3), value(4));
        if (const NameKey second = key(5); second != word(""))
            takePair(section, second, value(6));
        else if (!blankField(6))
            noRowFor();
    }
}

void MpsReader::takePair(Section section, NameKey key, float value) {
    if (hasObjective_ && key == objective_) {
        // The objective's constant, and its range, have no place in the store.
        if (section == Section::Ranges)
            ++report_.passedOver;
        else if (value != 0.0f)
            report_.objectiveConstant = true;
        return;
    }
    const int i = constraintOf(key, value);
    if (i == 0) return;
    const auto row = static_cast<std::size_t>(i) - 1;
    if (section == Section::Rhs) {
        model_.rhs[row] = value;
    } else {
        model_.range[row] = value;
        model_.rangeLine[row] = lineNumber_;
    }
}

void MpsReader::readBounds() {
    startSection(Section::Bounds);
    while (nextDataLine(Section::Bounds)) {
        const NameKey column = key(3);
        const int k = columns_.find(column);
        if (k == 0) {
            if (column == word(""))
                refuse(err::syntaxError, loc::mpsLineLayout, "a bound without a column name.");
            continue;  // a column the file does not have
        }
        const NameKey type = key(1);
        if (type == word("SC")) ++report_.passedOver;  // semi-continuity has no place
        if (!variant_.hasVarKinds &&
            (type == word("BV") || type == word("LI") || type == word("UI")))
            refuseModel(loc::mpsNoPlace, "Line " + std::to_string(lineNumber_) + ": a " +
                                             variant_.modelWord + " model has no integer columns.");
        model_.bounds.push_back({type, k, value(4)});
        model_.bounded[static_cast<std::size_t>(k) - 1] = true;
    }
}

// QUADOBJ gives each pair once, QMATRIX every ordered pair; a pair given twice is refused.
void MpsReader::readQuadratic(bool fullMatrix) {
    startSection(Section::Quadratic);
    if (quadraticRead_) refuse(err::syntaxError, loc::mpsSection, "a second quadratic section.");
    quadraticRead_ = true;
    model_.fullMatrix = fullMatrix;
    const auto n = static_cast<long>(model_.columnNames.size());
    std::unordered_set<long> given;
    while (nextDataLine(Section::Quadratic)) {
        if (!variant_.hasQuadratic())
            refuseModel(loc::mpsNoPlace, "Line " + std::to_string(lineNumber_) + ": an " +
                                             variant_.modelWord + " model has no quadratic part.");
        const int a = columns_.find(key(2)), b = columns_.find(key(3));
        if (a == 0 || b == 0)
            refuse(err::syntaxError, loc::mpsLineLayout,
                   "the column " + name(a == 0 ? 2 : 3) + " is not in COLUMNS.");
        const float v = value(4);
        const int first = fullMatrix ? a : std::min(a, b), second = fullMatrix ? b : std::max(a, b);
        if (!given.insert((first - 1) * n + (second - 1)).second)
            refuse(err::duplicateDefinition, loc::mpsQuadraticTwice,
                   "the pair " + name(2) + ", " + name(3) + " is given twice.");
        if (v != 0.0f) model_.quadratic.push_back({a, b, v});
    }
}

}  // namespace

MpsReadReport readMpsText(std::string_view text, HostRecord& rec) {
    requireMpsForm(rec);
    try {
        return MpsReader(text, false, rec.variant()).read(rec);
    } catch (const FreeLayout&) {
        return MpsReader(text, true, rec.variant()).read(rec);
    }
}

MpsReadReport readMpsFile(std::istream& in, HostRecord& rec) {
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) raiseError(err::readPastEnd, loc::mpsRead, "MPS file cannot be read");
    return readMpsText(text, rec);
}

}  // namespace oredit
