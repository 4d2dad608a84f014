// Packing the columns and counting the nonzeros, against the row walks that define them
// (kept here as they were written first: one cursor per row, a counting walk and a placing
// walk, every access through the checked accessors). Stores come from the real readers
// (public models, seeded random models, their native files, edits through setCoefficient)
// and by hand (lists whose columns stop increasing, columns past numVars, shared nodes,
// cycles, indexes outside the arrays). Every array, the allocation of each, packColumn, the
// result and any error must be those of the row walks.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/random_model.h"
#include "host/errors.h"
#include "host/record.h"
#include "modelfile/fileio.h"
#include "modelfile/mps.h"
#include "modelfile/native.h"

namespace oredit {
namespace {

int packByRowWalks(HostRecord& rec) {
    ModelStore& s = rec.store;
    int n = rec.numVars;
    for (int j = 1; j <= n + 1; ++j)
        s.colStart(j) = 0;
    for (int i = 1; i <= rec.numCons; ++i) {
        int k = s.rowHead(i);
        int last = 0;
        while (k != 0 && s.nodeCol(k) > last && s.nodeCol(k) <= n) {
            last = s.nodeCol(k);
            ++s.colStart(last + 1);
            k = s.nodeNext(k);
        }
        s.rowCursor(i) = k;
    }
    for (int j = 1; j <= n; ++j)
        s.colStart(j + 1) += s.colStart(j);
    int total = s.colStart(n + 1);
    for (int i = 1; i <= rec.numCons; ++i) {
        int stop = s.rowCursor(i);
        for (int k = s.rowHead(i); k != stop; k = s.nodeNext(k)) {
            int j = s.nodeCol(k);
            int at = ++s.colStart(j);
            s.packedValue(at) = s.nodeValue(k);
            s.packedRow(at) = i;
        }
    }
    for (int j = n; j >= 1; --j)
        s.colStart(j + 1) = s.colStart(j);
    s.colStart(1) = 0;
    s.colStart(n + 1) = total;
    rec.packColumn = n + 1;
    return total;
}

int countByRowWalks(const HostRecord& rec) {
    int count = 0;
    for (int i = 1; i <= rec.numCons; ++i)
        for (int k = rec.store.rowHead(i); k != 0; k = rec.store.nodeNext(k))
            if (rec.store.nodeValue(k) != 0.0f) ++count;
    return count;
}

// The result of a call, or the error it raised.
struct Outcome {
    int result = 0;
    int error = 0;
    int location = 0;
};

template <class F>
Outcome outcomeOf(F&& f) {
    Outcome o;
    try {
        o.result = f();
    } catch (const EditorError& e) {
        o.error = e.code();
        o.location = e.location();
    }
    return o;
}

template <class T>
std::string arrayDifference(const char* name, const Array1<T>& a, const Array1<T>& b) {
    std::ostringstream d;
    if (a.allocated() != b.allocated())
        d << name << " allocated " << a.allocated() << " vs " << b.allocated() << "; ";
    if (a.size() != b.size()) return d.str() + name + " size differs; ";
    for (int i = 1; i <= a.size(); ++i)
        if (!(a(i) == b(i))) {
            d << name << "(" << i << ") " << a(i) << " vs " << b(i) << "; ";
            break;
        }
    return d.str();
}

// Empty when the two records are the same; else what differs first in each packing array.
std::string storeDifference(const HostRecord& a, const HostRecord& b) {
    const ModelStore& s = a.store;
    const ModelStore& t = b.store;
    std::string d = arrayDifference("colStart", s.colStart, t.colStart) +
                    arrayDifference("packedValue", s.packedValue, t.packedValue) +
                    arrayDifference("packedRow", s.packedRow, t.packedRow) +
                    arrayDifference("rowCursor", s.rowCursor, t.rowCursor) +
                    arrayDifference("rowHead", s.rowHead, t.rowHead) +
                    arrayDifference("nodeCol", s.nodeCol, t.nodeCol) +
                    arrayDifference("nodeNext", s.nodeNext, t.nodeNext) +
                    arrayDifference("nodeValue", s.nodeValue, t.nodeValue);
    if (a.packColumn != b.packColumn)
        d += "packColumn " + std::to_string(a.packColumn) + " vs " + std::to_string(b.packColumn) +
             "; ";
    if (d.empty() && !(a == b)) d = "another field of the record differs";
    return d;
}

// Packs a copy of `rec` both ways and counts its nonzeros both ways.
void expectSameAsRowWalks(const HostRecord& rec, const std::string& what, bool counts = true) {
    HostRecord fast = rec;
    HostRecord walked = rec;
    Outcome f = outcomeOf([&] { return fast.packColumns(); });
    Outcome w = outcomeOf([&] { return packByRowWalks(walked); });
    EXPECT_EQ(f.error, w.error) << what;
    EXPECT_EQ(f.location, w.location) << what;
    if (w.error == 0) {
        EXPECT_EQ(f.result, w.result) << what;
    }
    // A raised packing leaves the arrays part-written; they must be the same part.
    EXPECT_EQ(storeDifference(fast, walked), "") << what;
    if (!counts) return;
    Outcome fc = outcomeOf([&] { return rec.countNonzeros(); });
    Outcome wc = outcomeOf([&] { return countByRowWalks(rec); });
    EXPECT_EQ(fc.error, wc.error) << what << " (count)";
    EXPECT_EQ(fc.result, wc.result) << what << " (count)";
}

// Every packing output place given a value of its own, so places the packing does not
// write must keep theirs.
void scribble(HostRecord& rec) {
    ModelStore& s = rec.store;
    for (int i = 1; i <= s.colStart.size(); ++i)
        s.colStart(i) = 70000 + i;
    for (int i = 1; i <= s.rowCursor.size(); ++i)
        s.rowCursor(i) = -i;
    for (int i = 1; i <= s.packedValue.size(); ++i)
        s.packedValue(i) = 0.5f + static_cast<float>(i);
    for (int i = 1; i <= s.packedRow.size(); ++i)
        s.packedRow(i) = 90000 + i;
}

void expectBothWays(const HostRecord& rec, const std::string& what, bool counts = true) {
    expectSameAsRowWalks(rec, what, counts);
    HostRecord marked = rec;
    scribble(marked);
    expectSameAsRowWalks(marked, what + ", output places marked", counts);
}

HostRecord readMps(const std::string& text, EditorKind kind = EditorKind::Orvane) {
    HostRecord rec(kind);
    readMpsText(text, rec);
    return rec;
}

std::string nativeText(HostRecord rec) {
    packByRowWalks(rec);
    std::string out;
    writeNativeModel(rec, out);
    return out;
}

TEST(Packing, ModelsReadByTheReadersPackAsTheRowWalksDo) {
    std::vector<std::pair<std::string, std::string>> models;
    for (const auto& path : std::filesystem::directory_iterator(OREDIT_MPS_DIR))
        if (path.path().extension() == ".mps")
            models.emplace_back(path.path().filename().string(), readWholeFile(path.path()));
    const struct {
        unsigned seed;
        int part;
    } randoms[] = {{1, 1}, {2, 1}, {3, 4}, {4, 16}, {5, 100}, {6, 1000}};
    for (const auto& r : randoms) {
        bench::RandomModelSize size;
        size.rows /= r.part;
        size.columns /= r.part;
        size.nonzeros /= r.part;
        models.emplace_back(
            "random seed " + std::to_string(r.seed) + " part " + std::to_string(r.part),
            bench::randomModelMps(r.seed, size));
    }
    ASSERT_GE(models.size(), 10u);
    for (const auto& [name, text] : models) {
        HostRecord mps = readMps(text);
        ASSERT_GT(mps.numCons, 0) << name;
        expectBothWays(mps, name + " (MPS)");
        std::string native = nativeText(mps);
        for (EditorKind kind : {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal}) {
            HostRecord back(kind);
            if (readNativeModel(native, back).status != NativeReadStatus::Read) continue;
            expectBothWays(
                back, name + " (native, editor " + std::to_string(static_cast<int>(kind)) + ")");
        }
    }
}

TEST(Packing, EditedStoresPackAsTheRowWalksDo) {
    // Coefficients set, replaced and removed in random order: free nodes inside the pool,
    // rows linked across it, the pool grown past its first capacity.
    const struct {
        unsigned seed;
        int n, m, sets, removals;
    } cases[] = {{1, 60, 40, 900, 200},  {2, 1, 1, 5, 3},           {3, 300, 7, 1500, 900},
                 {4, 7, 300, 1500, 100}, {5, 200, 200, 3000, 2500}, {6, 50, 50, 40, 40}};
    for (const auto& c : cases) {
        HostRecord rec(EditorKind::Taberin);
        rec.numVars = c.n;
        rec.numCons = c.m;
        rec.numGoals = 1;
        rec.sizeModelStore(0);
        std::mt19937 rng(c.seed);
        for (int t = 0; t < c.sets; ++t)
            rec.setCoefficient(1 + static_cast<int>(rng() % c.m), 1 + static_cast<int>(rng() % c.n),
                               static_cast<float>(1 + rng() % 9));
        for (int t = 0; t < c.removals; ++t)
            rec.setCoefficient(1 + static_cast<int>(rng() % c.m), 1 + static_cast<int>(rng() % c.n),
                               0.0f);
        const std::string what = "seed " + std::to_string(c.seed);
        expectBothWays(rec, what);
        // Fewer variables than the lists hold: every walk stops at the first column past n.
        HostRecord narrow = rec;
        narrow.numVars = c.n / 2;
        expectBothWays(narrow, what + ", numVars halved");
        HostRecord fewRows = rec;
        fewRows.numCons = c.m / 3;
        expectBothWays(fewRows, what + ", numCons a third");
    }
    // Rows of very unequal lengths, linked out of index order: the first rows full, the
    // rest nearly empty.
    for (int fullRows : {1, 3, 9}) {
        HostRecord rec(EditorKind::Orvane);
        rec.numVars = 400;
        rec.numCons = 64;
        rec.sizeModelStore(0);
        std::mt19937 rng(static_cast<unsigned>(fullRows));
        for (int i = fullRows; i >= 1; --i)
            for (int j = 400; j >= 1; --j)
                rec.setCoefficient(i, j, static_cast<float>(i * 1000 + j));
        for (int t = 0; t < 60; ++t)
            rec.setCoefficient(1 + static_cast<int>(rng() % 64), 1 + static_cast<int>(rng() % 400),
                               -1.0f);
        expectBothWays(rec, std::to_string(fullRows) + " full rows");
    }
}

// A store made by hand: node k (from 1) of `nodes` is {column, next, value}.
struct Node {
    int col, next;
    float value;
};
struct OddCase {
    const char* what;
    int n, m;
    std::vector<int> heads;
    std::vector<Node> nodes;
    bool cycles = false;  // a list that never ends: the count would never return
};

HostRecord oddStore(const OddCase& c) {
    HostRecord rec(EditorKind::Orvane);
    rec.numVars = 8;
    rec.numCons = 6;
    rec.sizeModelStore(0);
    for (std::size_t i = 0; i < c.heads.size(); ++i)
        rec.store.rowHead(static_cast<int>(i) + 1) = c.heads[i];
    for (std::size_t k = 0; k < c.nodes.size(); ++k) {
        const int at = static_cast<int>(k) + 1;
        rec.store.nodeCol(at) = c.nodes[k].col;
        rec.store.nodeNext(at) = c.nodes[k].next;
        rec.store.nodeValue(at) = c.nodes[k].value;
    }
    rec.numVars = c.n;
    rec.numCons = c.m;
    return rec;
}

TEST(Packing, OddStoresPackAsTheRowWalksDo) {
    const int past = 5000;  // a node index past the pool (1000 nodes)
    const OddCase cases[] = {
        {"in order", 4, 3, {1, 4, 0}, {{1, 2, 11}, {2, 3, 12}, {4, 0, 14}, {2, 5, 22}, {3, 0, 23}}},
        {"columns stop increasing",
         6,
         2,
         {1, 5},
         {{2, 2, 1}, {4, 3, 2}, {3, 4, 3}, {5, 0, 4}, {1, 6, 5}, {6, 0, 6}}},
        {"a repeated column", 4, 1, {1}, {{2, 2, 1}, {2, 3, 2}, {3, 0, 3}}},
        {"a column past numVars", 4, 2, {1, 4}, {{1, 2, 1}, {7, 3, 2}, {2, 0, 3}, {4, 0, 4}}},
        {"column 0 and a negative column at the head",
         4,
         3,
         {1, 2, 3},
         {{0, 3, 1}, {-3, 3, 2}, {2, 0, 3}}},
        {"two rows share a tail", 5, 2, {1, 4}, {{1, 2, 1}, {3, 3, 2}, {5, 0, 3}, {2, 2, 4}}},
        {"two rows share a list", 5, 3, {1, 1, 1}, {{1, 2, 1}, {3, 0, 2}}},
        {"a cycle", 5, 2, {1, 4}, {{1, 2, 1}, {2, 3, 2}, {3, 1, 3}, {4, 0, 4}}, true},
        {"a node points to itself", 5, 1, {1}, {{2, 1, 1}}, true},
        {"next past the pool", 5, 2, {1, 3}, {{1, past, 1}, {0, 0, 0}, {2, 0, 2}}},
        {"next negative", 5, 2, {3, 1}, {{1, -2, 1}, {0, 0, 0}, {2, 0, 2}}},
        {"a head past the pool", 5, 3, {1, past, 2}, {{1, 0, 1}, {3, 0, 3}}},
        {"a walk stops before a bad next", 5, 1, {1}, {{3, 2, 1}, {2, past, 2}}},
        {"zero values in the lists", 5, 2, {1, 3}, {{1, 2, 0.0f}, {2, 0, -0.0f}, {3, 0, 1}}},
        {"no variables", 0, 2, {1, 0}, {{1, 0, 1}}},
        {"no constraints", 3, 0, {1}, {{1, 0, 1}}},
        {"no variables and no constraints", 0, 0, {}, {}},
        {"numVars negative", -2, 2, {1, 0}, {{1, 0, 1}}},
        {"numCons negative", 3, -1, {1}, {{1, 0, 1}}},
        {"numCons past rowHead", 3, 20, {1, 2}, {{1, 0, 1}, {2, 0, 2}}},
        {"numVars past colStart", 20, 2, {1, 2}, {{1, 0, 1}, {2, 0, 2}}},
        // Rows filled from their highest column down: every link goes to a lower node.
        {"links down", 4, 2, {3, 5}, {{4, 0, 14}, {2, 1, 12}, {1, 2, 11}, {3, 0, 23}, {2, 4, 22}}},
        {"links down, then up", 5, 1, {3}, {{0, 0, 0}, {2, 4, 2}, {1, 2, 1}, {3, 0, 3}}},
        {"links down, two rows share a tail",
         5,
         2,
         {3, 4},
         {{5, 0, 3}, {3, 1, 2}, {1, 2, 1}, {2, 2, 4}}},
        {"links down, columns stop increasing", 5, 1, {3}, {{3, 0, 3}, {4, 1, 2}, {2, 2, 1}}},
        {"links down, a head reached by a walk", 5, 2, {3, 2}, {{3, 0, 3}, {2, 1, 2}, {1, 2, 1}}},
    };
    for (const OddCase& c : cases) {
        HostRecord rec = oddStore(c);
        expectBothWays(rec, c.what, !c.cycles);
    }
}

TEST(Packing, ShortArraysRaiseWhereTheRowWalksRaise) {
    // Shared lists placing more nodes than the packed arrays hold; node values shorter
    // than the walked nodes; node arrays that were never written.
    const OddCase shared = {"shared", 5, 3, {1, 1, 1}, {{1, 2, 1}, {3, 3, 2}, {4, 0, 3}}};
    const struct {
        const char* what;
        int packedSize, valueSize;
    } cases[] = {{"packed arrays of 4 places for 9 nodes", 4, 0},
                 {"packed arrays of 9 places", 9, 0},
                 {"node values of 2 places", 0, 2},
                 {"packed values of 8, node values of 3", 8, 3}};
    for (const auto& c : cases) {
        HostRecord rec = oddStore(shared);
        if (c.packedSize > 0) {
            rec.store.packedValue.raw().resize(static_cast<std::size_t>(c.packedSize));
            rec.store.packedRow.raw().resize(static_cast<std::size_t>(c.packedSize));
        }
        if (c.valueSize > 0)
            rec.store.nodeValue.raw().resize(static_cast<std::size_t>(c.valueSize));
        expectBothWays(rec, c.what);
    }
    HostRecord fresh(EditorKind::Orvane);
    fresh.numVars = 4;
    fresh.numCons = 3;
    fresh.sizeModelStore(0);
    expectBothWays(fresh, "a store never written");
    fresh.store.rowHead(2) = 7;
    expectBothWays(fresh, "a head into node arrays never written");
    HostRecord onlyCols = fresh;
    onlyCols.store.nodeCol(7) = 2;
    expectBothWays(onlyCols, "a head into a column array alone");
}

}  // namespace
}  // namespace oredit
