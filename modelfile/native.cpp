#include "modelfile/native.h"

#include <algorithm>
#include <utility>

#include "host/errors.h"
#include "host/objective.h"
#include "host/rownodes.h"
#include "host/storecodes.h"
#include "modelfile/coefbatch.h"
#include "modelfile/items.h"
#include "modelfile/modellimits.h"

namespace oredit {

namespace {

constexpr float kUnboundedFrom = 1e15f;  // an upper bound at or above this is no bound
constexpr long kIntMin = -32768;
constexpr long kIntMax = 32767;
// Counts leave room for the five spare places, which must stay 16-bit too.
constexpr long kCountMax = kMaxCount - 5;

// The sizes line after the kind code.
struct Header {
    long second = 0;  // objective sense, or the goal count of a goal file
    long n = 0;
    long m = 0;
    std::string name;
};

bool accepted(const Variant& v, ModelFileKind kind) {
    return std::find(v.readKinds.begin(), v.readKinds.end(), kind) != v.readKinds.end();
}

// The kind code, or 0 when the first item is no number (such a file is refused like any
// other foreign file).
int readKindCode(ItemReader& r) {
    try {
        return static_cast<int>(r.integer(kIntMin, kIntMax, "the kind code"));
    } catch (const EditorError& e) {
        if (e.code() == err::typeMismatch || e.code() == err::indexOutOfRange) return 0;
        throw;
    }
}

// The dense layouts break their lines anywhere: a name may stand on a line of its own after
// a number. The written layouts keep every name on the line of the numbers before it, where
// an empty name is the end of its line.
constexpr ItemReader::Where kWrittenNames = ItemReader::Where::ThisLine;
constexpr ItemReader::Where kDenseNames = ItemReader::Where::OnLaterLine;

// The goal layout's second item is its goal count; the other layouts' is the sense.
enum class SecondItem { Sense, GoalCount };

void readSizes(ItemReader& r, const HostRecord& rec, Header& h, SecondItem second,
               ItemReader::Where names = kWrittenNames) {
    h.second = second == SecondItem::GoalCount ? r.integer(1, kCountMax, "the goal count")
                                               : r.integer(kIntMin, kIntMax, "the sense");
    h.n = r.integer(0, rec.maxVariables(), "the variable count");
    h.m = r.integer(0, rec.maxConstraints(), "the constraint count");
    h.name = heldText(r.name("the problem name", names), "the problem name");
}

// The store is created once, for the sizes line's counts and `objectiveRows` rows; a
// layout of one objective row gives its sense on the sizes line.
void createStore(HostRecord& rec, const Header& h, long objectiveRows) {
    rec.numVars = static_cast<int>(h.n);
    rec.numCons = static_cast<int>(h.m);
    rec.problemName = h.name;
    takeObjectiveRowCount(rec, static_cast<int>(objectiveRows));
    rec.sizeModelStore(0);
}

void noteBounds(HostRecord& rec, float lower, float upper, long kind) {
    if (lower != 0.0f || upper < kUnboundedFrom || kind != codeOf(VarKind::Continuous))
        rec.setBoundsFlag(1);
}

int relationCode(ItemReader& r) {
    long code = r.integer(kIntMin, kIntMax, "a relation code");
    // Anything but "<=" and ">=" is held as "=", the way it is shown.
    return codeOf(shownRelation(static_cast<int>(code)));
}

// One line per variable of the layouts that give the objective apart: lower and upper
// bound and name.
void readBoundsLines(ItemReader& r, const Header& h, HostRecord& rec) {
    const int n = static_cast<int>(h.n);
    for (int j = 1; j <= n; ++j) {
        float lo = r.single("a lower bound");
        float up = r.single("an upper bound");
        std::string name = heldText(r.name("a variable name"), "a variable name");
        rec.store.varLower(j) = lo;
        rec.store.varUpper(j) = up;
        noteBounds(rec, lo, up, codeOf(VarKind::Continuous));
        rec.store.varName(j) = std::move(name);
    }
}

// The coefficient count, then one line per coefficient: the node pool is sized when the
// count is reached, before any coefficient, to the count plus a tenth and `sparePerRow`
// nodes per constraint and `sparePerColumn` per variable.
void readCoefficientLines(ItemReader& r, const Header& h, HostRecord& rec, double sparePerRow,
                          double sparePerColumn) {
    const int n = static_cast<int>(h.n);
    const int m = static_cast<int>(h.m);
    long count = r.integer(0, kMaxCount, "the coefficient count");
    double nodes = 1.1 * static_cast<double>(count) + sparePerRow * static_cast<double>(h.m);
    if (sparePerColumn != 0.0) nodes += sparePerColumn * static_cast<double>(h.n);
    rec.resizeNodePool(nodes);
    CoefficientBatch batch;
    batch.reserve(static_cast<std::size_t>(count));
    for (long q = 0; q < count; ++q) {
        const ItemReader::IndexedSingle e =
            r.indexedSingle(m, n, "a constraint index", "a variable index", "a coefficient");
        batch.add(e.row, e.column, e.value);
    }
    batch.storeInto(rec);
}

// One line per constraint: relation code and right-hand side.
void readConstraintLines(ItemReader& r, const Header& h, HostRecord& rec) {
    const int m = static_cast<int>(h.m);
    for (int i = 1; i <= m; ++i) {
        rec.store.conType(i) = relationCode(r);
        rec.store.conRhs(i) = r.single("a right-hand side");
    }
}

// The linear layout: per variable its bounds, objective coefficient, kind and name.
void readLinearLayout(ItemReader& r, HostRecord& rec, NativeReadResult&) {
    Header h;
    const Variant& v = rec.variant();
    readSizes(r, rec, h, SecondItem::Sense);
    createStore(rec, h, 1);
    setObjectiveSense(rec, 1, static_cast<int>(h.second));
    const int n = static_cast<int>(h.n);
    for (int j = 1; j <= n; ++j) {
        float lo = r.single("a lower bound");
        float up = r.single("an upper bound");
        float c = r.single("an objective coefficient");
        long kind = r.integer(kIntMin, kIntMax, "a variable kind");
        std::string name = heldText(r.name("a variable name"), "a variable name");
        rec.store.varLower(j) = lo;
        rec.store.varUpper(j) = up;
        objectiveCoef(rec, 1, j) = c;
        if (v.hasVarKinds) rec.store.varKind(j) = static_cast<int>(kind);
        noteBounds(rec, lo, up, codeOf(effectiveKindOf(rec, j)));
        rec.store.varName(j) = std::move(name);
    }
    readCoefficientLines(r, h, rec, 2.0, 0.0);
    readConstraintLines(r, h, rec);
}

// The goal layout: the goals' senses, their coefficient rows, then the bounds lines. A model
// of fewer objective rows keeps the first of them.
void readGoalLayout(ItemReader& r, HostRecord& rec, NativeReadResult& result) {
    Header h;
    readSizes(r, rec, h, SecondItem::GoalCount);
    createStore(rec, h, h.second);
    const long goals = h.second;
    const long kept = std::min<long>(goals, objectiveRowCount(rec));
    result.goalsPassedOver = static_cast<int>(goals - kept);
    const int n = static_cast<int>(h.n);
    for (long g = 1; g <= goals; ++g) {
        long sense = r.integer(kIntMin, kIntMax, "a goal sense");
        if (g <= kept) setObjectiveSense(rec, static_cast<int>(g), static_cast<int>(sense));
    }
    for (long g = 1; g <= goals; ++g)
        for (int k = 1; k <= n; ++k) {
            float c = r.single("a goal coefficient");
            if (g <= kept) objectiveCoef(rec, static_cast<int>(g), k) = c;
        }
    readBoundsLines(r, h, rec);
    readCoefficientLines(r, h, rec, 2.0, 0.0);
    readConstraintLines(r, h, rec);
}

// The quadratic layout: the linear objective row, the quadratic count and one line per
// quadratic coefficient, then the bounds lines. Its store keeps spare nodes per variable
// as well.
void readQuadraticLayout(ItemReader& r, HostRecord& rec, NativeReadResult&) {
    Header h;
    readSizes(r, rec, h, SecondItem::Sense);
    createStore(rec, h, 1);
    setObjectiveSense(rec, 1, static_cast<int>(h.second));
    const int n = static_cast<int>(h.n);
    for (int k = 1; k <= n; ++k)
        objectiveCoef(rec, 1, k) = r.single("an objective coefficient");
    long p = r.integer(0, h.n * h.n, "the quadratic count");
    for (long q = 0; q < p; ++q) {
        const ItemReader::IndexedSingle e = r.indexedSingle(
            n, n, "a quadratic row index", "a quadratic column index", "a quadratic coefficient");
        rec.store.quadCoef(e.row, e.column) = e.value;
    }
    readBoundsLines(r, h, rec);
    readCoefficientLines(r, h, rec, 4.0, 2.0);
    readConstraintLines(r, h, rec);
}

// The dense layouts: an extra item after the sizes, the objective row with the names, then
// per constraint every coefficient, its relation and right-hand side.
void readDenseLayout(ItemReader& r, HostRecord& rec, NativeReadResult&) {
    Header h;
    readSizes(r, rec, h, SecondItem::Sense, kDenseNames);
    r.number("the dense layout's extra item");
    createStore(rec, h, 1);
    setObjectiveSense(rec, 1, static_cast<int>(h.second));
    // Its variables have no bounds or kinds to show, whatever the record held before.
    rec.setBoundsFlag(0);
    const int n = rec.numVars, m = rec.numCons;
    for (int j = 1; j <= n; ++j) {
        objectiveCoef(rec, 1, j) = r.single("an objective coefficient");
        rec.store.varName(j) = heldText(r.name("a variable name", kDenseNames), "a variable name");
    }
    CoefficientBatch batch;
    for (int i = 1; i <= m; ++i) {
        for (int k = 1; k <= n; ++k) {
            float a = r.single("a coefficient");
            if (a != 0.0f) batch.add(i, k, a);
        }
        rec.store.conType(i) = relationCode(r);
        rec.store.conRhs(i) = r.single("a right-hand side");
    }
    batch.storeInto(rec);
}

using LayoutReader = void (*)(ItemReader&, HostRecord&, NativeReadResult&);

struct Layout {
    ModelFileKind kind;
    LayoutReader read;
};

// Every layout the reader knows, by its kind code; each reads the file after the code in
// one pass.
constexpr Layout kLayouts[] = {
    {ModelFileKind::Linear, readLinearLayout},       {ModelFileKind::Goal, readGoalLayout},
    {ModelFileKind::Quadratic, readQuadraticLayout}, {ModelFileKind::Dense21, readDenseLayout},
    {ModelFileKind::Dense22, readDenseLayout},
};

LayoutReader layoutReader(ModelFileKind kind) {
    for (const Layout& l : kLayouts)
        if (l.kind == kind) return l.read;
    return nullptr;
}

}  // namespace

NativeReadResult readNativeModel(std::string_view text, HostRecord& rec) {
    ItemReader r(text);
    const int code = readKindCode(r);
    const ModelFileKind kind = static_cast<ModelFileKind>(code);
    LayoutReader read = layoutReader(kind);
    if (read == nullptr || !accepted(rec.variant(), kind))
        return {NativeReadStatus::WrongKind, code};
    NativeReadResult result{NativeReadStatus::Read, code};
    read(r, rec, result);
    return result;
}

namespace {

void writeSizes(ItemWriter& w, const HostRecord& rec, int second) {
    w.integer(codeOf(rec.variant().saveKind));
    w.integer(second);
    w.integer(rec.numVars);
    w.integer(rec.numCons);
    w.name(rec.problemName);
    w.endLine();
}

void writeBoundsLines(ItemWriter& w, const HostRecord& rec) {
    const ModelStore& st = rec.store;
    for (int j = 1; j <= rec.numVars; ++j) {
        w.single(boundAsWritten(st.varLower(j)));
        w.single(boundAsWritten(st.varUpper(j)));
        w.name(st.varName(j));
        w.endLine();
    }
}

// The row lists give the coefficients constraint by constraint, columns ascending; the
// constraint lines follow.
void writeCoefficientAndConstraintLines(ItemWriter& w, const HostRecord& rec) {
    const ModelStore& st = rec.store;
    const int n = rec.numVars, m = rec.numCons;
    long count = 0;
    forEachKeptCoefficient(st, m, n, [&count](int, int, float) { ++count; });
    // A coefficient line is under 50 characters, a constraint line under 32: room for all
    // of them at once, so the text is not copied as it grows.
    w.expect(16 + static_cast<std::size_t>(count) * 50 + static_cast<std::size_t>(m) * 32);
    w.integer(count);
    w.endLine();
    forEachKeptCoefficient(st, m, n, [&w](int i, int col, float value) {
        w.indexedValueLine(i, col, static_cast<double>(value));
    });
    for (int i = 1; i <= m; ++i) {
        w.integer(codeOf(shownRelation(st.conType(i))));
        w.single(st.conRhs(i));
        w.endLine();
    }
}

void writeLinearLayout(const HostRecord& rec, ItemWriter& w) {
    const ModelStore& st = rec.store;
    writeSizes(w, rec, objectiveSense(rec, 1));
    for (int j = 1; j <= rec.numVars; ++j) {
        w.single(boundAsWritten(st.varLower(j)));
        w.single(boundAsWritten(st.varUpper(j)));
        w.single(objectiveCoef(rec, 1, j));
        w.integer(codeOf(effectiveKindOf(rec, j)));
        w.name(st.varName(j));
        w.endLine();
    }
    writeCoefficientAndConstraintLines(w, rec);
}

void writeGoalLayout(const HostRecord& rec, ItemWriter& w) {
    const int rows = objectiveRowCount(rec);
    writeSizes(w, rec, rows);
    for (int g = 1; g <= rows; ++g) {
        w.integer(objectiveSense(rec, g));
        w.endLine();
    }
    for (int g = 1; g <= rows; ++g)
        for (int k = 1; k <= rec.numVars; ++k) {
            w.single(objectiveCoef(rec, g, k));
            w.endLine();
        }
    writeBoundsLines(w, rec);
    writeCoefficientAndConstraintLines(w, rec);
}

void writeQuadraticLayout(const HostRecord& rec, ItemWriter& w) {
    const ModelStore& st = rec.store;
    writeSizes(w, rec, objectiveSense(rec, 1));
    for (int k = 1; k <= rec.numVars; ++k) {
        w.single(objectiveCoef(rec, 1, k));
        w.endLine();
    }
    const int n = quadraticOrder(rec);
    long p = 0;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (st.quadCoef(r, c) != 0.0f) ++p;
    w.integer(p);
    w.endLine();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            float q = st.quadCoef(r, c);
            if (q == 0.0f) continue;
            w.integer(r);
            w.integer(c);
            w.single(q);
            w.endLine();
        }
    writeBoundsLines(w, rec);
    writeCoefficientAndConstraintLines(w, rec);
}

using LayoutWriter = void (*)(const HostRecord&, ItemWriter&);

struct WrittenLayout {
    ModelFileKind kind;
    LayoutWriter write;
    // The text before the coefficient lines takes about 64 bytes, and per variable 60 and
    // this many per objective row on lines of their own.
    std::size_t bytesPerObjectiveRow;
};

// The layouts a variant saves in (saveKind); the dense layouts are never written.
constexpr WrittenLayout kWrittenLayouts[] = {
    {ModelFileKind::Linear, writeLinearLayout, 0},
    {ModelFileKind::Goal, writeGoalLayout, 16},
    {ModelFileKind::Quadratic, writeQuadraticLayout, 0},
};

const WrittenLayout* writtenLayout(const Variant& v) {
    for (const WrittenLayout& l : kWrittenLayouts)
        if (l.kind == v.saveKind) return &l;
    return nullptr;
}

void writeWith(const HostRecord& rec, ItemWriter& w) {
    requireWritable(rec);
    if (const WrittenLayout* l = writtenLayout(rec.variant())) l->write(rec, w);
    w.finish();
}

}  // namespace

void writeNativeModel(const HostRecord& rec, std::string& out) {
    ItemWriter w(out);
    writeWith(rec, w);
}

void writeNativeModel(const HostRecord& rec, const std::function<void(std::string_view)>& put) {
    ItemWriter w(put);
    writeWith(rec, w);
}

std::string nativeModelText(const HostRecord& rec) {
    std::string out;
    const WrittenLayout* l = writtenLayout(rec.variant());
    const int rows = objectiveRowCount(rec);
    std::size_t perRow = l != nullptr && rows > 0 ? l->bytesPerObjectiveRow : 0;
    out.reserve(64 + static_cast<std::size_t>(rec.numVars) *
                         (60 + perRow * static_cast<std::size_t>(rows)));
    writeNativeModel(rec, out);
    return out;
}

}  // namespace oredit
