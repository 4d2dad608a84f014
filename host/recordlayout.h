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

// Which store member a model array is; Host for a host array.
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

struct ArrayEntry {
    const char* name;  // the array's name; "host" for host arrays
    StoreField field;
    ElemType type;
    SizeRule rows;
    SizeRule cols;  // One for a one-index array
    bool twoIndex;
};

// The array layout of an editor's record, in record order.
const std::vector<ArrayEntry>& recordLayout(EditorKind kind);

// The sizes the record's arrays are currently dimensioned for (all zero while unsized).
LayoutSizes layoutSizesOf(const HostRecord& rec);

// Rows and columns of one entry at the given sizes.
struct Dims {
    int rows = 0;
    int cols = 1;
};
Dims dimsOf(const ArrayEntry& e, const LayoutSizes& z);

// Dimensions a model array holds right now.
Dims modelArrayDims(const HostRecord& rec, StoreField f);

// The muskal rule for auxRows: the whole number nearest to m5 x 1.333.
int auxRowsFor(int m5);

}  // namespace oredit
