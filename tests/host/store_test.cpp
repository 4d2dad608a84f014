// The model store: node capacity, coefficient lists and the free list, row normalisation,
// column packing, growth past the spare places and the node pool, and the limits.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "host/record.h"
#include "host/recordfile.h"
#include "host/recordlayout.h"
#include "host/storecodes.h"

namespace oredit {
namespace {

// The counts must be in place before sizeModelStore, which derives every array length from them.
// The request of 0 leaves the node capacity to the estimate, and density stays at its default,
// because nothing sets it here.
HostRecord sized(EditorKind kind, int n, int m, int goals = 0, int modelKind = 1) {
    HostRecord rec(kind);
    rec.numVars = n;
    rec.numCons = m;
    rec.numGoals = goals;
    rec.modelKind = modelKind;
    rec.sizeModelStore(0);
    return rec;
}

// Follows the links by hand, so a test sees the list order the store really holds. Node numbers
// start at 1 and 0 ends a list, so an empty row, whose head is 0, gives an empty vector.
std::vector<int> rowColumns(const HostRecord& rec, int i) {
    std::vector<int> cols;
    for (int k = rec.store.rowHead(i); k != 0; k = rec.store.nodeNext(k))
        cols.push_back(rec.store.nodeCol(k));
    return cols;
}

// One sizing: the counts and density the estimate is made from, the capacity asked for, and the
// capacity that must result. A request of 0 means that none was made.
struct CapacityCase {
    EditorKind kind;
    int n, m;
    float density;
    double requested;
    int expected;
};

// For the linear and goal editors the estimate is (n + 5)(m + 5) times the density share, plus 2(m
// + 5) + 1. A density of 0 counts as a share of 0.1, while a density of 10 is read as a
// percentage. Estimate and request alike are rounded to the nearest whole number and held within
// 1000..30000, so a request of 1234.6 gives 1235 and one of 30001 gives 30000.
TEST(NodeCapacity, FollowsRequestOrEstimate) {
    const CapacityCase cases[] = {
        // n=10, m=5, density 0: R = 15 * 10 * 0.1 + 21 = 36, below the floor
        {EditorKind::Orvane, 10, 5, 0, 0, 1000},
        {EditorKind::Orvane, 10, 5, 0, 30001, 30000},
        {EditorKind::Orvane, 10, 5, 0, 1e9, 30000},
        {EditorKind::Orvane, 10, 5, 0, 1234.4, 1234},
        {EditorKind::Orvane, 10, 5, 0, 1234.6, 1235},
        {EditorKind::Orvane, 10, 5, 0, 999.9, 1000},
        // 205 * 205 * 10 / 100 + 411 = 4613.5 in single precision, rounded
        {EditorKind::Orvane, 200, 200, 10, 0, 4614},
        // 2005 * 2005 * 0.1 + 4011 is far above the ceiling
        {EditorKind::Taberin, 2000, 2000, 0, 0, 30000},
        {EditorKind::Taberin, 40, 40, 0, 0.5, 1000},
        // muskal: m5 = 25, auxRows = 33, A = 3 * 45 + 66 = 201, B = 78; 201 * 78 * 0.1 = 1567.8
        {EditorKind::Muskal, 40, 20, 0, 0, 1568},
        // 201 * 78 * 5 / 100 = 783.9
        {EditorKind::Muskal, 40, 20, 5, 0, 1000},
    };
    for (const CapacityCase& c : cases) {
        HostRecord rec(c.kind);
        rec.numVars = c.n;
        rec.numCons = c.m;
        // Density has to be set before the store is sized, because the estimate uses it at that
        // moment. Setting it later would leave the capacity as it was.
        rec.setDensity(c.density);
        rec.sizeModelStore(c.requested);
        EXPECT_EQ(rec.nodeCapacity(), c.expected)
            << "n=" << c.n << " m=" << c.m << " d=" << c.density << " R=" << c.requested;
        // The pool arrays must really have the length that nodeCapacity() reports, since node
        // numbers run from 1 up to it.
        EXPECT_EQ(rec.store.nodeValue.size(), c.expected);
    }
}

// Sizing a store that is already in use is a full reset, not a growth: old values, names, row
// lists and the free list all go. The test first dirties one of each, so that anything carried
// over would show.
TEST(SizeModelStore, RecreatesEveryArrayForTheCurrentCounts) {
    HostRecord rec = sized(EditorKind::Orvane, 4, 3);
    rec.setCoefficient(1, 2, 5.0f);
    rec.store.objCoef(1) = 7;
    rec.store.varName(1) = "OLD";
    // Host array contents are raw bytes, four to an element here. They are filled with ones so
    // that the allZero() check at the end has something to detect.
    rec.hostArrays[0].data.assign(rec.hostArrays[0].elementCount() * 4, 1);
    rec.numVars = 6;
    rec.numCons = 2;
    rec.sizeModelStore(0);
    // Five spare places follow each count: 6 variables give 11 places and 2 constraints give 7.
    // The column starts need 2 * 7 + 11 = 25, two places for each constraint place and one for
    // each variable place.
    EXPECT_EQ(rec.store.objCoef.size(), 11);
    EXPECT_EQ(rec.store.conRhs.size(), 7);
    EXPECT_EQ(rec.store.colStart.size(), 2 * 7 + 11);
    EXPECT_EQ(rec.store.objCoef(1), 0.0f);
    EXPECT_EQ(rec.store.varName(1), "");
    EXPECT_EQ(rec.store.varName.size(), 2000);
    EXPECT_EQ(rec.store.rowHead(1), 0);
    EXPECT_EQ(rec.freeNode, 1);
    // Only the variables in use get the "no upper bound" value 1e30. A place beyond numVars holds
    // 0.
    for (int j = 1; j <= 6; ++j)
        EXPECT_EQ(rec.store.varUpper(j), 1e30f) << j;
    EXPECT_EQ(rec.store.varUpper(7), 0.0f);  // spare places stay zero
    for (const HostArray& h : rec.hostArrays)
        EXPECT_TRUE(h.allZero());
}

TEST(SizeModelStore, HostArraySizesFollowTheLayout) {
    // Integer-linear sizes for modelKind 2, linear ones otherwise; n <= 2 gives the 6000 array.
    HostRecord lin = sized(EditorKind::Orvane, 2, 3, 0, 1);
    // The same counts with modelKind 2. The number of host arrays stays 23 in both kinds; an array
    // the kind does not use shrinks to a single row instead of disappearing, so the positions in
    // hostArrays do not shift.
    HostRecord il = sized(EditorKind::Orvane, 2, 3, 0, 2);
    ASSERT_EQ(lin.hostArrays.size(), 23u);
    ASSERT_EQ(il.hostArrays.size(), 23u);
    // host arrays 27..33 are the last seven host arrays
    EXPECT_EQ(lin.hostArrays[16].rows, 8);  // 27: m5
    EXPECT_EQ(il.hostArrays[16].rows, 1);
    EXPECT_EQ(lin.hostArrays[17].rows, 6000);  // 28
    EXPECT_EQ(il.hostArrays[17].rows, 7);
    EXPECT_EQ(il.hostArrays[18].rows, 2000);  // 29: 2000 x 2
    EXPECT_EQ(il.hostArrays[18].cols, 2);
    EXPECT_EQ(il.hostArrays[19].cols, 4);  // 30: 2000 x 4
    EXPECT_EQ(lin.hostArrays[18].rows, 1);
    EXPECT_EQ(il.hostArrays[22].rows, 7);  // 33: n5
    // One variable more than the 2 above is enough to drop the 6000-row array to one row, which
    // fixes the boundary between n = 2 and n = 3.
    HostRecord more = sized(EditorKind::Orvane, 3, 3);
    EXPECT_EQ(more.hostArrays[17].rows, 1);
    // the m5 x m5 double array: dimensions only
    EXPECT_EQ(lin.hostArrays[12].type, ElemType::Double);
    EXPECT_EQ(lin.hostArrays[12].rows, 8);
    EXPECT_EQ(lin.hostArrays[12].cols, 8);
    EXPECT_TRUE(lin.hostArrays[12].data.empty());

    // In the quadratic store the constraint and variable arrays share a longer length, auxRows + n
    // + 5. With m = 10 and n = 4 that is 20 + 9 = 29.
    HostRecord q = sized(EditorKind::Muskal, 4, 10);
    EXPECT_EQ(q.auxRows, 20);  // 15 * 1.333 = 19.995
    EXPECT_EQ(q.store.conRhs.size(), 29);
    EXPECT_EQ(q.store.varUpper.size(), 29);
    EXPECT_EQ(q.store.quadCoef.rows(), 9);
    EXPECT_EQ(q.store.packedRow.size(), 0);  // its NZ integer array belongs to the host
    EXPECT_EQ(q.hostArrays.back().rows, q.nodeCapacity());

    // With goals, the objective is a matrix of (goals + 5) rows by (n + 5) columns, here 7 by 9.
    // The single objective row and the variable kinds are therefore left at length 0.
    HostRecord g = sized(EditorKind::Taberin, 4, 3, 2);
    EXPECT_EQ(g.store.goalCoef.rows(), 7);
    EXPECT_EQ(g.store.goalCoef.cols(), 9);
    EXPECT_EQ(g.store.goalSense.size(), 7);
    EXPECT_EQ(g.store.varKind.size(), 0);
    EXPECT_EQ(g.store.objCoef.size(), 0);
}

// Columns are entered as 5, 2, 9 to cover insertion into an empty row, in front of the head and
// after the last node. A coefficient without a node reads as 0, whether its row has other nodes or
// none.
TEST(Coefficients, InsertKeepsColumnsAscending) {
    HostRecord rec = sized(EditorKind::Orvane, 10, 3);
    rec.setCoefficient(1, 5, 5.0f);
    rec.setCoefficient(1, 2, 2.0f);
    rec.setCoefficient(1, 9, 9.0f);
    EXPECT_EQ(rowColumns(rec, 1), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(rec.getCoefficient(1, 5), 5.0);
    EXPECT_EQ(rec.getCoefficient(1, 3), 0.0);
    EXPECT_EQ(rec.getCoefficient(2, 5), 0.0);
    EXPECT_EQ(rec.freeNode, 4);       // nodes 1, 2, 3 taken from the high water
    rec.setCoefficient(1, 5, -1.5f);  // overwrite takes no node
    EXPECT_EQ(rec.getCoefficient(1, 5), -1.5);
    EXPECT_EQ(rec.freeNode, 4);
    // single precision on storing
    rec.setCoefficient(2, 1, static_cast<float>(0.1));
    EXPECT_EQ(rec.getCoefficient(2, 1), static_cast<double>(0.1f));
}

// Storing 0 is a deletion, so with no node to delete it must leave the row head, the free list and
// the pool's links untouched.
TEST(Coefficients, ZeroWhereNothingExistsTakesNoNode) {
    HostRecord rec = sized(EditorKind::Orvane, 10, 3);
    rec.setCoefficient(2, 4, 0.0f);
    EXPECT_EQ(rec.store.rowHead(2), 0);
    EXPECT_EQ(rec.freeNode, 1);
    EXPECT_EQ(rec.store.nodeNext(1), 0);
}

// freeNode serves two purposes: it heads the list of freed nodes, and once that list is used up it
// is the high-water mark, the first node never taken. A freed node goes in front and links to the
// former freeNode, so the high-water node always ends the chain.
TEST(Coefficients, FreedNodesAreReusedLastFreedFirstThenHighWater) {
    HostRecord rec = sized(EditorKind::Orvane, 10, 3);
    rec.setCoefficient(3, 7, 1.0f);  // node 1, the only node of row 3
    rec.setCoefficient(1, 1, 1.0f);  // node 2
    rec.setCoefficient(1, 2, 1.0f);  // node 3
    rec.setCoefficient(3, 7, 0.0f);
    EXPECT_EQ(rec.store.rowHead(3), 0);
    EXPECT_EQ(rec.freeNode, 1);
    EXPECT_EQ(rec.store.nodeNext(1), 4);  // on the free list, in front of the high water
    rec.setCoefficient(2, 9, 4.0f);       // anywhere: reuses exactly node 1
    EXPECT_EQ(rec.store.rowHead(2), 1);
    EXPECT_EQ(rec.freeNode, 4);

    // Freeing node 2 and then node 3 makes the chain 3, 2, 4. The next three insertions must take
    // the nodes in exactly that order, after which freeNode moves on to 5.
    rec.setCoefficient(1, 1, 0.0f);  // frees node 2 (the head)
    rec.setCoefficient(1, 2, 0.0f);  // frees node 3, now first
    EXPECT_EQ(rec.store.rowHead(1), 0);
    rec.setCoefficient(2, 3, 1.0f);
    rec.setCoefficient(2, 4, 1.0f);
    rec.setCoefficient(2, 5, 1.0f);
    EXPECT_EQ(rec.store.rowHead(2), 3);  // column 3 took node 3
    EXPECT_EQ(rowColumns(rec, 2), (std::vector<int>{3, 4, 5, 9}));
    EXPECT_EQ(rec.store.nodeNext(3), 2);  // column 4 took node 2
    EXPECT_EQ(rec.store.nodeNext(2), 4);  // column 5 the high-water node 4
    EXPECT_EQ(rec.freeNode, 5);
}

// The capacity is where the pool starts, not its limit. When the high water passes it, the pool
// arrays lengthen together, while nodeCapacity() goes on reporting the figure the store was sized
// with.
TEST(Coefficients, PoolGrowsPastItsCapacityKeepingReuseOrder) {
    HostRecord rec = sized(EditorKind::Orvane, 2000, 20);
    ASSERT_EQ(rec.nodeCapacity(), 5064);  // 25 * 2005 * 0.1 + 51 = 5063.5
    int cap = rec.nodeCapacity();
    // fill the whole pool
    int placed = 0;
    // Both loops watch the count, so filling stops on the last node: two full rows of 2000 and
    // 1064 columns of row 3 make 5064. Each value encodes its row and column, so a misplaced
    // coefficient would be noticed after the growth.
    for (int i = 1; i <= 20 && placed < cap; ++i)
        for (int j = 1; j <= 2000 && placed < cap; ++j, ++placed)
            rec.setCoefficient(i, j, static_cast<float>(i * 10000 + j));
    EXPECT_EQ(rec.freeNode, cap + 1);
    // Filling ended in row 3, so row 20 is still empty and this coefficient really needs a new
    // node.
    rec.setCoefficient(20, 2000, 1.0f);  // needs node cap + 1: the pool grows
    EXPECT_GT(rec.store.nodeValue.size(), cap);
    EXPECT_EQ(rec.store.nodeNext.size(), rec.store.nodeValue.size());
    EXPECT_EQ(rec.store.packedRow.size(), rec.store.nodeValue.size());
    EXPECT_EQ(rec.nodeCapacity(), cap);
    EXPECT_EQ(rec.freeNode, cap + 2);
    // nothing lost
    EXPECT_EQ(rec.getCoefficient(1, 1), 10001.0);
    EXPECT_EQ(rec.getCoefficient(2, 7), 20007.0);
    EXPECT_EQ(rec.getCoefficient(20, 2000), 1.0);
    // freed nodes still come first
    rec.setCoefficient(1, 1, 0.0f);
    // Takes the node just freed by clearing (1, 1), so the high water stays at cap + 2. The total
    // is cap + 1 - 1 + 1 coefficients.
    rec.setCoefficient(15, 2000, 3.0f);
    EXPECT_EQ(rec.freeNode, cap + 2);
    EXPECT_EQ(rec.countNonzeros(), cap + 1);
}

// A host array whose length follows the node pool must grow with it and keep its bytes. Its
// elements are two bytes wide, so the data must end up at twice the new element count.
TEST(Coefficients, PoolGrowthKeepsHostArraysSizedByIt) {
    HostRecord rec = sized(EditorKind::Muskal, 30, 1);
    rec.hostArrays.back().data.assign(rec.hostArrays.back().elementCount() * 2, 0);
    rec.hostArrays.back().data[0] = 42;
    int cap = rec.nodeCapacity();
    ASSERT_EQ(cap, 1000);
    // Moving the mark past the last node forces a growth at the next insertion without placing
    // 1000 coefficients first.
    rec.freeNode = cap + 1;  // as if the pool had been used up
    rec.setCoefficient(1, 3, 2.0f);
    EXPECT_GT(rec.hostArrays.back().rows, cap);
    EXPECT_EQ(rec.hostArrays.back().data.size(), rec.hostArrays.back().elementCount() * 2);
    EXPECT_EQ(rec.hostArrays.back().data[0], 42);
    EXPECT_EQ(rec.store.packedValue.size(), rec.store.nodeValue.size());
}

// One row before and after normalising. Columns 1 and 2 carry the coefficients, and wantFlag is
// the row's sign flag afterwards.
struct NormaliseCase {
    float rhs;
    Relation type;
    std::vector<float> coefs;  // columns 1, 2
    float wantRhs;
    Relation wantType;
    std::vector<float> wantCoefs;
    int wantFlag;
};

// A row with a negative right-hand side is multiplied by -1 throughout, and an inequality then
// turns round: x1 + x2 >= -5 becomes -x1 - x2 <= 5. The flag does not record that change; it is -1
// only for a >= row whose right-hand side is 0, which is otherwise left alone.
TEST(NormaliseRows, MakesRightHandSidesNonNegative) {
    constexpr Relation L = Relation::Less, G = Relation::Greater, E = Relation::Equal;
    const NormaliseCase cases[] = {
        {-6, E, {2, 3}, 6, E, {-2, -3}, 1},  // an equality stays one
        {-5, G, {1, 1}, 5, L, {-1, -1}, 1},  // >= with negative rhs becomes <=
        {-5, L, {1, -4}, 5, G, {-1, 4}, 1},  // <= becomes >=
        {0, G, {1, 2}, 0, G, {1, 2}, -1},    // >= 0 keeps its form, flag -1
        {0, L, {1, 2}, 0, L, {1, 2}, 1},    {0, E, {1, 2}, 0, E, {1, 2}, 1},
        {4, G, {1, 2}, 4, G, {1, 2}, 1},
    };
    // The linear and goal editors must give the same results, so each case runs on a fresh record
    // of either kind.
    for (EditorKind kind : {EditorKind::Orvane, EditorKind::Taberin}) {
        int idx = 0;
        for (const NormaliseCase& c : cases) {
            HostRecord rec = sized(kind, 2, 1);
            rec.store.conRhs(1) = c.rhs;
            setRelation(rec.store, 1, c.type);
            rec.setCoefficient(1, 1, c.coefs[0]);
            rec.setCoefficient(1, 2, c.coefs[1]);
            rec.normaliseRows();
            SCOPED_TRACE("case " + std::to_string(idx++));
            EXPECT_EQ(rec.store.conRhs(1), c.wantRhs);
            EXPECT_EQ(relationOf(rec.store, 1), c.wantType);
            EXPECT_EQ(rec.getCoefficient(1, 1), c.wantCoefs[0]);
            EXPECT_EQ(rec.getCoefficient(1, 2), c.wantCoefs[1]);
            EXPECT_EQ(rec.store.rowSignFlag(1), c.wantFlag);
        }
    }
    HostRecord q = sized(EditorKind::Muskal, 2, 1);
    q.store.conRhs(1) = -3;
    q.normaliseRows();  // the quadratic editor keeps rows as typed
    EXPECT_EQ(q.store.conRhs(1), -3.0f);
}

// colStart(j) is the number of entries packed before column j, so column j fills places
// colStart(j) + 1 to colStart(j + 1). Equal neighbours mean an empty column, as with 2 and 2 for
// column 2. One start beyond the last column holds the total, 6.
TEST(PackColumns, PacksColumnByColumnRowsAscending) {
    HostRecord rec = sized(EditorKind::Orvane, 4, 3);
    // column 2 empty
    rec.setCoefficient(1, 1, 11);
    rec.setCoefficient(3, 1, 31);
    rec.setCoefficient(2, 3, 23);
    rec.setCoefficient(1, 4, 14);
    rec.setCoefficient(3, 4, 34);
    // Row 2 of column 4 is entered after row 3, so the ascending rows in the packed column must
    // come from the packing and not from the order of entry.
    rec.setCoefficient(2, 4, 24);
    EXPECT_EQ(rec.packColumns(), 6);
    const int starts[] = {0, 2, 2, 3, 6};
    for (int j = 1; j <= 5; ++j)
        EXPECT_EQ(rec.store.colStart(j), starts[j - 1]) << j;
    const float values[] = {11, 31, 23, 14, 24, 34};
    const int rows[] = {1, 3, 2, 1, 2, 3};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(rec.store.packedValue(k), values[k - 1]) << k;
        EXPECT_EQ(rec.store.packedRow(k), rows[k - 1]) << k;
    }
    // Packing leaves its working state behind: the column counter stands one past the last column,
    // and each row's cursor has reached 0, the end of its list.
    EXPECT_EQ(rec.packColumn, 5);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(rec.store.rowCursor(i), 0) << i;
    EXPECT_EQ(rec.countNonzeros(), 6);
}

// The reference result comes from reading every cell with getCoefficient, column by column.
// Repeated positions overwrite and zeros delete, so the lists and the free list are well mixed
// before packing. The fixed seed makes a failure repeatable.
TEST(PackColumns, MatchesAColumnScanOnARandomModel) {
    HostRecord rec = sized(EditorKind::Taberin, 60, 40, 1);
    std::mt19937 rng(7);
    for (int t = 0; t < 900; ++t)
        rec.setCoefficient(1 + rng() % 40, 1 + rng() % 60, static_cast<float>(1 + rng() % 9));
    for (int t = 0; t < 200; ++t)
        rec.setCoefficient(1 + rng() % 40, 1 + rng() % 60, 0.0f);
    int k = rec.packColumns();
    int expect = 0;
    for (int j = 1; j <= 60; ++j) {
        ASSERT_EQ(rec.store.colStart(j), expect) << j;
        for (int i = 1; i <= 40; ++i) {
            double v = rec.getCoefficient(i, j);
            // Only nonzero values have a node, so a 0 here means that nothing was packed for this
            // cell.
            if (v == 0) continue;
            ++expect;
            ASSERT_EQ(rec.store.packedRow(expect), i);
            ASSERT_EQ(rec.store.packedValue(expect), v);
        }
    }
    EXPECT_EQ(k, expect);
    EXPECT_EQ(rec.countNonzeros(), expect);
}

// Three variables have 8 places and two constraints have 7, so going to 15 and 11 must lengthen
// the arrays. Values set beforehand have to stay at their indexes, and every array must end up
// with the dimensions the layout prescribes.
TEST(Growth, PastTheSparePlacesKeepsEverything) {
    HostRecord rec = sized(EditorKind::Orvane, 3, 2);
    rec.store.objCoef(3) = 3;
    rec.store.varKind(3) = 1;
    rec.store.conRhs(2) = 8;
    rec.setCoefficient(2, 3, 23);
    // a host array given by the host module, sized by n5
    HostArray& h17 = rec.hostArrays[9];
    ASSERT_EQ(h17.rows, 8);
    h17.data.assign(8 * 4, 0);
    h17.data[7 * 4] = 9;
    HostArray& h20 = rec.hostArrays[12];  // m5 x m5 double
    h20.data.assign(7 * 7 * 8, 0);
    // The matrix is stored row by row, so element (2, 7) of a 7-column array is element 1 * 7 + 6
    // = 13 counted from 0. When the columns increase, its byte offset changes, and growth has to
    // move the data instead of just appending to it.
    h20.data[(1 * 7 + 6) * 8] = 5;  // element (2, 7)
    for (int k = 0; k < 12; ++k)
        ASSERT_TRUE(rec.addVariableSlot());
    for (int k = 0; k < 9; ++k)
        ASSERT_TRUE(rec.addConstraintSlot());
    EXPECT_EQ(rec.numVars, 15);
    EXPECT_EQ(rec.numCons, 11);
    EXPECT_GE(rec.store.objCoef.size(), 15);
    EXPECT_GE(rec.store.conRhs.size(), 11);
    rec.store.objCoef(15) = 1;
    rec.setCoefficient(11, 15, 7);
    EXPECT_EQ(rec.store.objCoef(3), 3.0f);
    EXPECT_EQ(varKindOf(rec.store, 3), VarKind::Integer);
    EXPECT_EQ(rec.store.conRhs(2), 8.0f);
    EXPECT_EQ(rec.getCoefficient(2, 3), 23.0);
    EXPECT_EQ(rec.getCoefficient(11, 15), 7.0);
    // everything sized by n5, m5, T follows, as if sized for the new counts
    LayoutSizes z = layoutSizesOf(rec);
    EXPECT_EQ(z.n5, rec.varCapacity());
    EXPECT_EQ(z.m5, rec.conCapacity());
    std::size_t hi = 0;
    // hostArrays holds the host entries in layout order, so hi advances only on those. The other
    // entries are looked up in the model store by their field.
    for (const ArrayEntry& e : recordLayout(rec.kind())) {
        Dims want = dimsOf(e, z);
        Dims got = e.field == StoreField::Host
                       ? Dims{rec.hostArrays[hi].rows, rec.hostArrays[hi].cols}
                       : modelArrayDims(rec, e.field);
        if (e.field == StoreField::Host) ++hi;
        EXPECT_EQ(got.rows, want.rows) << e.name;
        EXPECT_EQ(got.cols, want.cols) << e.name;
    }
    const HostArray& g17 = rec.hostArrays[9];
    EXPECT_EQ(g17.data.size(), static_cast<std::size_t>(g17.rows) * 4);
    EXPECT_EQ(g17.data[7 * 4], 9);
    const HostArray& g20 = rec.hostArrays[12];
    EXPECT_EQ(g20.data[(1 * g20.cols + 6) * 8], 5);  // still element (2, 7)
    // Two coefficients exist, at (2, 3) and (11, 15), and packing must find both over the enlarged
    // row and column range.
    EXPECT_EQ(rec.packColumns(), 2);
}

// Goal rows and variable columns are added in separate runs, so the goal matrix has to grow in
// each direction without losing element (1, 2). The quadratic matrix is square in the variables
// and must grow both ways at once.
TEST(Growth, GoalsAndQuadraticStores) {
    HostRecord g = sized(EditorKind::Taberin, 2, 2, 1);
    g.store.goalCoef(1, 2) = 12;
    g.store.goalSense(1) = -1;
    for (int k = 0; k < 7; ++k)
        ASSERT_TRUE(g.addGoalSlot());
    for (int k = 0; k < 7; ++k)
        ASSERT_TRUE(g.addVariableSlot());
    EXPECT_EQ(g.numGoals, 8);
    // Row 8 and column 9 both lie outside the original 6 by 7 matrix, so this write works only if
    // both dimensions have grown.
    g.store.goalCoef(8, 9) = 89;
    EXPECT_EQ(g.store.goalCoef(1, 2), 12.0f);
    EXPECT_EQ(g.store.goalSense(1), -1);
    EXPECT_EQ(g.hostArrays[16].rows, g.goalCapacity());  // (G + 5) x T
    EXPECT_EQ(g.hostArrays[16].cols, 2 * g.conCapacity() + g.varCapacity());

    HostRecord q = sized(EditorKind::Muskal, 2, 2);
    q.store.quadCoef(2, 1) = 21;
    for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(q.addVariableSlot());
    for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(q.addConstraintSlot());
    EXPECT_EQ(q.store.quadCoef(2, 1), 21.0f);
    q.store.quadCoef(8, 8) = 1;
    EXPECT_EQ(q.auxRows, auxRowsFor(q.conCapacity()));
    EXPECT_EQ(q.store.conRhs.size(), q.auxRows + q.varCapacity());
}

// Each add function returns false at its limit, and the counts and array sizes must then be
// exactly as before the call. The limits covered are the name tables (1000 names for the quadratic
// editor, 2000 for the linear one), 32767 constraints, and the length of auxRows.
TEST(Limits, NameTableAndCountsRefuseWithNothingChanged) {
    HostRecord rec = sized(EditorKind::Muskal, 998, 2);
    EXPECT_TRUE(rec.addVariableSlot());
    EXPECT_TRUE(rec.addVariableSlot());
    int size = rec.store.objCoef.size();
    EXPECT_FALSE(rec.addVariableSlot());  // the name table holds 1000
    EXPECT_EQ(rec.numVars, 1000);
    EXPECT_EQ(rec.store.objCoef.size(), size);
    EXPECT_NE(std::string(HostRecord::limitMessage()), "");

    HostRecord o = sized(EditorKind::Orvane, 2000, 1);
    EXPECT_FALSE(o.addVariableSlot());
    EXPECT_EQ(o.numVars, 2000);

    HostRecord c = sized(EditorKind::Orvane, 1, 32766);
    EXPECT_TRUE(c.addConstraintSlot());
    EXPECT_FALSE(c.addConstraintSlot());
    EXPECT_EQ(c.numCons, 32767);

    // quadratic: auxRows = 1.333 m5 must stay a 16-bit value
    HostRecord q = sized(EditorKind::Muskal, 1, 24571);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(q.addConstraintSlot());
    int aux = q.auxRows;
    EXPECT_FALSE(q.addConstraintSlot());
    EXPECT_EQ(q.numCons, 24576);
    EXPECT_EQ(q.auxRows, aux);

    // A linear record takes no goals, and a record whose store was never sized takes no variables.
    HostRecord lin(EditorKind::Orvane);
    EXPECT_FALSE(lin.addGoalSlot());
    EXPECT_FALSE(lin.addVariableSlot());  // never sized
}

TEST(Limits, NodePoolStopsAtSixteenBitIndexes) {
    HostRecord rec = sized(EditorKind::Orvane, 5, 5);
    // Both the mark and the value array are put at the limit, so the insertion below can neither
    // find a free node nor lengthen the pool. regrowHostArrays then brings the host arrays into
    // line with the pool's new length.
    rec.freeNode = kMaxNodes + 1;  // as if every node up to the limit were taken
    rec.store.nodeValue.grow(kMaxNodes);
    regrowHostArrays(rec);
    try {
        rec.setCoefficient(1, 1, 1.0f);
        FAIL() << "no error";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.code(), err::outOfMemory);
    }
    // The error has to come before anything is linked: the row is still empty and the mark has not
    // moved, so the record can still be saved and loaded.
    EXPECT_EQ(rec.store.rowHead(1), 0);
    EXPECT_EQ(rec.freeNode, kMaxNodes + 1);
    HostRecord back = loadRecordFromBytes(recordToBytes(rec));  // freeNode still fits 16 bits
    EXPECT_EQ(back.freeNode, kMaxNodes + 1);
}

// Counts, objective sense, coefficients, problem name, bounds flag and capacities come from the
// other record; entry mode, colour and density stay. Every checked item that fresh changes differs
// from rec, so a mix-up in either direction fails.
TEST(TakeModelFrom, TakesTheModelAndKeepsSettings) {
    HostRecord rec = sized(EditorKind::Orvane, 2, 2);
    rec.EntryMode = 3;
    rec.normalColour = 7;
    rec.setDensity(50);
    HostRecord fresh = rec;
    fresh.numVars = 5;
    fresh.numCons = 4;
    fresh.objSense = -1;
    fresh.sizeModelStore(2000);
    fresh.setCoefficient(4, 5, 45);
    fresh.problemName = "READ";
    fresh.setBoundsFlag(1);
    fresh.EntryMode = 9;
    // Clearing the density after sizing does not disturb the capacity of 2000 that was asked for,
    // and it shows that rec keeps its own 50.
    fresh.setDensity(0);
    rec.takeModelFrom(std::move(fresh));
    EXPECT_EQ(rec.numVars, 5);
    EXPECT_EQ(rec.objSense, -1);
    EXPECT_EQ(rec.getCoefficient(4, 5), 45.0);
    EXPECT_EQ(rec.problemName, "READ");
    EXPECT_EQ(rec.boundsFlag(), 1.0f);
    EXPECT_EQ(rec.nodeCapacity(), 2000);
    EXPECT_EQ(rec.varCapacity(), 10);
    EXPECT_EQ(rec.EntryMode, 3);
    EXPECT_EQ(rec.normalColour, 7);
    EXPECT_EQ(rec.density(), 50.0f);
}

TEST(Store, IndexOutOfRangeIsErrorNine) {
    HostRecord rec = sized(EditorKind::Orvane, 2, 2);
    try {
        // Two constraints have 2 + 5 = 7 places, so row 8 is the first index outside the arrays.
        rec.setCoefficient(8, 1, 1.0f);
        FAIL() << "no error";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.code(), err::indexOutOfRange);
    }
}

// An array holds no element memory until a write may happen; reads see 0 meanwhile, and
// sizes, growth and index checks are the same either way.
TEST(Store, ArraysHoldNoMemoryUntilWritten) {
    Array1<float> a(6);
    Array2<int> b(3, 4);
    // Reads go through const references on purpose: indexing a non-const array counts as a
    // possible write and allocates the elements.
    const auto& ca = a;
    const auto& cb = b;
    EXPECT_EQ(ca(6), 0.0f);
    EXPECT_EQ(cb(3, 4), 0);
    EXPECT_FALSE(a.allocated());
    EXPECT_FALSE(b.allocated());
    EXPECT_THROW(ca(7), EditorError);
    EXPECT_THROW(cb(4, 1), EditorError);
    a.grow(8);
    b.grow(5, 4);
    EXPECT_FALSE(a.allocated());
    EXPECT_EQ(a.size(), 8);
    EXPECT_EQ(b.rows(), 5);

    a(8) = 2.5f;
    b(5, 4) = 7;
    EXPECT_TRUE(a.allocated());
    EXPECT_EQ(ca(8), 2.5f);
    EXPECT_EQ(ca(1), 0.0f);
    EXPECT_EQ(a.raw().size(), 8u);
    // Going from 4 to 6 columns changes where each row starts in memory, so the elements must be
    // moved for (5, 4) to keep its value.
    b.grow(5, 6);  // a written array keeps its elements at their places
    EXPECT_EQ(cb(5, 4), 7);
    EXPECT_EQ(cb(5, 6), 0);

    // Unlike grow, resize discards the contents. Filling with 0 also gives the memory back, since
    // unallocated elements read as 0 anyway.
    a.resize(3);  // re-created all zero: the memory goes
    EXPECT_FALSE(a.allocated());
    EXPECT_EQ(ca(3), 0.0f);
    a.fill(4.0f);
    EXPECT_EQ(a.raw(), (std::vector<float>{4.0f, 4.0f, 4.0f}));
    a.fill(0.0f);
    EXPECT_FALSE(a.allocated());
}

// Every index against every state of an array: error 9 exactly outside 1..size(), where
// size() follows the held elements once a caller resizes raw(); a refused index allocates
// nothing.
TEST(Store, ArrayIndexChecksInEveryState) {
    struct State {
        const char* what;
        bool write;    // write a value first, so that the elements are held
        int heldSize;  // raw() resized to this by a caller (0: left alone)
    };
    const State states[] = {
        {"no element memory", false, 0},
        {"elements held", true, 0},
        {"raw() grown by a caller", true, 9},
        {"raw() shrunk by a caller", true, 4},
    };
    // The values lie on both sides of each possible end: 4 and 5 for the shrunk array, 6 and 7 for
    // the original length, 9 and 10 for the grown one. The two extremes would expose a check whose
    // own arithmetic overflows.
    const int indexes[] = {INT_MIN, -1, 0, 1, 3, 4, 5, 6, 7, 9, 10, INT_MAX};
    for (const State& st : states)
        for (int i : indexes) {
            SCOPED_TRACE(std::string(st.what) + ", index " + std::to_string(i));
            Array1<int> a(6);
            if (st.write) a(2) = 5;
            if (st.heldSize != 0) a.raw().resize(static_cast<std::size_t>(st.heldSize));
            const int size = a.size();
            const bool inRange = i >= 1 && i <= size;
            // Noted before any access, so that the refused branch can show that neither the read
            // nor the attempted write changed it.
            const bool held = a.allocated();
            const Array1<int>& ca = a;
            if (inRange) {
                EXPECT_EQ(ca(i), i == 2 && st.write ? 5 : 0);
                a(i) = 7;
                EXPECT_EQ(ca(i), 7);
                EXPECT_TRUE(a.allocated());
            } else {
                EXPECT_THROW(ca(i), EditorError);
                EXPECT_THROW(a(i) = 7, EditorError);
                EXPECT_EQ(a.allocated(), held);
            }
            EXPECT_EQ(a.size(), size);
        }
}

}  // namespace
}  // namespace oredit
