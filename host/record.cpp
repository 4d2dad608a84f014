/*
 * Keeps a record's model and its store in step: it sizes the arrays, holds each constraint's
 * coefficients as a chain of nodes in rising column order, and makes room when the model grows.
 * sizeModelStore comes first, since it sets the capacities that the add methods compare with and
 * resets freeNode. setCoefficient then takes nodes from the pool and gives them back, and
 * getCoefficient relies on the order it keeps.
 */
#include "host/record.h"

#include <algorithm>
#include <cmath>

#include "host/hosttexts.h"
#include "host/objective.h"
#include "host/recordlayout.h"
#include "host/rownodes.h"
#include "host/storecodes.h"

namespace oredit {

namespace {

constexpr float kNoBound = 1e30f;

}  // namespace

HostRecord::HostRecord(EditorKind kind) : variant_(&variantFor(kind)) {
    hostOnly.afterModelPresent.assign(static_cast<std::size_t>(variant_->hostBytes10), 0);
    hostOnly.afterPackColumn.assign(static_cast<std::size_t>(variant_->hostBytes17), 0);
    hostOnly.afterFreeNode.assign(static_cast<std::size_t>(variant_->hostBytes19), 0);
    const auto& defaults = defaultHostTexts();
    for (int k = 0; k < kHostTextCount; ++k)
        hostTexts[k] = defaults[k];
    store.varName.resize(variant_->nameTableSize);
}

const std::string& HostRecord::hostText(int entry) const {
    static const std::string empty;
    if (entry < 1 || entry > kHostTextCount) return empty;
    return hostTexts[static_cast<std::size_t>(entry - 1)];
}

float& HostRecord::headerValue(int field) {
    if (field < 1 || field > kHeaderValueCount)
        raiseError(err::indexOutOfRange, loc::headerValueIndex);
    return headerValues[static_cast<std::size_t>(field - 1)];
}

float HostRecord::headerValue(int field) const {
    if (field < 1 || field > kHeaderValueCount)
        raiseError(err::indexOutOfRange, loc::headerValueIndex);
    return headerValues[static_cast<std::size_t>(field - 1)];
}

int HostRecord::nodeCapacityFor(double requestedNonzeros) const {
    // The estimate is computed in single precision, as the sizes are.
    float r = static_cast<float>(requestedNonzeros);
    // The negated test sends NaN, like 0 and negative requests, to the estimate. Density is a
    // percentage; without one, a tenth of the places is assumed. For 95 variables and 95
    // constraints without auxiliary rows that gives 1000 + 200 + 1 = 1201 nodes.
    if (!(r >= 1.0f)) {
        float d = density();
        float n5 = static_cast<float>(numVars + 5);
        float m5 = static_cast<float>(numCons + 5);
        if (variant_->hasAuxRows) {
            float aux = static_cast<float>(auxRowsFor(numCons + 5));
            float a = 3.0f * n5 + 2.0f * aux;
            float b = aux + n5;
            r = d > 0.0f ? a * b * d / 100.0f : a * b * 0.1f;
        } else {
            r = d > 0.0f ? m5 * n5 * d / 100.0f + 2.0f * m5 + 1.0f
                         : m5 * n5 * 0.1f + 2.0f * m5 + 1.0f;
        }
    }
    if (!(r >= 1000.0f)) return 1000;
    if (r > 30000.0f) return 30000;
    return static_cast<int>(std::lround(r));
}

HostRecord::StoreShape HostRecord::shape() const {
    return {varCap_, conCap_, goalCap_, initialNodeCapacity_, integerLinear_, fewVars_};
}

void HostRecord::setShape(const StoreShape& sh) {
    varCap_ = sh.varCap;
    conCap_ = sh.conCap;
    goalCap_ = sh.goalCap;
    initialNodeCapacity_ = sh.initialNodes;
    integerLinear_ = sh.integerLinear;
    fewVars_ = sh.fewVars;
}

// Set the counts, the density and the model kind before this call, as capacities and flags are
// derived from them. The previous store is discarded.
void HostRecord::sizeModelStore(double requestedNonzeros) {
    const Variant& v = *variant_;
    int n = numVars > 0 ? numVars : 0;
    int m = numCons > 0 ? numCons : 0;
    int g = numGoals > 0 ? numGoals : 0;
    if (v.hasAuxRows) auxRows = auxRowsFor(m + 5);
    initialNodeCapacity_ = nodeCapacityFor(requestedNonzeros);
    varCap_ = n + 5;
    conCap_ = m + 5;
    goalCap_ = goalPlacesFor(v, g);
    integerLinear_ = isModelKind(ModelKind::IntegerLinear);
    fewVars_ = n <= 2;

    store = ModelStore{};
    store.varName.resize(v.nameTableSize);
    sizeModelArrays(*this);
    sizeHostArrays(*this);
    for (int j = 1; j <= n; ++j)
        store.varUpper(j) = kNoBound;
    freeNode = 1;
}

void HostRecord::resizeNodePool(double requestedNonzeros) {
    initialNodeCapacity_ = nodeCapacityFor(requestedNonzeros);
    // Emptied first, so that the new pool holds only unused nodes and freeNode can restart at 1.
    // The rows must be empty by then, or their chains would lead into the reset pool.
    for (Array1<float>* a : {&store.nodeValue, &store.packedValue})
        a->resize(0);
    for (Array1<int>* a : {&store.nodeNext, &store.nodeCol, &store.packedRow})
        a->resize(0);
    regrowHostArrays(*this);  // the node arrays at the new capacity
    sizeHostArrays(*this);    // and the host arrays, all zero, for it
    freeNode = 1;
}

double HostRecord::getCoefficient(int i, int j) const {
    for (int k : rowNodes(store, i)) {
        // Columns rise along a row, so the first node at or past j decides: it is j's own, or the
        // coefficient is absent and counts as 0.
        if (store.nodeCol(k) < j) continue;
        return store.nodeCol(k) == j ? static_cast<double>(store.nodeValue(k)) : 0.0;
    }
    return 0.0;
}

// Returns a free node without advancing freeNode; setCoefficient does that after reading the
// node's old link. A caller that left it out would be given the same node again.
int HostRecord::takeNode() {
    int q = freeNode;
    if (q < 1) raiseError(err::indexOutOfRange, loc::nodeIndex);
    if (q > store.nodeValue.size()) {
        // Free list and high-water area are used up: the pool grows, up to the 16-bit
        // limit of node indexes. The new nodes are never-used ones above the high water.
        if (q > kMaxNodes) raiseError(err::outOfMemory, loc::nodePoolFull, "node pool full");
        int size = store.nodeValue.size();
        // Grows by half, but by at least 1000 nodes: 1500 becomes 2500, and 4000 becomes 6000.
        int grown = size + (size / 2 > 1000 ? size / 2 : 1000);
        if (grown > kMaxNodes) grown = kMaxNodes;
        if (grown < q) grown = q;
        store.nodeValue.grow(grown);
        regrowHostArrays(*this);
    }
    return q;
}

// Overwrites, unlinks or inserts column j's node; a value of 0 unlinks it or adds nothing, so no
// zero is stored. With nodes for columns 2 and 5, setting column 3 stops at 5 with prev at 2, and
// the new node is linked between them.
void HostRecord::setCoefficient(int i, int j, float value) {
    // The walk stops at column j's node or where it would stand; prev is the node before.
    int prev = 0;
    auto walk = rowNodes(store, i).begin();
    for (; walk.node() != 0 && store.nodeCol(*walk) < j; ++walk)
        prev = *walk;
    const int k = walk.node();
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
    // A recycled node's link names the next free node; a never-used one has link 0, so the node
    // above it follows. With freeNode at 3, freeing node 1 links it to 3, and taking it again
    // brings freeNode back to 3.
    freeNode = s != 0 ? s : freeNode + 1;
}

void HostRecord::normaliseRows() {
    if (!variant_->normalisesRows) return;
    for (int i = 1; i <= numCons; ++i) {
        if (store.conRhs(i) < 0.0f) {
            store.rowSignFlag(i) = 1;
            store.conRhs(i) = -store.conRhs(i);
            for (int k : rowNodes(store, i))
                store.nodeValue(k) = -store.nodeValue(k);
            // Less and Greater are 1 and -1, so the sign change swaps them: -2x <= -6 becomes 2x
            // >= 6. Equal is 2 and has to keep its code.
            if (relationOf(store, i) != Relation::Equal) store.conType(i) = -store.conType(i);
        } else {
            store.rowSignFlag(i) =
                (store.conRhs(i) == 0.0f && relationOf(store, i) == Relation::Greater) ? -1 : 1;
        }
    }
}

const char* HostRecord::limitMessage() {
    return "The model is at the size limit of the editor; nothing was added.";
}

int HostRecord::maxVariables() const {
    return std::min(variant_->nameTableSize, kMaxCount - 5);
}

int HostRecord::maxConstraints() const {
    int m = kMaxCount - 5;
    // Counts down until the auxRows belonging to the capacity, five places above the count, fits
    // the limit too.
    if (variant_->hasAuxRows)
        while (m > 0 && auxRowsFor(m + 5) > kMaxCount)
            --m;
    return m;
}

void HostRecord::growNameTable(int entries) {
    store.varName.grow(entries);
}

void HostRecord::growVariables(int n5) {
    varCap_ = n5;
    regrowHostArrays(*this);
}

void HostRecord::growConstraints(int m5) {
    conCap_ = m5;
    // The quadratic store's per-constraint arrays hold auxRows + n5 places; auxRows
    // follows m5 as the sizing step sets it, so the record stays as if sized anew.
    if (variant_->hasAuxRows) {
        int aux = auxRowsFor(m5);
        if (aux > auxRows) auxRows = aux;
    }
    regrowHostArrays(*this);
}

void HostRecord::growGoals(int g5) {
    goalCap_ = g5;
    regrowHostArrays(*this);
}

bool HostRecord::addVariableSlot() {
    // The name table keeps its fixed size; the arrays sized per variable follow n5.
    if (numVars + 1 > variant_->nameTableSize || numVars + 1 > kMaxCount) return false;
    if (!isSized()) return false;
    // A store sized for 10 variables has capacity 15; the 16th variable raises it to 21. The
    // refusals come earlier, so a false return leaves the record unchanged.
    if (numVars + 1 > varCap_) growVariables(numVars + 1 + 5);
    ++numVars;
    return true;
}

bool HostRecord::addConstraintSlot() {
    if (numCons + 1 > kMaxCount || !isSized()) return false;
    // The quadratic store's auxRows (about 1.333 m5) is a 16-bit record field as well.
    if (variant_->hasAuxRows && numCons + 1 > conCap_ && auxRowsFor(numCons + 1 + 5) > kMaxCount)
        return false;
    if (numCons + 1 > conCap_) growConstraints(numCons + 1 + 5);
    ++numCons;
    return true;
}

bool HostRecord::addGoalSlot() {
    if (!objectiveHasGoalRows(*variant_) || numGoals + 1 > kMaxCount || !isSized()) return false;
    if (numGoals + 1 > goalCap_) growGoals(numGoals + 1 + 5);
    ++numGoals;
    return true;
}

// The shape travels with the arrays, because later add calls compare the counts with its
// capacities. The variant is not taken over, so fresh has to be of the same editor kind.
void HostRecord::takeModelFrom(HostRecord&& fresh) {
    numVars = fresh.numVars;
    numCons = fresh.numCons;
    objSense = fresh.objSense;
    numGoals = fresh.numGoals;
    if (variant_->hasAuxRows) auxRows = fresh.auxRows;
    if (variant_->hasPacking) packColumn = fresh.packColumn;
    freeNode = fresh.freeNode;
    problemName = std::move(fresh.problemName);
    setBoundsFlag(fresh.boundsFlag());
    store = std::move(fresh.store);
    hostArrays = std::move(fresh.hostArrays);
    setShape(fresh.shape());
}

}  // namespace oredit
