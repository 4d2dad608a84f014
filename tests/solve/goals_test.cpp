// Goal models of taberin: preemptive priorities in goal order.
#include <gtest/gtest.h>

#include "solvetest.h"

namespace oredit::solve {
namespace {

using test::kNone;
using test::recordWith;
using test::setGoal;
using test::valueOf;

// Two opposed goals over X1 + X2 <= 10, X1 <= 8: "total" max X1 + X2 and "spread" max
// X1 - X2. Total first: 10, then spread 6 at (8, 2). Spread first: 8 at (8, 0), then
// total 8: the earlier goal holds against the later one.
TEST(GoalModel, PriorityOrderChangesTheAnswer) {
    struct Case {
        bool totalFirst;
        double goal1, goal2, x1, x2;
    };
    const Case cases[] = {{true, 10, 6, 8, 2}, {false, 8, 8, 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalFirst ? "total first" : "spread first");
        HostRecord rec = recordWith(EditorKind::Taberin, 2, {{{1, 1}, 1, 10}, {{1, 0}, 1, 8}}, 2);
        setGoal(rec, c.totalFirst ? 1 : 2, {1, 1}, 1);
        setGoal(rec, c.totalFirst ? 2 : 1, {1, -1}, 1);
        Solution s = solveRecord(rec);
        ASSERT_EQ(s.outcome, Outcome::Optimal);
        ASSERT_EQ(s.goals.size(), 2u);
        EXPECT_TRUE(s.goals[0].solved && s.goals[1].solved);
        EXPECT_NEAR(s.goals[0].value, c.goal1, 1e-6);
        EXPECT_NEAR(s.goals[1].value, c.goal2, 1e-6);
        EXPECT_NEAR(valueOf(s, "X1"), c.x1, 1e-6);
        EXPECT_NEAR(valueOf(s, "X2"), c.x2, 1e-6);
        EXPECT_EQ(s.stoppedAtGoal, 0);
        // An earlier goal keeps its optimum exactly, not to within a tolerance.
        std::vector<std::string> lines = reportLines(s);
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[2], "Goal 1 (MAX): " + std::to_string(static_cast<int>(c.goal1)));
        EXPECT_EQ(lines[3], "Goal 2 (MAX): " + std::to_string(static_cast<int>(c.goal2)));
    }
}

// A minimised goal, and goals whose senses differ: the report keeps each goal's sense.
TEST(GoalModel, MinimisedGoalsAndTheirSensesInTheReport) {
    // X1 + X2 >= 4, X1 <= 3: goal 1 min X1 + X2 (4), goal 2 max X1 (3), goal 3 min X2 (1).
    HostRecord rec = recordWith(EditorKind::Taberin, 2, {{{1, 1}, -1, 4}, {{1, 0}, 1, 3}}, 3);
    setGoal(rec, 1, {1, 1}, -1);
    setGoal(rec, 2, {1, 0}, 1);
    setGoal(rec, 3, {0, 1}, -1);
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    std::vector<std::string> lines = reportLines(s);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[2], "Goal 1 (MIN): 4");
    EXPECT_EQ(lines[3], "Goal 2 (MAX): 3");
    EXPECT_EQ(lines[4], "Goal 3 (MIN): 1");
}

// Constraints no point satisfies: no goal is solved.
TEST(GoalModel, InfeasibleGoalSet) {
    HostRecord rec = recordWith(EditorKind::Taberin, 2, {{{1, 1}, -1, 5}, {{1, 1}, 1, 3}}, 2);
    setGoal(rec, 1, {1, 0}, 1);
    setGoal(rec, 2, {0, 1}, -1);
    Solution s = solveRecord(rec);
    EXPECT_EQ(s.outcome, Outcome::Infeasible);
    EXPECT_FALSE(s.hasSolution);
    for (const GoalValue& g : s.goals)
        EXPECT_FALSE(g.solved);
    EXPECT_EQ(reportLines(s)[1], "Status: Infeasible");
}

// Goal 1 has its optimum, goal 2 none: the run stops at goal 2 and says so, keeping goal
// 1's value and the point found for it; goal 3 is not solved.
TEST(GoalModel, UnboundedLaterGoalStopsThere) {
    HostRecord rec = recordWith(EditorKind::Taberin, 2, {{{1, 0}, 1, 4}, {{1, -1}, 1, 1}}, 3);
    rec.store.varUpper(2) = kNone;
    setGoal(rec, 1, {1, 0}, 1);  // max X1: 4
    setGoal(rec, 2, {0, 1}, 1);  // max X2: no limit
    setGoal(rec, 3, {1, 1}, -1);
    Solution s = solveRecord(rec);
    EXPECT_EQ(s.outcome, Outcome::Unbounded);
    EXPECT_EQ(s.stoppedAtGoal, 2);
    ASSERT_EQ(s.goals.size(), 3u);
    EXPECT_TRUE(s.goals[0].solved);
    EXPECT_NEAR(s.goals[0].value, 4, 1e-9);
    EXPECT_FALSE(s.goals[1].solved);
    EXPECT_FALSE(s.goals[2].solved);
    std::vector<std::string> lines = reportLines(s);
    EXPECT_EQ(lines[1], "Status: Unbounded at goal 2");
    EXPECT_EQ(lines[2], "Goal 1 (MAX): 4");
    EXPECT_EQ(lines[3], "Goal 2 (MAX): unbounded");
    EXPECT_EQ(lines[4], "Goal 3 (MIN): not solved");
}

// The reduced costs and dual prices reported are those of the last goal optimised, and the
// report says which that is.
TEST(GoalModel, ReportNamesTheStageOfThePrices) {
    struct Case {
        const char* what;
        float secondUpper;  // X2's upper bound: none leaves goal 2 unbounded
        int stage;
    };
    for (const Case& c : {Case{"every goal solved", 3, 3}, Case{"stopped at goal 2", kNone, 1}}) {
        SCOPED_TRACE(c.what);
        HostRecord rec = recordWith(EditorKind::Taberin, 2, {{{1, 0}, 1, 4}, {{1, -1}, 1, 1}}, 3);
        rec.store.varUpper(2) = c.secondUpper;
        setGoal(rec, 1, {1, 0}, 1);
        setGoal(rec, 2, {0, 1}, 1);
        setGoal(rec, 3, {1, 1}, -1);
        Solution s = solveRecord(rec);
        ASSERT_TRUE(s.hasSolution);
        EXPECT_EQ(s.dualsOfGoal, c.stage);
        const std::vector<std::string> lines = reportLines(s);
        const std::string note = "Reduced costs and dual prices are those of goal " +
                                 std::to_string(c.stage) + "'s stage.";
        EXPECT_NE(std::find(lines.begin(), lines.end(), note), lines.end());
    }
}

// Without goals the model is a question of feasibility: a point of the constraints.
TEST(GoalModel, NoGoalsAsksForAFeasiblePoint) {
    HostRecord rec = recordWith(EditorKind::Taberin, 2, {{{1, 1}, -1, 4}, {{1, -1}, 2, 1}}, 0);
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_TRUE(s.goals.empty());
    EXPECT_GE(valueOf(s, "X1") + valueOf(s, "X2"), 4 - 1e-9);
    EXPECT_NEAR(valueOf(s, "X1") - valueOf(s, "X2"), 1, 1e-9);
    // No objective line and no goal line: the status, the count, then the tables.
    std::vector<std::string> lines = reportLines(s);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Status: Optimal");
    EXPECT_EQ(lines[2].rfind("Iterations: ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "Variables");
}

// The held goal gives way only by a small relative tolerance, at any scale.
TEST(GoalModel, HeldGoalKeepsItsDigitsAtLargeScale) {
    HostRecord rec = recordWith(EditorKind::Taberin, 2, {{{1, 1}, 1, 3e6f}, {{1, 0}, 1, 2e6f}}, 2);
    setGoal(rec, 1, {1, 1}, 1);
    setGoal(rec, 2, {1, -1}, 1);
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_NEAR(s.goals[0].value, 3e6, 3e6 * 1e-6);
    EXPECT_NEAR(s.goals[1].value, 1e6, 3e6 * 1e-6);
}

// Goal 1's price on X1 (5E-10) is too small to tell, so only the row holding goal 1 keeps
// goal 2 from driving X1 to the 1E6 it could reach: goal 1 stays within about 1e-7 of its
// optimum, 1.
TEST(GoalModel, AGoalWithPricesTooSmallToTellStaysAtItsOptimum) {
    HostRecord rec = recordWith(EditorKind::Taberin, 3, {{{1, 1, 0}, 1, 1e6f}}, 2);
    rec.store.varUpper(3) = 1;
    setGoal(rec, 1, {-5e-10f, 0, 1}, 1);
    setGoal(rec, 2, {1, 0, 0}, 1);
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    ASSERT_EQ(s.goals.size(), 2u);
    EXPECT_NEAR(s.goals[0].value, 1, 1e-6);
    EXPECT_NEAR(valueOf(s, "X3"), 1, 1e-9);
    EXPECT_GT(s.goals[1].value, 0) << "goal 2 still gains what goal 1 can give";
}

}  // namespace
}  // namespace oredit::solve
