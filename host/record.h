// The HostRecord: the one record an editor receives from the host module and hands back,
// with the ModelStore it carries. Simple fields keep the names and order of the record
// layout; the arrays are indexed from 1 through checked accessors.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/array.h"
#include "host/variant.h"

namespace oredit {

constexpr int kHostTextCount = 62;
constexpr int kHeaderValueCount = 7;
constexpr int kMaxCount = 32767;  // counts, codes and indexes are 16-bit
// The node pool stops one short of the 16-bit limit so that freeNode, which points one
// past the last node taken, stays a 16-bit value too.
constexpr int kMaxNodes = kMaxCount - 1;
// The longest text the record file carries (problem name, names, host texts).
constexpr std::size_t kMaxTextBytes = 1000;
// The store's problem names: at most 20 characters, as the entry screens take them.
constexpr std::size_t kProblemNameLength = 20;

// The answers of the last header form, by their field number in headerValues.
enum class HeaderField : int {
    criterion = 1,    // objective sense answer (taberin: the goal count)
    variableCount,    // n
    constraintCount,  // m
    density,          // expected non-zero coefficients in percent
    defaultNames,     // 1: variables and constraints get default names
    freeFormat,       // 1: the model is entered in free format
    boundsFlag,       // 1: the model has bounds or kinds to show
};

// Element types of the record's arrays.
enum class ElemType : std::uint8_t { Integer = 1, Single = 2, Double = 3 };
// Bytes of one element as the record holds it: 16-bit integer, IEEE single or double.
constexpr std::size_t elementBytes(ElemType t) {
    return t == ElemType::Integer ? 2 : t == ElemType::Single ? 4 : 8;
}

// An array only the host module reads or writes. The editor sizes it whenever it re-creates
// the store and leaves it zero; while it is all zero no element memory is held.
struct HostArray {
    ElemType type = ElemType::Single;
    int rows = 0;  // first dimension
    int cols = 1;  // second dimension (1 for a one-index array)
    bool twoIndex = false;
    std::vector<std::uint8_t> data;  // rows * cols elements, or empty while all zero

    std::size_t elementSize() const { return elementBytes(type); }
    std::size_t elementCount() const { return static_cast<std::size_t>(rows) * cols; }
    bool allZero() const { return data.empty(); }
    bool operator==(const HostArray&) const = default;
};

// The model arrays. Which of them a variant has, and their sizes, follow the layout of
// the record (see recordlayout.cpp); arrays a variant lacks stay empty.
struct ModelStore {
    Array1<float> objCoef;        // orvane, muskal: n5
    Array2<float> goalCoef;       // taberin: (G + 5) x n5
    Array1<int> goalSense;        // taberin: G + 5
    Array2<float> quadCoef;       // muskal: n5 x n5
    Array1<float> conRhs;         // m5 (muskal: B)
    Array1<int> conType;          // m5 (muskal: B)
    Array1<int> rowCursor;        // m5
    Array1<float> varLower;       // n5 (muskal: B)
    Array1<float> varUpper;       // n5 (muskal: B)
    Array1<int> varKind;          // orvane: n5
    Array1<int> rowSignFlag;      // m5
    Array1<int> rowHead;          // m5 (muskal: B)
    Array1<int> colStart;         // T
    Array1<float> nodeValue;      // NZ
    Array1<int> nodeNext;         // NZ
    Array1<int> nodeCol;          // NZ
    Array1<float> packedValue;    // NZ; also the free-format workRow (muskal: workRow)
    Array1<int> packedRow;        // orvane, taberin: NZ (muskal's NZ integer array is a host array)
    Array1<std::string> varName;  // the name table: 2000 entries (muskal 1000)

    bool operator==(const ModelStore&) const = default;
};

// What the coefficient screens do with the model: a new one is entered, a held one is edited,
// or the pages are output. The host may set KeepBlanks, under which the field read-back keeps
// blanks and underscores and a zero shows as "0". The record file carries the number.
enum class EditingState : int { NewModel = 0, Editing = 1, Output = 2, KeepBlanks = 3 };

// modelKind, set by the host before an editor starts: a linear or an integer-linear model
// (the integer-linear sizes, the kind question for an added variable, the bounds screen
// where the variant says so). Every editor writes HandedBack just before it hands back; the
// record keeps any other code as it came, and such a code is neither of the two kinds.
enum class ModelKind : int { HandedBack = -1, Linear = 1, IntegerLinear = 2 };
constexpr int codeOf(ModelKind k) {
    return static_cast<int>(k);
}

// EntryMode, set by the host before an editor starts: the one action of the run. Two codes
// each enter a new model (the header form then chooses free or fixed format) and open the
// output menu. Any other code asks for nothing; the record keeps the number as it came, and
// a menu of the editor leaves its choice there.
enum class EntryMode : int {
    NewModel = 1,  // 1 and 2: enter a new model
    NewModelAlt,
    ReadModel,   // 3: read a model file
    OutputMenu,  // 4 and 5: display, print or save the model
    OutputMenuAlt,
    SaveModel,   // 6: save it to a model file
    ModifyMenu,  // 7: the modification menu
};
constexpr int codeOf(EntryMode m) {
    return static_cast<int>(m);
}
// The codes the field may hold when an editor starts; any other is an invalid argument.
constexpr int kMaxEntryModeCode = 255;
// The action a code asks for; none for 0, for 8 to 255 and for any other code.
constexpr std::optional<EntryMode> entryModeOf(int code) {
    if (code < codeOf(EntryMode::NewModel) || code > codeOf(EntryMode::ModifyMenu))
        return std::nullopt;
    return static_cast<EntryMode>(code);
}

// printerType, set by the host: the two printers of plain characters, which have no
// line-drawing characters, so screen prints translate the frames and signs for them. Any
// other code is a printer that prints the screen as it is.
enum class PrinterType : int { PlainText = 2, PlainTextAlternative = 3 };

class HostRecord {
  public:
    explicit HostRecord(EditorKind kind = EditorKind::Orvane);

    const Variant& variant() const { return *variant_; }
    EditorKind kind() const { return variant_->kind; }

    // Every field, array and sizing choice alike (an array never written equals its zeros).
    bool operator==(const HostRecord&) const = default;

    // ---- simple fields, in record order (recordfields.h walks them) ----
    int modelKind = 0;
    int printerType = 2;
    int monoDisplay = 0;
    int normalColour = 2;
    int fieldColour = 3;
    int titleColour = 14;
    int EntryMode = 0;
    int hostStatus = 0;
    int modelPresent = 0;
    // hostOnly.afterModelPresent stands here
    int numVars = 0;
    int numCons = 0;
    int objSense = 1;  // orvane, muskal (the same place as numGoals)
    int numGoals = 0;  // taberin
    EditingState editingState = EditingState::NewModel;
    int auxRows = 0;     // muskal; hostOnly.afterEditingState elsewhere
    int packColumn = 0;  // orvane, taberin; a host field in muskal (kept in the same place)
    // hostOnly.afterPackColumn
    int freeNode = 1;
    // hostOnly.afterFreeNode
    std::string problemName;
    std::array<std::string, kHostTextCount> hostTexts;  // entry k at index k - 1
    // hostOnly.afterHostTexts
    std::array<float, kHeaderValueCount> headerValues{};  // field k at index k - 1
    // The fields only the host module reads or writes, kept as they came and named by the
    // editor field they follow.
    struct HostOnlyFields {
        std::vector<std::uint8_t> afterModelPresent;  // orvane, taberin: 2 bytes
        int afterEditingState = 0;                    // orvane, taberin (muskal: auxRows)
        std::vector<std::uint8_t> afterPackColumn;
        std::vector<std::uint8_t> afterFreeNode;
        std::array<std::uint8_t, 4> afterHostTexts{};
        bool operator==(const HostOnlyFields&) const = default;
    } hostOnly;

    ModelStore store;
    // Host arrays in the order they stand in the record (see recordlayout.cpp).
    std::vector<HostArray> hostArrays;
    // Host fields after the name table, kept as they came.
    std::vector<std::uint8_t> trailingHostBytes;

    // ---- convenience ----
    const std::string& hostText(int entry) const;  // entry 1..62
    float& headerValue(int field);                 // field 1..7
    float headerValue(int field) const;
    float& headerValue(HeaderField field) { return headerValue(static_cast<int>(field)); }
    float headerValue(HeaderField field) const { return headerValue(static_cast<int>(field)); }
    float density() const { return headerValue(HeaderField::density); }
    void setDensity(float v) { headerValue(HeaderField::density) = v; }
    float boundsFlag() const { return headerValue(HeaderField::boundsFlag); }
    void setBoundsFlag(float v) { headerValue(HeaderField::boundsFlag) = v; }
    bool isModelKind(ModelKind k) const { return modelKind == codeOf(k); }
    void setModelKind(ModelKind k) { modelKind = codeOf(k); }
    // Screen prints translate the line-drawing characters for this printer.
    bool printerIsPlainText() const {
        return printerType == static_cast<int>(PrinterType::PlainText) ||
               printerType == static_cast<int>(PrinterType::PlainTextAlternative);
    }
    // The node capacity NZ chosen by the last sizeModelStore (the pool may have grown since).
    int nodeCapacity() const { return initialNodeCapacity_; }

    // ---- store operations ----
    // Re-creates every array for the current numVars, numCons (numGoals, modelKind);
    // all elements 0 or empty; every varUpper(1..n) 1E+30; freeNode 1.
    void sizeModelStore(double requestedNonzeros);
    // Sizes the node pool (and every array sized by it) afresh as sizeModelStore would for
    // this request, keeping the other arrays; for a store that holds no coefficients and
    // no host data yet, so that a reader can fill the per-variable arrays before it knows
    // the coefficient count. The result is the record sizeModelStore(requested) gives.
    void resizeNodePool(double requestedNonzeros);
    // The node capacity rule: R estimated when below 1, held within 1000..30000.
    int nodeCapacityFor(double requestedNonzeros) const;
    double getCoefficient(int i, int j) const;
    void setCoefficient(int i, int j, float value);
    // Makes every right-hand side non-negative; does nothing in a variant that keeps rows
    // as typed.
    void normaliseRows();
    // Packs the rows column by column into packedValue/packedRow with colStart; returns
    // the count and leaves packColumn at n + 1.
    int packColumns();
    int countNonzeros() const;

    // Room for one more variable, constraint or goal: grows the arrays when the spare
    // places are used up and raises the count. Refused (false, nothing changed) past the
    // name table or the 16-bit counts (or while the store was never sized);
    // limitMessage() then says why.
    bool addVariableSlot();
    bool addConstraintSlot();
    bool addGoalSlot();
    static const char* limitMessage();

    // The most variables and constraints a store of this editor can be sized for: the name
    // table and the 16-bit places (n5, m5, and in muskal auxRows, about 1.333 m5).
    int maxVariables() const;
    int maxConstraints() const;
    // Room for `entries` names: an MPS read keeps the constraint names behind the variable
    // names, so its table grows past the editor's size until the store is re-created.
    void growNameTable(int entries);

    // Takes over the model of `fresh` (a record read into on the side): sizes, sense or
    // goal count, problem name, bounds flag, every model and host array. Settings, texts
    // and the other header values stay.
    void takeModelFrom(HostRecord&& fresh);

    // Spare-place capacities of the per-variable, per-constraint and per-goal arrays.
    int varCapacity() const { return varCap_; }
    int conCapacity() const { return conCap_; }
    int goalCapacity() const { return goalCap_; }

    // What the arrays are dimensioned for: the places of n5, m5, G + 5, the initial node
    // capacity and the sizing-time choices of the integer-linear host arrays. The record
    // file carries it so a loaded record grows the way the saved one would have.
    struct StoreShape {
        int varCap = 0;  // 0 while the store was never sized
        int conCap = 0;
        int goalCap = 0;
        int initialNodes = 0;
        bool integerLinear = false;
        bool fewVars = false;
    };
    StoreShape shape() const;
    void setShape(const StoreShape& shape);
    bool isSized() const { return varCap_ > 0; }

  private:
    void growVariables(int n5);
    void growConstraints(int m5);
    void growGoals(int g5);
    int takeNode();  // the node for an insertion: freed first, then high-water, then growth

    const Variant* variant_;
    int varCap_ = 0, conCap_ = 0, goalCap_ = 0;
    int initialNodeCapacity_ = 0;
    bool integerLinear_ = false;  // modelKind was 2 at sizing
    bool fewVars_ = false;        // numVars <= 2 at sizing
};

// Creates the host arrays of `rec` for the sizes its store is dimensioned for: dimensions
// only, no element memory while all zero. Defined with the record layout
// (recordlayout.cpp). Called by sizeModelStore.
void sizeHostArrays(HostRecord& rec);
// After growth (spare places or node pool): brings every model and host array up to the
// layout's sizes, keeping every element at its place.
void regrowHostArrays(HostRecord& rec);
// Re-creates every model array, all zero, for the sizes of the layout.
void sizeModelArrays(HostRecord& rec);

}  // namespace oredit
