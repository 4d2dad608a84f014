// Goal models of taberin: preemptive priorities in goal order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "solvetest.h"
#include "tests/apps/processrun.h"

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

// Many goals over a small model: X1 + X2 + X3 <= 100, X1 - X2 <= 20, X2 + 2 X3 >= 10, goals
// of scattered small coefficients and alternating senses.
HostRecord manyGoals(int count) {
    HostRecord rec =
        recordWith(EditorKind::Taberin, 3,
                   {{{1, 1, 1}, 1, 100}, {{1, -1, 0}, 1, 20}, {{0, 1, 2}, -1, 10}}, count);
    for (int g = 1; g <= count; ++g)
        setGoal(rec, g, {float(g * 7 % 11 - 5), float(g * 13 % 9 - 4), float(g * 5 % 7 - 3)},
                g % 2 == 0 ? 1 : -1);
    return rec;
}

double secondsOf(const HostRecord& rec, const SolveOptions& o, Solution& s) {
    auto start = std::chrono::steady_clock::now();
    s = solveRecord(rec, o);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// 32,000 goals take a few hundredths of a second, not minutes (a stage costs what the small
// model costs), and a time limit of one second is kept to within half a second.
TEST(GoalModel, ThirtyTwoThousandGoalsSolveInTimeAndKeepTheTimeLimit) {
    const HostRecord rec = manyGoals(32000);
    Solution s;
    EXPECT_LT(secondsOf(rec, {}, s), 10);
    EXPECT_EQ(s.outcome, Outcome::Optimal);
    ASSERT_EQ(s.goals.size(), 32000u);
    EXPECT_TRUE(s.goals.back().solved);
    SolveOptions limited;
    limited.timeLimit = 1;
    EXPECT_LT(secondsOf(rec, limited, s), 1.5);
    EXPECT_TRUE(s.outcome == Outcome::Optimal || s.outcome == Outcome::Stopped)
        << outcomeText(s.outcome);
}

// Progress is reported between goal stages, which may take no iteration at all, and a stop
// asked for there ends the run at that goal with the goals before it solved.
TEST(GoalModel, ProgressAndStopsComeBetweenGoalStages) {
    SolveOptions o;
    o.reportEvery = 0;
    std::vector<Progress> seen;
    o.progress = [&](const Progress& p) {
        seen.push_back(p);
        return seen.size() < 50;
    };
    Solution s = solveRecord(manyGoals(200), o);
    EXPECT_EQ(s.outcome, Outcome::Stopped);
    ASSERT_GE(s.stoppedAtGoal, 2);
    EXPECT_LE(s.stoppedAtGoal, 50);
    EXPECT_TRUE(s.hasSolution);
    for (const GoalValue& g : s.goals)
        EXPECT_EQ(g.solved, g.goal < s.stoppedAtGoal) << g.goal;
    EXPECT_EQ(seen.back().stage, "goal " + std::to_string(s.stoppedAtGoal));
    EXPECT_EQ(reportLines(s)[1], "Status: Stopped, solution found");
}

// Small goal models of whole coefficients, where goals often share their optimal faces: the
// value of every goal is what exact arithmetic gives when each goal in turn is optimised
// with the goals before it held at their optima (glpsol --exact, one file per stage).
struct SmallGoalModel {
    static constexpr int n = 4, m = 3, goals = 4;
    int a[m][n], relation[m], rhs[m], goal[goals][n], sense[goals];

    HostRecord record() const {
        std::vector<test::RowSpec> rows;
        for (int i = 0; i < m; ++i)
            rows.push_back({{float(a[i][0]), float(a[i][1]), float(a[i][2]), float(a[i][3])},
                            relation[i],
                            float(rhs[i])});
        HostRecord rec = recordWith(EditorKind::Taberin, n, rows, goals);
        for (int j = 1; j <= n; ++j)
            rec.store.varUpper(j) = 10;
        for (int g = 0; g < goals; ++g)
            setGoal(rec, g + 1,
                    {float(goal[g][0]), float(goal[g][1]), float(goal[g][2]), float(goal[g][3])},
                    sense[g]);
        return rec;
    }

    // Goal k optimised with goals 0 .. k-1 held at `optima` (given way by a part in 1e9, as
    // glpsol prints ten digits).
    std::string stageMps(int k, const std::vector<double>& optima) const {
        std::ostringstream out;
        out.precision(17);
        out << "NAME STAGE\nROWS\n N OBJ\n";
        for (int i = 0; i < m; ++i)
            out << (relation[i] == 1 ? " L R" : relation[i] == -1 ? " G R" : " E R") << i << "\n";
        for (int h = 0; h < k; ++h)
            out << (sense[h] == 1 ? " G H" : " L H") << h << "\n";
        out << "COLUMNS\n";
        for (int j = 0; j < n; ++j) {
            out << " X" << j << " OBJ " << goal[k][j] << "\n";
            for (int i = 0; i < m; ++i)
                out << " X" << j << " R" << i << " " << a[i][j] << "\n";
            for (int h = 0; h < k; ++h)
                out << " X" << j << " H" << h << " " << goal[h][j] << "\n";
        }
        out << "RHS\n";
        for (int i = 0; i < m; ++i)
            out << " RHS R" << i << " " << rhs[i] << "\n";
        for (int h = 0; h < k; ++h)
            out << " RHS H" << h << " "
                << optima[h] - sense[h] * 1e-9 * std::max(1.0, std::fabs(optima[h])) << "\n";
        out << "BOUNDS\n";
        for (int j = 0; j < n; ++j)
            out << " UP BND X" << j << " 10\n";
        out << "ENDATA\n";
        return out.str();
    }
};

SmallGoalModel randomGoalModel(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    SmallGoalModel md{};
    for (int i = 0; i < md.m; ++i) {
        for (int& c : md.a[i])
            c = pick(-1, 3);
        md.relation[i] = pick(0, 3) == 0 ? -1 : 1;
        md.rhs[i] = pick(2, 20);
    }
    for (int g = 0; g < md.goals; ++g) {
        for (int& c : md.goal[g])
            c = pick(-1, 1) * pick(1, 2);
        md.sense[g] = pick(0, 1) == 1 ? 1 : -1;
    }
    return md;
}

// glpsol's optimum of one stage, or nullopt when it found none.
std::optional<double> exactStage(const std::string& glpsol, const std::filesystem::path& dir,
                                 const SmallGoalModel& md, int k,
                                 const std::vector<double>& optima) {
    std::ofstream(dir / "stage.mps") << md.stageMps(k, optima);
    test::runPiped({glpsol, "--exact", "--freemps", (dir / "stage.mps").string(),
                    md.sense[k] == 1 ? "--max" : "--min", "-o", (dir / "stage.out").string()},
                   dir.string());
    std::ifstream in(dir / "stage.out");
    bool optimal = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Status:", 0) == 0) optimal = line.find("OPTIMAL") != std::string::npos;
        if (line.rfind("Objective:", 0) == 0 && optimal)
            return std::strtod(line.c_str() + line.find('=') + 1, nullptr);
    }
    return std::nullopt;
}

TEST(GoalModel, EveryGoalHasTheValueExactArithmeticGives) {
    const std::string glpsol = test::programOnPath("glpsol");
    if (glpsol.empty()) GTEST_SKIP() << "glpsol is not installed";
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("oredit-goals-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::mt19937 rng(29);
    int compared = 0;
    for (int t = 0; t < 40; ++t) {
        SCOPED_TRACE(testing::Message() << "model " << t);
        const SmallGoalModel md = randomGoalModel(rng);
        std::vector<double> optima;
        for (int k = 0; k < md.goals; ++k) {
            std::optional<double> v = exactStage(glpsol, dir, md, k, optima);
            if (!v) break;
            optima.push_back(*v);
        }
        Solution s = solveRecord(md.record());
        if (optima.empty()) {
            EXPECT_EQ(s.outcome, Outcome::Infeasible);
            continue;
        }
        ASSERT_EQ(optima.size(), 4u);  // bounded variables: every stage has an optimum
        ASSERT_EQ(s.outcome, Outcome::Optimal);
        for (int k = 0; k < md.goals; ++k)
            EXPECT_NEAR(s.goals[k].value, optima[k], 1e-6 * std::max(1.0, std::fabs(optima[k])))
                << "goal " << k + 1;
        ++compared;
    }
    EXPECT_GE(compared, 20);
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace oredit::solve
