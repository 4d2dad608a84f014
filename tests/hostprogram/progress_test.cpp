// The solver run on the screen: its title and size line, the elapsed time and the
// iterations or nodes on row 25, and the keys looked at while the solver runs.
#include <gtest/gtest.h>

#include "console/keys.h"
#include "host/errors.h"
#include "hostprogram/solution.h"
#include "tests/hostprogram/fakesolver.h"

namespace oredit::test {
namespace {

TEST(SolveProgress, RowTwentyFiveFollowsTheRun) {
    Harness h;
    makeModel(h.rec, 2, 1);
    h.rec.problemName = "PLAN";
    FakeSolver solver;
    solver.steps = {{0.6, 120, 0}, {1.2, 300, 7}, {1.25, 300, 7}, {1.8, 415, 12}, {2.4, 0, 0}};
    solver.answer = sampleSolution("PLAN", 2, 1);
    solve::Solution got = runSolverWithProgress(h.s, solver.function(h));
    EXPECT_EQ(got.outcome, solve::Outcome::Optimal);
    EXPECT_FALSE(solver.stopped);
    EXPECT_EQ(h.row(1), centred("Solving the model PLAN"));
    EXPECT_EQ(h.row(3), centred("2 variables, 1 constraint"));
    // Nodes are shown once there are any; the time has one decimal; a report that counts
    // from zero again (a sub-solve) leaves the counts as they were.
    const std::vector<std::string> expected = {
        centred("Solving: 0.6 s, 120 iterations.  Esc stops the run."),
        centred("Solving: 1.2 s, 300 iterations, 7 nodes.  Esc stops the run."),
        centred("Solving: 1.2 s, 300 iterations, 7 nodes.  Esc stops the run."),
        centred("Solving: 1.8 s, 415 iterations, 12 nodes.  Esc stops the run."),
        centred("Solving: 2.4 s, 415 iterations, 12 nodes.  Esc stops the run."),
    };
    EXPECT_EQ(solver.rows25, expected);
    EXPECT_GE(h.keys.polls, 1);
    EXPECT_EQ(h.con.screen().cell(25, 20).background(), 7) << "message colours";
}

// An integer run shows its best objective and gap once it has them, and keeps them, and
// makes room for them by leaving out the iterations; a stage of the run (a conflict search,
// a goal) says what the run is at.
TEST(SolveProgress, BestObjectiveGapAndStage) {
    Harness h;
    makeModel(h.rec, 2, 1);
    FakeSolver solver;
    solver.steps = {{0.5, 40, 3},
                    {1.0, 90, 8, 36.000000004, 0.125},
                    {1.5, 95, 9},
                    {2.0, 120, 0, std::nullopt, std::nullopt, "conflict"},
                    {2.5, 130, 0, std::nullopt, std::nullopt, "goal 2"}};
    solver.answer = sampleSolution("P", 2, 1);
    runSolverWithProgress(h.s, solver.function(h));
    const std::vector<std::string> expected = {
        centred("Solving: 0.5 s, 40 iterations, 3 nodes.  Esc stops the run."),
        centred("Solving: 1.0 s, 90 iterations, 8 nodes, best 36, gap 12.50%.  Esc stops."),
        centred("Solving: 1.5 s, 95 iterations, 9 nodes, best 36, gap 12.50%.  Esc stops."),
        centred("Finding the conflicting constraints: 2.0 s, 120 iterations.  Esc stops."),
        centred("Solving, goal 2: 2.5 s, 130 iterations.  Esc stops the run."),
    };
    EXPECT_EQ(solver.rows25, expected);
}

// Whatever the counts, the row keeps within the screen, dropping the iterations first.
TEST(SolveProgress, LongCountsStayOnTheRow) {
    solve::Progress p;
    p.seconds = 12345.6;
    p.iterations = 123456789;
    p.nodes = 98765432;
    p.bestObjective = -1.234567e15;
    p.gap = 0.000123;
    const std::string row = progressText(p);
    EXPECT_EQ(row,
              "Solving: 12345.6 s, 98765432 nodes, best -1.234567E+15, gap 0.01%.  "
              "Esc stops.");
    p.stage = std::string(90, 's');
    EXPECT_EQ(progressText(p).size(), 9 + 90 + 2 + 9 + 1u);  // cut at 78 on the screen
}

TEST(SolveProgress, GoalModelsSayHowManyGoals) {
    Harness h(EditorKind::Taberin);
    makeModel(h.rec, 1, 3, 2);
    FakeSolver solver;
    runSolverWithProgress(h.s, solver.function(h));
    EXPECT_EQ(h.row(3), centred("1 variable, 3 constraints, 2 goals"));
}

TEST(SolveProgress, KeysTypedWhileSolving) {
    enum class After { Solution, Farewell, HandBack };
    struct Case {
        Key key;
        bool stops;
        After after;
        int beeps;
        const char* what;
    };
    const Case cases[] = {
        {Key::ch(key::Esc), true, After::Solution, 0, "Esc stops the run"},
        {Key::ext(key::F10), true, After::Farewell, 0, "F10 stops it and ends the program"},
        {Key::ext(key::F9), true, After::HandBack, 0, "F9 stops it and goes back"},
        {Key::ch('x'), false, After::Solution, 1, "another key beeps"},
        {Key::ext(key::PgDn), false, After::Solution, 1, "an extended key beeps"},
        {Key::ext(key::F8), false, After::Solution, 0, "F8 prints the screen"},
    };
    for (const auto& c : cases) {
        Harness h;
        makeModel(h.rec, 2, 1);
        FakeSolver solver;
        solver.steps = {{0.5, 10, 0}, {1.0, 20, 0}, {1.5, 30, 0}};
        solver.answer = sampleSolution("P", 2, 1);
        h.keys.busyKeys.push_back(c.key);
        After after = After::Solution;
        solve::Solution got;
        try {
            got = runSolverWithProgress(h.s, solver.function(h));
        } catch (const FarewellRequest&) {
            after = After::Farewell;
        } catch (const HandBackRequest&) {
            after = After::HandBack;
        }
        EXPECT_EQ(solver.stopped, c.stops) << c.what;
        EXPECT_EQ(after, c.after) << c.what;
        EXPECT_EQ(h.keys.beeps, c.beeps) << c.what;
        EXPECT_TRUE(h.keys.busyKeys.empty()) << c.what;
        if (c.stops) {
            // The first callback saw the key: the solver stopped there.
            ASSERT_EQ(solver.rows25.size(), 1u) << c.what;
            EXPECT_EQ(solver.rows25[0], centred("Stopping the run ...")) << c.what;
        } else {
            EXPECT_EQ(solver.rows25.size(), 3u) << c.what;
        }
        if (after == After::Solution) {
            EXPECT_EQ(got.outcome, c.stops ? solve::Outcome::Stopped : solve::Outcome::Optimal)
                << c.what;
        }
        if (c.key.isExt(key::F8)) {
            EXPECT_NE(h.platform.printed().find("Solving the model"), std::string::npos);
        }
    }
}

TEST(SolveProgress, FailedScreenPrintIsToldOnceTheSolverHasStopped) {
    Harness h;
    makeModel(h.rec, 2, 1);
    h.platform.printerReady = false;
    FakeSolver solver;
    solver.steps = {{0.5, 10, 0}, {1.0, 20, 0}};
    solver.answer = sampleSolution("P", 2, 1);
    h.keys.busyKeys.push_back(Key::ext(key::F8));
    h.keys.press('x');  // answers the message after the run
    solve::Solution got = runSolverWithProgress(h.s, solver.function(h));
    EXPECT_FALSE(solver.stopped);
    EXPECT_EQ(got.outcome, solve::Outcome::Optimal);
    EXPECT_TRUE(h.keys.keys.empty());
    EXPECT_NE(h.row(25).find(errorMessage(err::deviceFault, 0) + "! Press a key"),
              std::string::npos)
        << h.dump();
}

}  // namespace
}  // namespace oredit::test
