// The per-variant layout of the record's arrays: model and host arrays interleaved in record
// order, each with its element type and its size rule. This one table sizes the store, and
// the record file and the JSON dump walk it, so the layout is written down once.
#pragma once

#include <string>
#include <vector>

#include "host/record.h"

namespace oredit {

// The sizes the layout's rules are evaluated at.
struct LayoutSizes {
    int n5 = 0;                  // per-variable places
    int m5 = 0;                  // per-constraint places
    int g5 = 0;                  // per-goal places (goal variant)
    int aux = 0;                 // auxRows (quadratic variant)
    int nz = 0;                  // node pool size
    bool integerLinear = false;  // modelKind 2 when the store was sized
    bool fewVars = false;        // n <= 2 when the store was sized
    int t() const { return 2 * m5 + n5; }
    int a() const { return 3 * n5 + 2 * aux; }
    int b() const { return aux + n5; }
};

// A size rule: the number of places of one index for the given sizes.
enum class SizeRule : std::uint8_t {
    One,
    N5,
    M5,
    T,
    G5,
    A,
    B,
    NZ,
    WorkRow,  // max(NZ, n5): the packed values double as the free-format work row
    // orvane's host arrays are sized by the model kind the store was sized for: a rule
    // named Linear... or Integer... gives its size to that kind and 1 place to the other.
    LinearM5,            // linear m5, integer-linear 1
    IntegerN5OrFewVars,  // integer-linear n5; linear 6000 when n <= 2, else 1
    Integer2000,         // linear 1, integer-linear 2000
    Integer2,            // linear 1, integer-linear 2
    Integer4,            // linear 1, integer-linear 4
    IntegerN5,           // linear 1, integer-linear n5
};

int evaluate(SizeRule rule, const LayoutSizes& z);

// Which store member a model array is; Host for a host array (see visitStoreArray).
enum class StoreField : std::uint8_t {
    Host,
    objCoef,
    goalCoef,
    goalSense,
    quadCoef,
    conRhs,
    conType,
    rowCursor,
    varLower,
    varUpper,
    varKind,
    rowSignFlag,
    rowHead,
    colStart,
    nodeValue,
    nodeNext,
    nodeCol,
    packedValue,
    packedRow,
};

// Calls f with the store member `field` names (an Array1 or Array2, const as `s` is);
// nothing for Host. The one place a StoreField is turned into its member.
template <class Store, class F>
void visitStoreArray(Store& s, StoreField field, F&& f) {
    switch (field) {
        case StoreField::Host:
            return;
        case StoreField::objCoef:
            return f(s.objCoef);
        case StoreField::goalCoef:
            return f(s.goalCoef);
        case StoreField::goalSense:
            return f(s.goalSense);
        case StoreField::quadCoef:
            return f(s.quadCoef);
        case StoreField::conRhs:
            return f(s.conRhs);
        case StoreField::conType:
            return f(s.conType);
        case StoreField::rowCursor:
            return f(s.rowCursor);
        case StoreField::varLower:
            return f(s.varLower);
        case StoreField::varUpper:
            return f(s.varUpper);
        case StoreField::varKind:
            return f(s.varKind);
        case StoreField::rowSignFlag:
            return f(s.rowSignFlag);
        case StoreField::rowHead:
            return f(s.rowHead);
        case StoreField::colStart:
            return f(s.colStart);
        case StoreField::nodeValue:
            return f(s.nodeValue);
        case StoreField::nodeNext:
            return f(s.nodeNext);
        case StoreField::nodeCol:
            return f(s.nodeCol);
        case StoreField::packedValue:
            return f(s.packedValue);
        case StoreField::packedRow:
            return f(s.packedRow);
    }
}

// The places of one index that hold the model (the rest are spare): what the JSON dump
// gives of a model array. None for the arrays it gives otherwise or not at all: the row
// lists (as the coefficients), the packing's work and the host arrays.
enum class UsedRule : std::uint8_t { None, N, M, G, NPlus1 };

struct ArrayEntry {
    const char* name;  // the array's name; "host" for host arrays
    StoreField field;
    ElemType type;
    SizeRule rows;
    SizeRule cols;  // One for a one-index array
    bool twoIndex;
    UsedRule usedRows = UsedRule::None;
    UsedRule usedCols = UsedRule::None;  // two-index arrays
};

// The number of places a rule gives for the record's counts.
int usedPlaces(UsedRule rule, const HostRecord& rec);

// The array layout of an editor's record, in record order (the variant's recordArrays).
const std::vector<ArrayEntry>& recordLayout(EditorKind kind);
// The three layouts: orvane's, taberin's and muskal's arrays.
const std::vector<ArrayEntry>& linearRecordArrays();
const std::vector<ArrayEntry>& goalRecordArrays();
const std::vector<ArrayEntry>& quadraticRecordArrays();

// The sizes the record's arrays are currently dimensioned for (all zero while unsized).
LayoutSizes layoutSizesOf(const HostRecord& rec);

// Rows and columns of one entry at the given sizes.
struct Dims {
    int rows = 0;
    int cols = 1;
};
Dims dimsOf(const ArrayEntry& e, const LayoutSizes& z);

template <class T>
Dims arrayDims(const Array1<T>& a) {
    return {a.size(), 1};
}
template <class T>
Dims arrayDims(const Array2<T>& a) {
    return {a.rows(), a.cols()};
}

// Dimensions a model array holds right now.
Dims modelArrayDims(const HostRecord& rec, StoreField f);

// The muskal rule for auxRows: the whole number nearest to m5 x 1.333.
int auxRowsFor(int m5);

}  // namespace oredit
