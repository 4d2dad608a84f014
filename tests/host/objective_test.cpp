// The objective asked in the store's terms: where each editor keeps its objective rows, and
// that removing a variable's place moves every row and the quadratic part alike.
#include "host/objective.h"

#include <gtest/gtest.h>

namespace oredit {
namespace {

// The counts and the objective rows go into the record before sizeModelStore, which is handed none
// of them and has only the record to size its arrays from.
HostRecord sizedModel(EditorKind kind, int n, int goals) {
    HostRecord rec(kind);
    rec.numVars = n;
    rec.numCons = 1;
    takeObjectiveRowCount(rec, goals);
    rec.sizeModelStore(0);
    return rec;
}

// Differs for each row and place used here and is never 0, so a moved value can be told from a
// cleared one: row 2, place 3 gives 23.
float rowValue(int g, int j) {
    return static_cast<float>(10 * g + j);
}

// Not symmetric, so swapped indexes show: (2,3) gives 203 but (3,2) gives 302.
float quadValue(int r, int c) {
    return static_cast<float>(100 * r + c);
}

// The rows asked for and the rows obtained are separate fields because they can differ: Orvane
// given 3 has 1.
struct RowsCase {
    EditorKind kind;
    int goalsGiven;
    int rows;            // objective rows the model then has
    bool goalArrays;     // rows are goalCoef and goalSense (else objCoef and objSense)
    int quadraticOrder;  // for n = 3
};

TEST(Objective, RowsLiveInTheStoreArraysOfTheEditor) {
    const RowsCase cases[] = {
        {EditorKind::Orvane, 3, 1, false, 0},
        {EditorKind::Taberin, 3, 3, true, 0},
        {EditorKind::Taberin, 1, 1, true, 0},
        {EditorKind::Muskal, 3, 1, false, 3},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(std::string(variantFor(c.kind).programName) + " given " +
                     std::to_string(c.goalsGiven) + " rows");
        HostRecord rec = sizedModel(c.kind, 3, c.goalsGiven);
        ASSERT_EQ(objectiveRowCount(rec), c.rows);
        EXPECT_EQ(quadraticOrder(rec), c.quadraticOrder);
        for (int g = 1; g <= c.rows; ++g) {
            // Senses alternate -1, 1, -1, so neighbouring goal rows sharing one sense would fail.
            setObjectiveSense(rec, g, g % 2 == 0 ? 1 : -1);
            for (int j = 1; j <= 3; ++j)
                objectiveCoef(rec, g, j) = rowValue(g, j);
        }
        // Checked only after every row is written, so a row that overwrites an earlier one is
        // caught.
        for (int g = 1; g <= c.rows; ++g) {
            const int sense = g % 2 == 0 ? 1 : -1;
            // Reads the store directly as well as through objectiveSense; a setter and getter that
            // agreed on the wrong array would pass otherwise.
            EXPECT_EQ(c.goalArrays ? rec.store.goalSense(g) : rec.objSense, sense) << "row " << g;
            EXPECT_EQ(objectiveSense(rec, g), sense) << "row " << g;
            for (int j = 1; j <= 3; ++j) {
                const float held = c.goalArrays ? rec.store.goalCoef(g, j) : rec.store.objCoef(j);
                EXPECT_EQ(held, rowValue(g, j)) << "row " << g << ", variable " << j;
            }
        }
    }
}

struct RemovalCase {
    EditorKind kind;
    int goals;
    int n;
    int removed;
};

TEST(Objective, RemovingAPlaceMovesEveryRowAndTheQuadraticPart) {
    // Covers the first, a middle and the last place, and a model whose only variable goes.
    const RemovalCase cases[] = {
        {EditorKind::Orvane, 0, 4, 2},  {EditorKind::Orvane, 0, 4, 4},
        {EditorKind::Taberin, 3, 4, 1}, {EditorKind::Taberin, 3, 4, 3},
        {EditorKind::Muskal, 0, 4, 2},  {EditorKind::Muskal, 0, 4, 1},
        {EditorKind::Muskal, 0, 1, 1},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(std::string(variantFor(c.kind).programName) + ": place " +
                     std::to_string(c.removed) + " of " + std::to_string(c.n));
        HostRecord rec = sizedModel(c.kind, c.n, c.goals);
        const int rows = objectiveRowCount(rec);
        const int q = quadraticOrder(rec);
        for (int g = 1; g <= rows; ++g)
            for (int j = 1; j <= c.n; ++j)
                objectiveCoef(rec, g, j) = rowValue(g, j);
        // Does nothing where the quadratic order is 0, as for Orvane and Taberin.
        for (int r = 1; r <= q; ++r)
            for (int col = 1; col <= q; ++col)
                rec.store.quadCoef(r, col) = quadValue(r, col);

        removeObjectiveColumn(rec, c.removed);

        // Place j now holds what place from(j) held; the last place is fresh.
        auto from = [&](int j) { return j < c.removed ? j : j + 1; };
        for (int g = 1; g <= rows; ++g)
            for (int j = 1; j <= c.n; ++j) {
                // The last place is tested first because from(n) would be n + 1, which was never
                // filled. Removing place 2 of 4 turns row 1 from 11, 12, 13, 14 into 11, 13, 14,
                // 0.
                const float expected = j == c.n ? 0.0f : rowValue(g, from(j));
                EXPECT_EQ(objectiveCoef(rec, g, j), expected) << "row " << g << ", place " << j;
            }
        for (int r = 1; r <= q; ++r)
            for (int col = 1; col <= q; ++col) {
                // Row and column shift together: with place 2 of 4 removed, (2,3) holds the old
                // (3,4), 304, while row 4 and column 4 are 0.
                const float expected = r == q || col == q ? 0.0f : quadValue(from(r), from(col));
                EXPECT_EQ(rec.store.quadCoef(r, col), expected) << "quadratic " << r << "," << col;
            }
    }
}

}  // namespace
}  // namespace oredit
