// The outcomes every host meets: infeasible and unbounded models of each kind, and a
// record that holds no model.
#include <gtest/gtest.h>

#include "solvetest.h"

namespace oredit::solve {
namespace {

using test::kNone;
using test::recordWith;
using test::RowSpec;

enum class Host { Linear, Integer, Goals, Quadratic };

const char* hostName(Host h) {
    switch (h) {
        case Host::Linear:
            return "torva (linear)";
        case Host::Integer:
            return "melki (integer)";
        case Host::Goals:
            return "dasso (goals)";
        case Host::Quadratic:
            return "pintra (quadratic)";
    }
    return "";
}

// max X1 + X2 (min -X1 - X2 + X1^2 for the quadratic host) over `rows`.
HostRecord modelFor(Host h, const std::vector<RowSpec>& rows) {
    EditorKind kind = h == Host::Goals       ? EditorKind::Taberin
                      : h == Host::Quadratic ? EditorKind::Muskal
                                             : EditorKind::Orvane;
    HostRecord rec = recordWith(kind, 2, rows);
    if (h == Host::Goals) {
        test::setGoal(rec, 1, {1, 1}, 1);
    } else if (h == Host::Quadratic) {
        test::setObjective(rec, {-1, -1}, -1);
        rec.store.quadCoef(1, 1) = 1;  // convex, but no curvature along X2
    } else {
        test::setObjective(rec, {1, 1}, 1);
    }
    if (h == Host::Integer) rec.store.varKind(1) = rec.store.varKind(2) = 1;
    for (int j = 1; j <= 2; ++j)
        rec.store.varUpper(j) = kNone;
    return rec;
}

const Host kHosts[] = {Host::Linear, Host::Integer, Host::Goals, Host::Quadratic};

TEST(Outcomes, InfeasibleModelInEveryHost) {
    for (Host h : kHosts) {
        SCOPED_TRACE(hostName(h));
        Solution s = solveRecord(modelFor(h, {{{1, 1}, -1, 5}, {{1, 1}, 1, 3}}));
        EXPECT_EQ(s.outcome, Outcome::Infeasible) << outcomeText(s.outcome);
        EXPECT_FALSE(s.hasSolution);
        std::vector<std::string> lines = reportLines(s);
        EXPECT_EQ(lines[0], "Problem: TEST");
        EXPECT_EQ(lines[1], "Status: Infeasible");
    }
}

TEST(Outcomes, UnboundedModelInEveryHost) {
    for (Host h : kHosts) {
        SCOPED_TRACE(hostName(h));
        // X1 - X2 <= 1 leaves X2 free to grow.
        Solution s = solveRecord(modelFor(h, {{{1, -1}, 1, 1}}));
        EXPECT_EQ(s.outcome, Outcome::Unbounded) << outcomeText(s.outcome);
        EXPECT_EQ(reportLines(s)[1].rfind("Status: Unbounded", 0), 0u);
    }
}

// The same rows with a bound on X2 have an optimum everywhere: the two tests above are
// about the models, not about a host that cannot solve.
TEST(Outcomes, BoundedModelInEveryHostIsOptimal) {
    for (Host h : kHosts) {
        SCOPED_TRACE(hostName(h));
        HostRecord rec = modelFor(h, {{{1, -1}, 1, 1}});
        rec.store.varUpper(2) = 4;
        Solution s = solveRecord(rec);
        EXPECT_EQ(s.outcome, Outcome::Optimal) << outcomeText(s.outcome);
        EXPECT_TRUE(s.hasSolution);
    }
}

// A time limit that has passed at the first iteration stops the run in every host before
// it has a solution (the rows need iterations: a model that presolve alone solves is
// done before any limit is looked at).
TEST(Outcomes, TimeLimitStopsTheRunInEveryHost) {
    for (Host h : kHosts) {
        SCOPED_TRACE(hostName(h));
        HostRecord rec = modelFor(h, {{{1, 0}, 1, 4}, {{0, 2}, 1, 12}, {{3, 2}, 1, 18}});
        SolveOptions o;
        o.timeLimit = 1e-9;
        Solution s = solveRecord(rec, o);
        EXPECT_EQ(s.outcome, Outcome::Stopped) << outcomeText(s.outcome);
        EXPECT_FALSE(s.hasSolution);
        EXPECT_EQ(reportLines(s)[1], "Status: Stopped, no solution found");
    }
}

// Bounds alone, without a single constraint: every host still solves.
TEST(Outcomes, ModelWithoutConstraintsInEveryHost) {
    for (Host h : kHosts) {
        SCOPED_TRACE(hostName(h));
        HostRecord rec = modelFor(h, {});
        rec.store.varUpper(1) = 3;
        rec.store.varUpper(2) = 4;
        Solution s = solveRecord(rec);
        ASSERT_EQ(s.outcome, Outcome::Optimal) << outcomeText(s.outcome);
        EXPECT_TRUE(s.constraints.empty());
        // max X1 + X2 at (3, 4); quadratic: min X1^2 - X1 - X2 at (0.5, 4).
        EXPECT_NEAR(test::valueOf(s, "X1"), h == Host::Quadratic ? 0.5 : 3, 1e-7);
        EXPECT_NEAR(test::valueOf(s, "X2"), 4, 1e-7);
    }
}

TEST(Outcomes, RecordWithoutAModel) {
    for (EditorKind kind : {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal}) {
        SCOPED_TRACE(variantFor(kind).programName);
        HostRecord fresh(kind);
        Solution s = solveRecord(fresh);
        EXPECT_EQ(s.outcome, Outcome::NoModel);
        EXPECT_FALSE(s.hasSolution);
        EXPECT_EQ(reportLines(s), (std::vector<std::string>{"Problem: ", "Status: No model"}));
        // A model begun but not yet sized is no model either.
        HostRecord begun = recordWith(kind, 2, {{{1, 1}, 1, 1}});
        begun.modelPresent = 0;
        EXPECT_EQ(solveRecord(begun).outcome, Outcome::NoModel);
    }
}

}  // namespace
}  // namespace oredit::solve
