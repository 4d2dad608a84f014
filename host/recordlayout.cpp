// The per-variant layout of the record's arrays: model and host arrays in record order
// with their element types and sizes, and the sizing and growth that follow it.
#include "host/recordlayout.h"

#include <cmath>
#include <cstring>

namespace oredit {

namespace {

using F = StoreField;
using E = ElemType;
using R = SizeRule;
using U = UsedRule;

// The column rule is fixed at One, so dimsOf gives a sized one-index array one column. Leaving
// `used` at None keeps the array out of the JSON dump's model arrays, as for rowCursor and
// rowHead, though arraySizes still lists it.
constexpr ArrayEntry one(const char* name, F f, E t, R r, U used = U::None) {
    return {name, f, t, r, R::One, false, used, U::None};
}
constexpr ArrayEntry two(const char* name, F f, E t, R r, R c, U usedRows, U usedCols) {
    return {name, f, t, r, c, true, usedRows, usedCols};
}
// Host entries all carry the same name and field, so a host array is known only by its order among
// them. rec.hostArrays must follow that order.
constexpr ArrayEntry host(E t, R r) {
    return {"host", F::Host, t, r, R::One, false};
}
constexpr ArrayEntry host2(E t, R r, R c) {
    return {"host", F::Host, t, r, c, true};
}

// Arrays 2 to 15 of the linear layout, shared with the goal layout.
const std::vector<ArrayEntry> kLinearMiddle = {
    host(E::Single, R::T),
    host(E::Single, R::T),
    host(E::Double, R::T),
    host(E::Double, R::T),
    one("conRhs", F::conRhs, E::Single, R::M5, U::M),
    host(E::Single, R::M5),
    host(E::Double, R::M5),
    one("conType", F::conType, E::Integer, R::M5, U::M),
    host(E::Integer, R::M5),
    one("rowCursor", F::rowCursor, E::Integer, R::M5),
    host(E::Integer, R::M5),
    host(E::Integer, R::M5),
    one("varLower", F::varLower, E::Single, R::N5, U::N),
    one("varUpper", F::varUpper, E::Single, R::N5, U::N),
};

// Arrays 17 to 26 of the linear layout, shared with the goal layout.
const std::vector<ArrayEntry> kLinearAfterKinds = {
    host(E::Single, R::N5),
    host(E::Single, R::M5),
    host(E::Integer, R::M5),
    host2(E::Double, R::M5, R::M5),
    host(E::Double, R::M5),
    host(E::Integer, R::T),
    host(E::Integer, R::T),
    one("rowSignFlag", F::rowSignFlag, E::Integer, R::M5, U::M),
    one("rowHead", F::rowHead, E::Integer, R::M5),
    one("colStart", F::colStart, E::Integer, R::T, U::NPlus1),
};

// Arrays 34 to 38 of the linear layout: the node pool and the packed columns.
const std::vector<ArrayEntry> kNodes = {
    one("nodeValue", F::nodeValue, E::Single, R::NZ),
    one("nodeNext", F::nodeNext, E::Integer, R::NZ),
    one("nodeCol", F::nodeCol, E::Integer, R::NZ),
    one("packedValue", F::packedValue, E::Single, R::WorkRow),
    one("packedRow", F::packedRow, E::Integer, R::NZ),
};

// The parts are copied, so they must already be built: the tables they come from have to stay
// defined above the layouts that join them, because objects in one source file are initialised in
// order of definition.
std::vector<ArrayEntry> join(std::initializer_list<std::vector<ArrayEntry>> parts) {
    std::vector<ArrayEntry> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// This makes 1 + 14 + 1 + 10 + 7 + 5 = 38 arrays. Adding, dropping or moving an entry changes the
// record file, whose loader compares the stored array count with this table's size.
const std::vector<ArrayEntry> kOrvane = join({
    {one("objCoef", F::objCoef, E::Single, R::N5, U::N)},
    kLinearMiddle,
    {one("varKind", F::varKind, E::Integer, R::N5, U::N)},
    kLinearAfterKinds,
    {
        host(E::Single, R::LinearM5),
        host(E::Integer, R::IntegerN5OrFewVars),
        host2(E::Single, R::Integer2000, R::Integer2),
        host2(E::Integer, R::Integer2000, R::Integer4),
        host(E::Single, R::IntegerN5),
        host(E::Single, R::IntegerN5),
        host(E::Single, R::IntegerN5),
    },
    kNodes,
});

// There is no varKind between the shared parts here, so every later array sits one place earlier
// than it would with one: 1 + 14 + 10 + 4 + 5 = 34 arrays.
const std::vector<ArrayEntry> kTaberin = join({
    {two("goalCoef", F::goalCoef, E::Single, R::G5, R::N5, U::G, U::N)},
    kLinearMiddle,
    kLinearAfterKinds,
    {
        host2(E::Single, R::G5, R::T),
        host2(E::Single, R::G5, R::T),
        one("goalSense", F::goalSense, E::Integer, R::G5, U::G),
        host(E::Single, R::G5),
    },
    kNodes,
});

// The shared parts do not fit this order, so all 28 entries are spelled out. The store's
// packedValue appears under the name workRow, and varLower and varUpper are sized by B instead of
// N5 while their used part is still numVars.
const std::vector<ArrayEntry> kMuskal = {
    one("objCoef", F::objCoef, E::Single, R::N5, U::N),
    host(E::Single, R::A),
    host(E::Single, R::A),
    one("conRhs", F::conRhs, E::Single, R::B, U::M),
    host(E::Single, R::B),
    host(E::Single, R::B),
    one("conType", F::conType, E::Integer, R::B, U::M),
    host(E::Integer, R::B),
    host(E::Integer, R::B),
    one("varLower", F::varLower, E::Single, R::B, U::N),
    one("varUpper", F::varUpper, E::Single, R::B, U::N),
    host(E::Single, R::B),
    host(E::Single, R::B),
    host(E::Integer, R::B),
    host2(E::Double, R::B, R::B),
    host(E::Double, R::B),
    host(E::Integer, R::A),
    host(E::Integer, R::A),
    host(E::Integer, R::B),
    one("rowHead", F::rowHead, E::Integer, R::B),
    host(E::Integer, R::A),
    two("quadCoef", F::quadCoef, E::Single, R::N5, R::N5, U::N, U::N),
    host2(E::Single, R::N5, R::N5),
    one("nodeValue", F::nodeValue, E::Single, R::NZ),
    one("nodeNext", F::nodeNext, E::Integer, R::NZ),
    one("nodeCol", F::nodeCol, E::Integer, R::NZ),
    one("workRow", F::packedValue, E::Single, R::WorkRow),
    host(E::Integer, R::NZ),
};

// Re-creates (keep false) or grows an array to `d`.
template <class T>
void resizeOrGrow(Array1<T>& a, Dims d, bool keep) {
    if (keep)
        a.grow(d.rows);
    else
        a.resize(d.rows);
}
template <class T>
void resizeOrGrow(Array2<T>& a, Dims d, bool keep) {
    if (keep)
        a.grow(d.rows, d.cols);
    else
        a.resize(d.rows, d.cols);
}

// Brings one host array to `d`, keeping every element at its (row, column).
void growHostArray(HostArray& h, Dims d) {
    // Neither dimension ever shrinks: a 3 by 2 array asked to become 2 by 4 ends as 3 by 4.
    if (d.rows <= h.rows && d.cols <= h.cols) return;
    int nr = d.rows > h.rows ? d.rows : h.rows;
    int nc = d.cols > h.cols ? d.cols : h.cols;
    // An array without a buffer, as sizeHostArrays leaves it, has nothing to move; only its
    // dimensions change.
    if (!h.data.empty()) {
        std::size_t es = h.elementSize();
        std::vector<std::uint8_t> nd(static_cast<std::size_t>(nr) * nc * es, 0);
        // A wider row shifts where each later row starts, so rows are copied one at a time. Going
        // from 3 to 5 columns with 4-byte elements, row 1 moves from byte 12 to byte 20, and the
        // new places stay zero.
        for (int r = 0; r < h.rows; ++r)
            std::memcpy(&nd[(static_cast<std::size_t>(r) * nc) * es],
                        &h.data[(static_cast<std::size_t>(r) * h.cols) * es], h.cols * es);
        h.data.swap(nd);
    }
    h.rows = nr;
    h.cols = nc;
}

// Sizes or grows every model array of the layout.
void applyModelLayout(HostRecord& rec, bool keep) {
    // The sizes are taken once, before the loop, because the node capacity depends on nodeValue's
    // size and the loop changes that array.
    LayoutSizes z = layoutSizesOf(rec);
    ModelStore& s = rec.store;
    for (const ArrayEntry& e : recordLayout(rec.kind())) {
        Dims d = dimsOf(e, z);
        visitStoreArray(s, e.field, [&](auto& a) { resizeOrGrow(a, d, keep); });
    }
}

}  // namespace

// The loader refuses a sized record whose auxRows differs from this result, so the factor and the
// rounding are part of the file format. For example, 10 places give 13.33, hence 13, and 15 give
// 19.995, hence 20.
int auxRowsFor(int m5) {
    return static_cast<int>(std::lround(m5 * 1.333));
}

// Rules that do not apply to the current kind of model give 1 instead of 0, so the array keeps its
// place in the record. An Integer2000 by Integer2 array is 2000 by 2 for an integer-linear store
// and 1 by 1 otherwise.
int evaluate(SizeRule rule, const LayoutSizes& z) {
    bool il = z.integerLinear;
    switch (rule) {
        case R::One:
            return 1;
        case R::N5:
            return z.n5;
        case R::M5:
            return z.m5;
        case R::T:
            return z.t();
        case R::G5:
            return z.g5;
        case R::A:
            return z.a();
        case R::B:
            return z.b();
        case R::NZ:
            return z.nz;
        case R::WorkRow:
            return z.nz > z.n5 ? z.nz : z.n5;
        case R::LinearM5:
            return il ? 1 : z.m5;
        case R::IntegerN5OrFewVars:
            // The integer-linear flag wins over fewVars, which matters only when that flag is off.
            return il ? z.n5 : (z.fewVars ? 6000 : 1);
        case R::Integer2000:
            return il ? 2000 : 1;
        case R::Integer2:
            return il ? 2 : 1;
        case R::Integer4:
            return il ? 4 : 1;
        case R::IntegerN5:
            return il ? z.n5 : 1;
    }
    return 0;
}

int usedPlaces(UsedRule rule, const HostRecord& rec) {
    // By the rule's place in UsedRule.
    const int places[] = {0, rec.numVars, rec.numCons, rec.numGoals, rec.numVars + 1};
    // The table must keep the order of the UsedRule enumerators. The result is not limited to the
    // array's size; the JSON lists stop at that themselves.
    return places[static_cast<std::size_t>(rule)];
}

const std::vector<ArrayEntry>& recordLayout(EditorKind kind) {
    return variantFor(kind).recordArrays();
}

const std::vector<ArrayEntry>& linearRecordArrays() {
    return kOrvane;
}

const std::vector<ArrayEntry>& goalRecordArrays() {
    return kTaberin;
}

const std::vector<ArrayEntry>& quadraticRecordArrays() {
    return kMuskal;
}

LayoutSizes layoutSizesOf(const HostRecord& rec) {
    LayoutSizes z;
    HostRecord::StoreShape sh = rec.shape();
    // A store never sized yields the default sizes, which dimsOf recognises by n5 being zero.
    if (sh.varCap == 0) return z;
    z.n5 = sh.varCap;
    z.m5 = sh.conCap;
    z.g5 = sh.goalCap;
    z.aux = rec.variant().hasAuxRows ? rec.auxRows : 0;
    // The pool may have grown past its initial capacity, so the larger number counts: 1000 initial
    // nodes and 2500 in nodeValue give 2500. Before nodeValue is sized, the initial capacity
    // decides.
    z.nz =
        rec.store.nodeValue.size() > sh.initialNodes ? rec.store.nodeValue.size() : sh.initialNodes;
    z.integerLinear = sh.integerLinear;
    z.fewVars = sh.fewVars;
    return z;
}

Dims dimsOf(const ArrayEntry& e, const LayoutSizes& z) {
    if (z.n5 == 0) return {0, e.twoIndex ? 0 : 1};
    return {evaluate(e.rows, z), evaluate(e.cols, z)};
}

// Reports what the store's array really measures, not what the size rules would give.
Dims modelArrayDims(const HostRecord& rec, StoreField f) {
    Dims d{};
    visitStoreArray(rec.store, f, [&d](const auto& a) { d = arrayDims(a); });
    return d;
}

// The shape, and auxRows where the variant has it, must be set first. A pool already larger than
// the initial capacity keeps its size, since nodeValue's present size feeds the calculation.
void sizeModelArrays(HostRecord& rec) {
    applyModelLayout(rec, false);
}

void sizeHostArrays(HostRecord& rec) {
    rec.hostArrays.clear();
    if (!rec.isSized()) return;
    LayoutSizes z = layoutSizesOf(rec);
    for (const ArrayEntry& e : recordLayout(rec.kind())) {
        if (e.field != F::Host) continue;
        Dims d = dimsOf(e, z);
        HostArray h;
        h.type = e.type;
        h.rows = d.rows;
        h.cols = d.cols;
        h.twoIndex = e.twoIndex;
        rec.hostArrays.push_back(std::move(h));
    }
}

// Model arrays grow too, despite the name, and the new shape must be in the record beforehand.
void regrowHostArrays(HostRecord& rec) {
    applyModelLayout(rec, true);
    LayoutSizes z = layoutSizesOf(rec);
    std::size_t k = 0;
    for (const ArrayEntry& e : recordLayout(rec.kind())) {
        if (e.field != F::Host) continue;
        // With fewer host arrays than layout entries, the rest are skipped; none is added here.
        if (k >= rec.hostArrays.size()) break;
        growHostArray(rec.hostArrays[k++], dimsOf(e, z));
    }
}

}  // namespace oredit
