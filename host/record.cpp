#include "host/record.h"

#include <cmath>

#include "host/hosttexts.h"

namespace oredit {

namespace {

constexpr float kNoBound = 1e30f;
constexpr int kNodeLocation = 910;

}  // namespace

std::size_t HostArray::elementSize() const {
    switch (type) {
        case ElemType::Integer: return 2;
        case ElemType::Single: return 4;
        case ElemType::Double: return 8;
    }
    return 4;
}

HostRecord::HostRecord(EditorKind kind) : variant_(&variantFor(kind)) {
    hostField10.assign(static_cast<std::size_t>(variant_->hostBytes10), 0);
    hostField17.assign(static_cast<std::size_t>(variant_->hostBytes17), 0);
    hostField19.assign(static_cast<std::size_t>(variant_->hostBytes19), 0);
    const auto& defaults = defaultHostTexts();
    for (int k = 0; k < kHostTextCount; ++k) hostTexts[k] = defaults[k];
    store.varName.resize(variant_->nameTableSize);
}

const std::string& HostRecord::hostText(int entry) const {
    static const std::string empty;
    if (entry < 1 || entry > kHostTextCount) return empty;
    return hostTexts[static_cast<std::size_t>(entry - 1)];
}

float& HostRecord::headerValue(int field) {
    if (field < 1 || field > kHeaderValueCount) raiseError(err::indexOutOfRange, kArrayLocation + 2);
    return headerValues[static_cast<std::size_t>(field - 1)];
}

float HostRecord::headerValue(int field) const {
    if (field < 1 || field > kHeaderValueCount) raiseError(err::indexOutOfRange, kArrayLocation + 2);
    return headerValues[static_cast<std::size_t>(field - 1)];
}

int HostRecord::nodeCapacityFor(double requestedNonzeros) const {
    // The estimate is computed in single precision, as the sizes are.
    float r = static_cast<float>(requestedNonzeros);
    if (r < 1.0f) {
        float d = headerValues[3];
        float n5 = static_cast<float>(numVars + 5);
        float m5 = static_cast<float>(numCons + 5);
        if (variant_->hasQuadratic) {
            float aux = std::nearbyint(m5 * 1.333f);
            float a = 3.0f * n5 + 2.0f * aux;
            float b = aux + n5;
            r = d > 0.0f ? a * b * d / 100.0f : a * b * 0.1f;
        } else {
            r = d > 0.0f ? m5 * n5 * d / 100.0f + 2.0f * m5 + 1.0f
                         : m5 * n5 * 0.1f + 2.0f * m5 + 1.0f;
        }
    }
    if (r < 1000.0f) return 1000;
    if (r > 30000.0f) return 30000;
    return static_cast<int>(std::lround(r));
}

void HostRecord::sizeModelStore(double requestedNonzeros) {
    const Variant& v = *variant_;
    int n5 = numVars + 5;
    int m5 = numCons + 5;
    int g5 = numGoals + 5;
    if (v.hasQuadratic) auxRows = static_cast<int>(std::lround(m5 * 1.333));
    int rowsB = v.hasQuadratic ? auxRows + n5 : m5;  // per-constraint size
    int varsB = v.hasQuadratic ? auxRows + n5 : n5;  // per-variable bound size
    int nz = nodeCapacityFor(requestedNonzeros);
    initialNodeCapacity_ = nz;

    ModelStore s;
    s.varName.resize(v.nameTableSize);
    if (v.hasGoals) {
        s.goalCoef.resize(g5, n5);
        s.goalSense.resize(g5);
    } else {
        s.objCoef.resize(n5);
    }
    if (v.hasQuadratic) s.quadCoef.resize(n5, n5);
    s.conRhs.resize(rowsB);
    s.conType.resize(rowsB);
    s.rowHead.resize(rowsB);
    if (v.hasPacking) {
        s.rowCursor.resize(m5);
        s.rowSignFlag.resize(m5);
        s.colStart.resize(2 * m5 + n5);
    }
    s.varLower.resize(varsB);
    s.varUpper.resize(varsB);
    if (v.hasVarKinds) s.varKind.resize(n5);
    s.nodeValue.resize(nz);
    s.nodeNext.resize(nz);
    s.nodeCol.resize(nz);
    // The same array is the free-format work row, which needs a place per variable.
    s.packedValue.resize(nz > n5 ? nz : n5);
    s.packedRow.resize(nz);
    store = std::move(s);
    for (int j = 1; j <= numVars; ++j) store.varUpper(j) = kNoBound;
    freeNode = 1;
    varCap_ = n5;
    conCap_ = m5;
    goalCap_ = g5;
    sizeHostArrays(*this);
}

double HostRecord::getCoefficient(int i, int j) const {
    int k = store.rowHead(i);
    while (k != 0 && store.nodeCol(k) < j) k = store.nodeNext(k);
    if (k != 0 && store.nodeCol(k) == j) return static_cast<double>(store.nodeValue(k));
    return 0.0;
}

int HostRecord::takeNode() {
    int q = freeNode;
    if (q < 1) raiseError(err::indexOutOfRange, kNodeLocation);
    if (q > store.nodeValue.size()) {
        // Free list and high-water area are used up: the pool grows, up to the 16-bit limit.
        if (q > kMaxCount) raiseError(err::outOfMemory, kNodeLocation + 1, "node pool full");
        int size = store.nodeValue.size();
        int grown = size * 2 > kMaxCount ? kMaxCount : size * 2;
        if (grown < q) grown = q;
        store.nodeValue.grow(grown);
        store.nodeNext.grow(grown);
        store.nodeCol.grow(grown);
        store.packedValue.grow(grown);
        store.packedRow.grow(grown);
    }
    return q;
}

void HostRecord::setCoefficient(int i, int j, float value) {
    int prev = 0;
    int k = store.rowHead(i);
    while (k != 0 && store.nodeCol(k) < j) {
        prev = k;
        k = store.nodeNext(k);
    }
    if (k != 0 && store.nodeCol(k) == j) {
        if (value != 0.0f) {
            store.nodeValue(k) = value;
            return;
        }
        int next = store.nodeNext(k);
        if (prev == 0)
            store.rowHead(i) = next;
        else
            store.nodeNext(prev) = next;
        store.nodeNext(k) = freeNode;
        freeNode = k;
        return;
    }
    if (value == 0.0f) return;
    int q = takeNode();
    int s = store.nodeNext(q);
    store.nodeValue(q) = value;
    store.nodeCol(q) = j;
    store.nodeNext(q) = k;  // the node where the walk stopped, or 0 at the end of the row
    if (prev == 0)
        store.rowHead(i) = q;
    else
        store.nodeNext(prev) = q;
    freeNode = s != 0 ? s : freeNode + 1;
}

void HostRecord::normaliseRows() {
    for (int i = 1; i <= numCons; ++i) {
        if (store.conRhs(i) < 0.0f) {
            store.rowSignFlag(i) = 1;
            store.conRhs(i) = -store.conRhs(i);
            for (int k = store.rowHead(i); k != 0; k = store.nodeNext(k))
                store.nodeValue(k) = -store.nodeValue(k);
            if (store.conType(i) != 2) store.conType(i) = -store.conType(i);
        } else {
            store.rowSignFlag(i) = (store.conRhs(i) == 0.0f && store.conType(i) == -1) ? -1 : 1;
        }
    }
}

int HostRecord::packColumns() {
    // One cursor per row walks its list as the columns go by, so the whole packing is a
    // single pass over n columns and m cursors.
    for (int i = 1; i <= numCons; ++i) store.rowCursor(i) = store.rowHead(i);
    int count = 0;
    for (int j = 1; j <= numVars; ++j) {
        store.colStart(j) = count;
        for (int i = 1; i <= numCons; ++i) {
            int c = store.rowCursor(i);
            if (c != 0 && store.nodeCol(c) == j) {
                ++count;
                store.packedValue(count) = store.nodeValue(c);
                store.packedRow(count) = i;
                store.rowCursor(i) = store.nodeNext(c);
            }
        }
    }
    store.colStart(numVars + 1) = count;
    packColumn = numVars + 1;
    return count;
}

int HostRecord::countNonzeros() const {
    int count = 0;
    for (int i = 1; i <= numCons; ++i)
        for (int k = store.rowHead(i); k != 0; k = store.nodeNext(k))
            if (store.nodeValue(k) != 0.0f) ++count;
    return count;
}

const char* HostRecord::limitMessage() {
    return "The model is at the size limit of the editor; nothing was added.";
}

void HostRecord::growVariables(int n5) {
    const Variant& v = *variant_;
    if (v.hasGoals)
        store.goalCoef.grow(store.goalCoef.rows(), n5);
    else
        store.objCoef.grow(n5);
    if (v.hasQuadratic) {
        store.quadCoef.grow(n5, n5);
        store.varLower.grow(auxRows + n5);
        store.varUpper.grow(auxRows + n5);
        store.conRhs.grow(auxRows + n5);
        store.conType.grow(auxRows + n5);
        store.rowHead.grow(auxRows + n5);
    } else {
        store.varLower.grow(n5);
        store.varUpper.grow(n5);
    }
    if (v.hasVarKinds) store.varKind.grow(n5);
    if (v.hasPacking) store.colStart.grow(2 * conCap_ + n5);
    store.packedValue.grow(n5);
    varCap_ = n5;
    regrowHostArrays(*this);
}

void HostRecord::growConstraints(int m5) {
    const Variant& v = *variant_;
    if (v.hasQuadratic) {
        store.conRhs.grow(m5);
        store.conType.grow(m5);
        store.rowHead.grow(m5);
    } else {
        store.conRhs.grow(m5);
        store.conType.grow(m5);
        store.rowHead.grow(m5);
        store.rowCursor.grow(m5);
        store.rowSignFlag.grow(m5);
        store.colStart.grow(2 * m5 + varCap_);
    }
    conCap_ = m5;
    regrowHostArrays(*this);
}

void HostRecord::growGoals(int g5) {
    store.goalCoef.grow(g5, store.goalCoef.cols());
    store.goalSense.grow(g5);
    goalCap_ = g5;
    regrowHostArrays(*this);
}

bool HostRecord::addVariableSlot() {
    if (numVars + 1 > variant_->nameTableSize || numVars + 1 > kMaxCount) return false;
    // The name table keeps its fixed size; the arrays sized per variable follow n5.
    if (numVars + 1 > varCap_) growVariables(numVars + 1 + 5);
    ++numVars;
    return true;
}

bool HostRecord::addConstraintSlot() {
    if (numCons + 1 > kMaxCount) return false;
    if (numCons + 1 > store.conRhs.size()) growConstraints(numCons + 1 + 5);
    ++numCons;
    return true;
}

bool HostRecord::addGoalSlot() {
    if (!variant_->hasGoals || numGoals + 1 > kMaxCount) return false;
    if (numGoals + 1 > store.goalSense.size()) growGoals(numGoals + 1 + 5);
    ++numGoals;
    return true;
}

void HostRecord::takeModelFrom(HostRecord&& fresh) { *this = std::move(fresh); }

}  // namespace oredit
