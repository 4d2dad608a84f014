// Linear and integer models of orvane (torva and melki solve alike).
#include <gtest/gtest.h>

#include <cmath>

#include "miplibmodels.h"
#include "solvetest.h"

namespace oredit::solve {
namespace {

using test::kNone;
using test::productMix;
using test::recordWith;
using test::setObjective;
using test::valueOf;

TEST(LinearModel, ReportsValuesSlacksAndDualPricesInTheModelsSense) {
    Solution s = solveRecord(productMix());
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_DOUBLE_EQ(s.objective, 36);
    EXPECT_DOUBLE_EQ(valueOf(s, "X1"), 2);
    EXPECT_DOUBLE_EQ(valueOf(s, "X2"), 6);
    const double activity[] = {2, 12, 18}, slack[] = {2, 0, 0}, dual[] = {0, 1.5, 1};
    ASSERT_EQ(s.constraints.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(s.constraints[i].number, i + 1);
        EXPECT_NEAR(s.constraints[i].activity, activity[i], 1e-12);
        EXPECT_NEAR(s.constraints[i].slack, slack[i], 1e-12);
        EXPECT_NEAR(s.constraints[i].dual, dual[i], 1e-12);
    }
    EXPECT_FALSE(s.integerModel);
}

// The same rows minimising: the dual price is again the change of the objective per unit
// of right-hand side, and a reduced cost the change per unit of a variable at its bound.
TEST(LinearModel, MinimisesWithReducedCostsOfVariablesAtTheirBounds) {
    // min 2 X1 + 3 X2 + 2 X3: X1 + X2 >= 4, X1 - X3 <= 1; optimum X1 = 1, X2 = 3, X3 = 0.
    HostRecord rec = recordWith(EditorKind::Orvane, 3, {{{1, 1, 0}, -1, 4}, {{1, 0, -1}, 1, 1}});
    setObjective(rec, {2, 3, 2}, -1);
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_NEAR(s.objective, 11, 1e-12);
    EXPECT_NEAR(valueOf(s, "X1"), 1, 1e-12);
    EXPECT_NEAR(s.constraints[0].dual, 3, 1e-12);       // one more unit to cover costs X2's 3
    EXPECT_NEAR(s.constraints[1].dual, -1, 1e-12);      // more room for X1 saves 1
    EXPECT_NEAR(s.variables[2].reducedCost, 1, 1e-12);  // 2, less the 1 its room saves
}

// Bounds as held: a lower bound at or below -1E+20 and an upper one at or above 1E+20 are
// none (users write 1E+20, 1E+25 or 1E+30 for none); anything less is a bound.
TEST(LinearModel, TakesBoundsAsHeld) {
    struct Case {
        float lower, upper;
        int sense;
        double value;  // of X1 for: X1 + X2 >= -3, X1 - X2 <= 5 with objective X1
    };
    const Case cases[] = {
        {0, kNone, -1, 0},          // the default lower bound 0
        {0, kNone, 1, 105},         // X1 - X2 <= 5 with X2 <= 100
        {-kNone, kNone, -1, -103},  // free: X1 + X2 >= -3 with X2 <= 100
        {-2, kNone, -1, -2},       {-1e31f, 7, 1, 7},
        {-kNone, 2.5f, 1, 2.5},    {-1, -1, 1, -1},  // fixed
        {-1e20f, 1e20f, -1, -103}, {-1e25f, 1e25f, 1, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower << " " << c.upper << " sense " << c.sense);
        HostRecord rec = recordWith(EditorKind::Orvane, 2, {{{1, 1}, -1, -3}, {{1, -1}, 1, 5}});
        rec.store.varLower(1) = c.lower;
        rec.store.varUpper(1) = c.upper;
        rec.store.varLower(2) = -kNone;
        rec.store.varUpper(2) = 100;
        setObjective(rec, {1, 0}, c.sense);
        Solution s = solveRecord(rec);
        ASSERT_EQ(s.outcome, Outcome::Optimal);
        EXPECT_NEAR(valueOf(s, "X1"), c.value, 1e-9);
    }
}

// 5 X1 + 4 X2 at most, 6 X1 + 4 X2 <= 24, X1 + 2 X2 <= 6: the relaxation's optimum is 21 at
// (3, 1.5); with both variables integer it is 20 at (4, 0), which rounding does not find.
TEST(IntegerModel, OptimumDiffersFromTheRelaxation) {
    HostRecord rec = recordWith(EditorKind::Orvane, 2, {{{6, 4}, 1, 24}, {{1, 2}, 1, 6}});
    setObjective(rec, {5, 4}, 1);
    Solution relaxed = solveRecord(rec);
    ASSERT_EQ(relaxed.outcome, Outcome::Optimal);
    EXPECT_NEAR(relaxed.objective, 21, 1e-9);

    rec.store.varKind(1) = 1;
    rec.store.varKind(2) = 1;
    rec.modelKind = -1;  // as an editor hands back: the kinds alone decide
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_TRUE(s.integerModel);
    EXPECT_EQ(s.objective, 20);
    ASSERT_TRUE(s.relaxation.has_value());
    EXPECT_NEAR(*s.relaxation, 21, 1e-9);
    EXPECT_EQ(valueOf(s, "X1"), 4);
    EXPECT_EQ(valueOf(s, "X2"), 0);
    EXPECT_TRUE(s.variables[0].integer);
    EXPECT_EQ(s.gap, 0);
    EXPECT_EQ(s.constraints[0].activity, 24);
}

// A knapsack of binary variables: the bounds 0 and 1 come with the kind, whatever the
// record's bounds say. Values 10, 13, 7, 8, weights 3, 4, 2, 3, room 7: X1 and X2, 23.
TEST(IntegerModel, BinaryVariablesStayWithinZeroAndOne) {
    HostRecord rec = recordWith(EditorKind::Orvane, 4, {{{3, 4, 2, 3}, 1, 7}});
    setObjective(rec, {10, 13, 7, 8}, 1);
    for (int j = 1; j <= 4; ++j)
        rec.store.varKind(j) = 2;
    rec.store.varUpper(3) = kNone;  // a binary kind keeps its 0..1
    rec.store.varLower(4) = -5;
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_EQ(s.objective, 23);
    const double expected[] = {1, 1, 0, 0};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(s.variables[j].value, expected[j]) << j + 1;
}

// A run stopped by the caller: an integer model keeps the best solution found, its bound
// and the gap, in its own sense. bell3a maximised with its costs negated has the optimum
// -878430.32 and needs thousands of nodes.
TEST(IntegerModel, StoppedRunKeepsBestSolutionAndGap) {
    HostRecord rec = test::readMiplibModel("bell3a");
    for (int j = 1; j <= rec.numVars; ++j)
        rec.store.objCoef(j) = -rec.store.objCoef(j);
    rec.objSense = 1;
    const double optimum = -878430.32, tol = 1e-6 * 878430.32;
    SolveOptions o;
    o.reportEvery = 0;
    std::vector<Progress> reports;
    o.progress = [&](const Progress& p) {
        reports.push_back(p);
        return !p.bestObjective || p.nodes < 2;
    };
    Solution s = solveRecord(rec, o);
    ASSERT_EQ(s.outcome, Outcome::Stopped);
    ASSERT_TRUE(s.hasSolution);
    EXPECT_GE(s.nodes, 2);
    test::expectPointOfTheModel(rec, s);
    EXPECT_LE(s.objective, optimum + tol);
    EXPECT_GE(s.bestBound, optimum - tol);
    EXPECT_GT(s.bestBound, s.objective);
    EXPECT_NEAR(s.gap, (s.bestBound - s.objective) / std::fabs(s.objective), 1e-12);
    // The reports carry the best objective so far, in the model's sense, from the first
    // solution on, and never one better than the optimum.
    ASSERT_TRUE(reports.back().bestObjective.has_value());
    EXPECT_EQ(*reports.back().bestObjective, s.objective);
    for (const Progress& p : reports) {
        if (!p.bestObjective) continue;
        EXPECT_LE(*p.bestObjective, optimum + tol);
        EXPECT_GE(*p.gap * std::fabs(*p.bestObjective), optimum - *p.bestObjective - tol);
    }
    // The report gives the objective, the counts, then the bound and the gap.
    std::vector<std::string> lines = reportLines(s);
    auto at = [&lines](const std::string& prefix) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return i;
        ADD_FAILURE() << "no line " << prefix;
        return lines.size();
    };
    EXPECT_EQ(lines[1], "Status: Stopped, solution found");
    EXPECT_EQ(at("Objective value: "), 2u);
    EXPECT_EQ(lines[at("Nodes: ")], "Nodes: " + std::to_string(s.nodes));
    EXPECT_LT(at("Iterations: "), at("Nodes: "));
    EXPECT_LT(at("Nodes: "), at("Best bound: "));
    EXPECT_LT(at("Best bound: "), at("Relative gap: "));
}

// The relaxation is solved first, so an integer model whose relaxation is unbounded is
// reported so, never as the infeasible search the branch and bound would make of it:
// whether a row leaves a variable free to grow or a variable is in no row at all (the
// presolve of the relaxation sees that one).
TEST(IntegerModel, UnboundedRelaxationIsUnbounded) {
    struct Case {
        const char* what;
        std::vector<test::RowSpec> rows;
    };
    const Case cases[] = {
        {"X1 - X2 <= 1", {{{1, -1}, 1, 1}}},
        {"X2 in no row", {{{1, 0}, 1, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostRecord rec = recordWith(EditorKind::Orvane, 2, c.rows);
        setObjective(rec, {1, 1}, 1);
        rec.store.varKind(1) = rec.store.varKind(2) = 1;
        rec.store.varUpper(1) = rec.store.varUpper(2) = kNone;
        Solution s = solveRecord(rec);
        EXPECT_EQ(s.outcome, Outcome::Unbounded) << outcomeText(s.outcome);
        EXPECT_FALSE(s.hasSolution);
    }
}

TEST(LinearModel, StoppedAtOnceHasNoSolution) {
    SolveOptions o;
    o.progress = [](const Progress&) { return false; };
    Solution s = solveRecord(productMix(), o);
    EXPECT_EQ(s.outcome, Outcome::Stopped);
    EXPECT_FALSE(s.hasSolution);
}

// What no solver can take is refused in plain words, never read past its arrays.
TEST(LinearModel, RefusesWhatNoSolverCanTake) {
    struct Case {
        const char* what;
        void (*damage)(HostRecord&);
        const char* detail;
    };
    const Case cases[] = {
        {"relation code 0", [](HostRecord& r) { r.store.conType(2) = 0; },
         "Constraint 2 has the relation code 0"},
        {"a row list that loops",
         [](HostRecord& r) { r.store.nodeNext(r.store.rowHead(3)) = r.store.rowHead(3); },
         "The coefficient list of constraint 3 is damaged"},
        {"a node past the pool", [](HostRecord& r) { r.store.rowHead(1) = 1 << 14; },
         "The coefficient list of constraint 1 is damaged"},
        {"a column past the variables",
         [](HostRecord& r) { r.store.nodeCol(r.store.rowHead(2)) = 3; },
         "The coefficient list of constraint 2 is damaged"},
        {"more variables than the arrays hold", [](HostRecord& r) { r.numVars = 500; },
         "The arrays of the record are smaller than its model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostRecord rec = productMix();
        c.damage(rec);
        Solution s = solveRecord(rec);
        EXPECT_EQ(s.outcome, Outcome::SolverFailed);
        EXPECT_EQ(s.detail.rfind(c.detail, 0), 0u) << s.detail;
        EXPECT_EQ(reportLines(s)[1], "Status: Solver failed: " + s.detail);
    }
}

}  // namespace
}  // namespace oredit::solve
