#include "modelfile/native.h"

#include <algorithm>

#include "host/errors.h"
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

struct Header {
    ModelFileKind kind{};
    long second = 0;  // objective sense, or the goal count of a goal file
    long n = 0;
    long m = 0;
    std::string name;
};

bool accepted(const Variant& v, ModelFileKind kind) {
    return std::find(v.readKinds.begin(), v.readKinds.end(), kind) != v.readKinds.end();
}

bool isDense(ModelFileKind kind) {
    return kind == ModelFileKind::Dense21 || kind == ModelFileKind::Dense22;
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
ItemReader::Where nameWhere(ModelFileKind kind) {
    return isDense(kind) ? ItemReader::Where::OnLaterLine : ItemReader::Where::ThisLine;
}

void readSizes(ItemReader& r, const HostRecord& rec, Header& h) {
    bool goalFile = h.kind == ModelFileKind::Goal;
    h.second = goalFile ? r.integer(1, kCountMax, "the goal count")
                        : r.integer(kIntMin, kIntMax, "the sense");
    h.n = r.integer(0, rec.maxVariables(), "the variable count");
    h.m = r.integer(0, rec.maxConstraints(), "the constraint count");
    h.name = heldText(r.name("the problem name", nameWhere(h.kind)), "the problem name");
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

// The node pool asked for: the coefficient count plus a tenth, and spare nodes per
// constraint (and, for the quadratic store, per variable).
double requestedNodes(const Variant& v, long count, const Header& h) {
    if (v.hasQuadratic) return 1.1 * count + 4.0 * h.m + 2.0 * h.n;
    return 1.1 * static_cast<double>(count) + 2.0 * static_cast<double>(h.m);
}

// The layout after the first line, read once into a store sized for the file's counts:
// the node pool is sized when the coefficient count is reached, before any coefficient.
void readBody(ItemReader& r, const Header& h, HostRecord& rec) {
    const Variant& v = rec.variant();
    const int n = static_cast<int>(h.n);
    const int m = static_cast<int>(h.m);
    if (h.kind == ModelFileKind::Linear) {
        for (int j = 1; j <= n; ++j) {
            float lo = r.single("a lower bound");
            float up = r.single("an upper bound");
            float c = r.single("an objective coefficient");
            long kind = r.integer(kIntMin, kIntMax, "a variable kind");
            std::string name = heldText(r.name("a variable name"), "a variable name");
            rec.store.varLower(j) = lo;
            rec.store.varUpper(j) = up;
            if (v.hasGoals) {
                rec.store.goalCoef(1, j) = c;
                kind = codeOf(VarKind::Continuous);
            } else {
                rec.store.objCoef(j) = c;
            }
            if (v.hasVarKinds) rec.store.varKind(j) = static_cast<int>(kind);
            noteBounds(rec, lo, up, v.hasVarKinds ? kind : codeOf(VarKind::Continuous));
            rec.store.varName(j) = std::move(name);
        }
    } else {
        if (h.kind == ModelFileKind::Goal) {
            const long goals = h.second;
            for (long g = 1; g <= goals; ++g) {
                long sense = r.integer(kIntMin, kIntMax, "a goal sense");
                if (v.hasGoals)
                    rec.store.goalSense(static_cast<int>(g)) = static_cast<int>(sense);
                else if (g == 1)
                    rec.objSense = static_cast<int>(sense);
            }
            for (long g = 1; g <= goals; ++g)
                for (int k = 1; k <= n; ++k) {
                    float c = r.single("a goal coefficient");
                    if (v.hasGoals)
                        rec.store.goalCoef(static_cast<int>(g), k) = c;
                    else if (g == 1)
                        rec.store.objCoef(k) = c;
                }
        } else {  // Quadratic
            for (int k = 1; k <= n; ++k) {
                float c = r.single("an objective coefficient");
                rec.store.objCoef(k) = c;
            }
            long p = r.integer(0, h.n * h.n, "the quadratic count");
            for (long q = 0; q < p; ++q) {
                int row = static_cast<int>(r.integer(1, n, "a quadratic row index"));
                int col = static_cast<int>(r.integer(1, n, "a quadratic column index"));
                float c = r.single("a quadratic coefficient");
                rec.store.quadCoef(row, col) = c;
            }
        }
        for (int j = 1; j <= n; ++j) {
            float lo = r.single("a lower bound");
            float up = r.single("an upper bound");
            std::string name = heldText(r.name("a variable name"), "a variable name");
            rec.store.varLower(j) = lo;
            rec.store.varUpper(j) = up;
            noteBounds(rec, lo, up, 0);
            rec.store.varName(j) = std::move(name);
        }
    }
    long count = r.integer(0, kMaxCount, "the coefficient count");
    rec.resizeNodePool(requestedNodes(v, count, h));
    CoefficientBatch batch;
    batch.reserve(static_cast<std::size_t>(count));
    for (long q = 0; q < count; ++q) {
        int i = static_cast<int>(r.integer(1, m, "a constraint index"));
        int k = static_cast<int>(r.integer(1, n, "a variable index"));
        batch.add(i, k, r.single("a coefficient"));
    }
    batch.storeInto(rec);
    for (int i = 1; i <= m; ++i) {
        rec.store.conType(i) = relationCode(r);
        rec.store.conRhs(i) = r.single("a right-hand side");
    }
}

void takeSizes(HostRecord& rec, const Header& h) {
    rec.numVars = static_cast<int>(h.n);
    rec.numCons = static_cast<int>(h.m);
    rec.problemName = h.name;
    if (rec.variant().hasGoals) {
        // A linear file becomes a model of one goal.
        rec.numGoals = h.kind == ModelFileKind::Goal ? static_cast<int>(h.second) : 1;
    } else if (h.kind != ModelFileKind::Goal) {
        rec.objSense = static_cast<int>(h.second);
    }
}

void readDense(ItemReader& r, const Header& h, HostRecord& rec) {
    r.number("the dense layout's extra item");
    takeSizes(rec, h);
    rec.setBoundsFlag(0);
    rec.sizeModelStore(0);
    const int n = rec.numVars, m = rec.numCons;
    for (int j = 1; j <= n; ++j) {
        rec.store.objCoef(j) = r.single("an objective coefficient");
        rec.store.varName(j) =
            heldText(r.name("a variable name", nameWhere(h.kind)), "a variable name");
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

}  // namespace

NativeReadResult readNativeModel(std::string_view text, HostRecord& rec) {
    const Variant& v = rec.variant();
    ItemReader r(text);
    Header h;
    const int code = readKindCode(r);
    h.kind = static_cast<ModelFileKind>(code);
    if (!accepted(v, h.kind)) return {NativeReadStatus::WrongKind, code};
    readSizes(r, rec, h);

    if (isDense(h.kind)) {
        readDense(r, h, rec);
        return {NativeReadStatus::Read, code};
    }

    // One pass: the store is created for the header's sizes, and its node pool sized
    // exactly once the coefficient count is read.
    takeSizes(rec, h);
    rec.sizeModelStore(0);
    if (v.hasGoals && h.kind == ModelFileKind::Linear)
        rec.store.goalSense(1) = static_cast<int>(h.second);
    readBody(r, h, rec);
    return {NativeReadStatus::Read, code};
}

void writeNativeModel(const HostRecord& rec, std::string& out) {
    const Variant& v = rec.variant();
    const ModelStore& st = rec.store;
    const int n = rec.numVars, m = rec.numCons;
    const ModelFileKind kind = v.saveKind;
    requireWritable(rec);
    ItemWriter w(out);

    w.integer(codeOf(kind));
    w.integer(v.hasGoals ? rec.numGoals : rec.objSense);
    w.integer(n);
    w.integer(m);
    w.name(rec.problemName);
    w.endLine();

    if (kind == ModelFileKind::Linear) {
        for (int j = 1; j <= n; ++j) {
            w.single(boundAsWritten(st.varLower(j)));
            w.single(boundAsWritten(st.varUpper(j)));
            w.single(st.objCoef(j));
            w.integer(v.hasVarKinds ? st.varKind(j) : codeOf(VarKind::Continuous));
            w.name(st.varName(j));
            w.endLine();
        }
    } else {
        if (kind == ModelFileKind::Goal) {
            for (int g = 1; g <= rec.numGoals; ++g) {
                w.integer(st.goalSense(g));
                w.endLine();
            }
            for (int g = 1; g <= rec.numGoals; ++g)
                for (int k = 1; k <= n; ++k) {
                    w.single(st.goalCoef(g, k));
                    w.endLine();
                }
        } else {  // Quadratic
            for (int k = 1; k <= n; ++k) {
                w.single(st.objCoef(k));
                w.endLine();
            }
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
        }
        for (int j = 1; j <= n; ++j) {
            w.single(boundAsWritten(st.varLower(j)));
            w.single(boundAsWritten(st.varUpper(j)));
            w.name(st.varName(j));
            w.endLine();
        }
    }

    // The row lists give the coefficients constraint by constraint, columns ascending.
    auto kept = [&](int node) {
        return st.nodeValue(node) != 0.0f && st.nodeCol(node) >= 1 && st.nodeCol(node) <= n;
    };
    long count = 0;
    for (int i = 1; i <= m; ++i)
        for (int k = st.rowHead(i); k != 0; k = st.nodeNext(k))
            if (kept(k)) ++count;
    // A coefficient line is under 50 characters, a constraint line under 32: room for all
    // of them at once, so the text is not copied as it grows.
    out.reserve(out.size() + 16 + static_cast<std::size_t>(count) * 50 +
                static_cast<std::size_t>(m) * 32);
    w.integer(count);
    w.endLine();
    for (int i = 1; i <= m; ++i)
        for (int k = st.rowHead(i); k != 0; k = st.nodeNext(k)) {
            if (!kept(k)) continue;
            w.integer(i);
            w.integer(st.nodeCol(k));
            w.dbl(static_cast<double>(st.nodeValue(k)));
            w.endLine();
        }
    for (int i = 1; i <= m; ++i) {
        w.integer(codeOf(shownRelation(st.conType(i))));
        w.single(st.conRhs(i));
        w.endLine();
    }
}

std::string nativeModelText(const HostRecord& rec) {
    std::string out;
    std::size_t goals = rec.variant().hasGoals && rec.numGoals > 0 ? rec.numGoals : 0;
    out.reserve(64 + static_cast<std::size_t>(rec.numVars) * (60 + 16 * goals));
    writeNativeModel(rec, out);
    return out;
}

}  // namespace oredit
