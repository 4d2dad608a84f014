// The host's --solve on the real binary: the report on standard output, nothing else, and
// the exit status.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "files/recordsave.h"
#include "host/recordfile.h"
#include "publicmodels.h"
#include "solvetest.h"
#include "tests/apps/foldertest.h"
#include "tests/apps/processrun.h"
#include "tests/support/lines.h"

namespace oredit::test {
namespace {

// Runs the built host programs as child processes on record files and checks exit status, standard
// output and standard error. A test builds a HostRecord in memory, save() writes it into the
// fixture's folder, and run() starts a host there and hands back what it printed. Status 0 goes
// with an optimum, 1 with a model that gets no solution, and 2 with arguments or files the host
// refuses. Expected text is either written out here or taken from the library's own report on the
// same record. A record has to be saved before the run that names it.
class BatchSolve : public FolderTest {
  protected:
    std::string save(const HostRecord& rec, const std::string& name) {
        saveRecord(rec, dir / name);
        return file(name);
    }
    ProcessResult run(const std::vector<std::string>& args) { return runPiped(args, dir.string()); }
};

TEST_F(BatchSolve, PrintsTheReportAndEndsWith0) {
    std::string rec = save(productMix(), "mix.rec");
    // Both hosts have to print the same bytes for one record file. The figures check each other:
    // the dual prices times the right-hand sides, 0 * 4 + 1.5 * 12 + 1 * 18, give the objective
    // 36.
    for (const char* host : {"torva", "melki"}) {
        SCOPED_TRACE(host);
        ProcessResult r = run({binPath(host), "--record", rec, "--solve"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        // Exactly the report: no line of solver chatter.
        EXPECT_EQ(r.out, joinLines({"Problem: MIX", "Status: Optimal", "Objective value: 36 (MAX)",
                                    "Iterations: 1", "", "Variables", "Name  Value  Reduced cost",
                                    "X1        2             0", "X2        6             0", "",
                                    "Constraints",
                                    "Name  Activity  Rel.  Right-hand side  Slack  Dual price",
                                    "R1           2  <=                  4      2           0",
                                    "R2          12  <=                 12      0         1.5",
                                    "R3          18  <=                 18      0           1"}));
    }
}

// Every public model, read by orvane's MPS reader into a record file and solved by
// torva --solve, reaches its published optimum (the library's tests bound the error that
// single precision brings to 1e-6).
TEST_F(BatchSolve, PublicModelsReachTheirOptimum) {
    for (const PublicModel& m : kPublicModels) {
        SCOPED_TRACE(m.file);
        // save() runs while the argument list is built, so the file is there before the host
        // starts. The models take turns in the one file p.rec.
        ProcessResult r =
            run({binPath("torva"), "--record", save(readPublicModel(m.file), "p.rec"), "--solve"});
        EXPECT_EQ(r.status, 0);
        std::size_t at = r.out.find("\nObjective value: ");
        ASSERT_NE(at, std::string::npos) << r.out.substr(0, 200);
        // The text searched for is 18 characters long with its leading newline, so the number
        // starts at `at + 18`; stod stops by itself at the blank before "(MAX)" or "(MIN)".
        double objective = std::stod(r.out.substr(at + 18));
        // The tolerance is relative, so it scales with the size of the optimum; an optimum of 0
        // would have to be met exactly.
        EXPECT_LE(std::fabs(objective - m.optimum), 1e-6 * std::fabs(m.optimum)) << objective;
        // The status has to be the second line: its position is one past the first newline.
        EXPECT_EQ(r.out.find("Status: Optimal\n"), r.out.find('\n') + 1);
    }
}

// Values as people read them: 10 digits on the objective line, 7 in the tables, the noise
// of single precision gone. min -1.2 X - 0.5 Y with X <= 0.2 and Y <= 0.9 has its optimum
// at (0.2, 0.9), -0.69; max X over 3 X <= 1 is 1/3.
TEST_F(BatchSolve, ValuesAsPeopleReadThem) {
    // The floats nearest these decimals are slightly off. Multiplied as they stand they give about
    // -0.6900000012, which 10 digits would show, so the objective line tests more than rounding
    // for print.
    HostRecord m = recordWith(EditorKind::Orvane, 2, {{{1, 0}, 1, 0.2f}, {{0, 1}, 1, 0.9f}});
    setObjective(m, {-1.2f, -0.5f}, -1);
    ProcessResult r = run({binPath("torva"), "--record", save(m, "mix.rec"), "--solve"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\nObjective value: -0.69 (MIN)\n"), std::string::npos) << r.out;
    // The newline before and the blank after pin the whole cell: 0.2000001 would not match. Values
    // are right-aligned under the five-letter heading "Value", hence six blanks here.
    EXPECT_NE(r.out.find("\nX1      0.2 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nX2      0.9 "), std::string::npos) << r.out;

    HostRecord third = recordWith(EditorKind::Orvane, 1, {{{3}, 1, 1}});
    setObjective(third, {1}, 1);
    r = run({binPath("torva"), "--record", save(third, "third.rec"), "--solve"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Objective value: 0.3333333333 (MAX)\n"), std::string::npos) << r.out;
    // The nine characters of 0.3333333 widen the column, so four blanks are left after the name
    // where 0.2 had six.
    EXPECT_NE(r.out.find("\nX1    0.3333333 "), std::string::npos) << r.out;
}

TEST_F(BatchSolve, GoalAndQuadraticHosts) {
    // Goal 1 reaches 10 anywhere on X1 + X2 = 10 with X1 <= 8. Goal 2 then picks among those
    // points: X1 = 0, X2 = 10 gives the least X1 - X2, -10.
    HostRecord g = recordWith(EditorKind::Taberin, 2, {{{1, 1}, 1, 10}, {{1, 0}, 1, 8}}, 2);
    setGoal(g, 1, {1, 1}, 1);
    setGoal(g, 2, {1, -1}, -1);
    ProcessResult goals = run({binPath("dasso"), "--record", save(g, "g.rec"), "--solve"});
    EXPECT_EQ(goals.status, 0);
    // rfind from position 0 can match only at the very start, so this compares the first four
    // lines and leaves the tables open.
    EXPECT_EQ(
        goals.out.rfind("Problem: TEST\nStatus: Optimal\nGoal 1 (MAX): 10\nGoal 2 (MIN): -10\n", 0),
        0u)
        << goals.out;

    // The optimum lies on the row at X1 = 0, X2 = 1: the linear part gives -4 there and the square
    // of X2 brings it up.
    HostRecord q = recordWith(EditorKind::Muskal, 2, {{{1, 1}, 1, 1}});
    setObjective(q, {-2, -4}, -1);
    q.store.quadCoef(1, 1) = 1;
    q.store.quadCoef(2, 2) = 1;
    ProcessResult quad = run({binPath("pintra"), "--record", save(q, "q.rec"), "--solve"});
    EXPECT_EQ(quad.status, 0);
    EXPECT_NE(quad.out.find("Status: Optimal\nObjective value: -3"), std::string::npos) << quad.out;
}

// The batch report is the report of the library, line for line, in every host, with no
// solver output among it.
TEST_F(BatchSolve, PrintsTheLibrarysReportInEveryHost) {
    // The best choice is X1 and X2, with weight 3 + 4 = 7 and value 23. Without the integer
    // conditions half of X2 would join X1 and X3 for 23.5, so the solver has to do more than the
    // relaxation.
    HostRecord knapsack = recordWith(EditorKind::Orvane, 4, {{{3, 4, 2, 3}, 1, 7}});
    setObjective(knapsack, {10, 13, 7, 8}, 1);
    // Kind 2 is a binary variable; the store counts variables from 1.
    for (int j = 1; j <= 4; ++j)
        knapsack.store.varKind(j) = 2;
    // Goal 1 brings X1 + X2 down to 4, and goal 2 then raises X1 to its limit 3, which leaves X2 =
    // 1.
    HostRecord goals = recordWith(EditorKind::Taberin, 2, {{{1, 1}, -1, 4}, {{1, 0}, 1, 3}}, 2);
    setGoal(goals, 1, {1, 1}, -1);
    setGoal(goals, 2, {1, 0}, 1);
    HostRecord quad = recordWith(EditorKind::Muskal, 2, {{{1, 1}, 1, 3}});
    setObjective(quad, {4, 6}, 1);
    // A maximum needs a concave objective, hence the negative squares; positive ones would end as
    // "Not convex".
    quad.store.quadCoef(1, 1) = quad.store.quadCoef(2, 2) = -1;
    struct Case {
        const char* host;
        const HostRecord* rec;
    };
    HostRecord rounds = multiKnapsack(false);  // rounds of every cut generator
    const Case cases[] = {{"melki", &knapsack},
                          {"torva", &knapsack},
                          {"melki", &rounds},
                          {"dasso", &goals},
                          {"pintra", &quad}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // The file is named after the host, so melki's second record replaces its first, which has
        // been read by then.
        std::string file = save(*c.rec, std::string(c.host) + ".rec");
        ProcessResult r = run({binPath(c.host), "--record", file, "--solve"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        // The expected text comes from the record in memory and the host's from the saved file, so
        // values must survive saving unchanged and both solves must agree down to the iteration
        // count.
        EXPECT_EQ(r.out, joinLines(solve::reportLines(solve::solveRecord(*c.rec))));
    }
}

TEST_F(BatchSolve, NoSolutionEndsWith1) {
    // X1 = X2 = t satisfies X1 - X2 <= 1 for any t >= 0, and the objective 2t grows without end.
    HostRecord unbounded = recordWith(EditorKind::Orvane, 2, {{{1, -1}, 1, 1}});
    setObjective(unbounded, {1, 1}, 1);
    HostRecord nonConvex = recordWith(EditorKind::Muskal, 2, {{{1, 1}, 1, 1}});
    // A lone product X1 * X2 curves up along (1, 1) and down along (1, -1), so it is convex for
    // neither sense. The sense is set directly because there is no linear cost to set with it.
    nonConvex.store.quadCoef(1, 2) = 1;
    nonConvex.objSense = -1;
    HostRecord empty(EditorKind::Orvane);
    struct Case {
        const char* host;
        std::string record;
        const char* status;
    };
    // The records are saved while this array is built, before the first run, so they need three
    // different names.
    const Case cases[] = {
        {"torva", save(unbounded, "u.rec"), "Status: Unbounded"},
        {"pintra", save(nonConvex, "n.rec"), "Status: Not convex"},
        {"torva", save(empty, "e.rec"), "Status: No model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ProcessResult r = run({binPath(c.host), "--record", c.record, "--solve"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(std::string(c.status) + "\n"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Variables"), std::string::npos);
    }
}

// A value the solvers cannot take ends the run with 1 and says so, in every host: a cost of
// 1E+26 once ended the host at a solver's assertion, and a NaN in a record passed as a
// number into an "Optimal" report.
TEST_F(BatchSolve, ValuesTheSolversCannotTakeEndWith1) {
    // Each record starts from a fresh model and gets one bad value, so a refusal can come from
    // nothing else.
    HostRecord hugeCost = productMix();
    hugeCost.store.objCoef(1) = 1e26f;
    HostRecord nanRhs = productMix();
    nanRhs.store.conRhs(2) = std::numeric_limits<float>::quiet_NaN();
    HostRecord nanGoal = recordWith(EditorKind::Taberin, 2, {{{1, 1}, 1, 10}}, 1);
    setGoal(nanGoal, 1, {std::numeric_limits<float>::quiet_NaN(), 1}, 1);
    HostRecord hugeQuadratic = recordWith(EditorKind::Muskal, 2, {{{1, 1}, -1, 1}});
    // 3e38 is still a finite float, the largest being about 3.4e38, so a check of the stored value
    // for infinity or NaN would let it through.
    hugeQuadratic.store.quadCoef(1, 1) = 3e38f;
    struct Case {
        const char* host;
        const HostRecord* rec;
    };
    const Case cases[] = {
        {"torva", &hugeCost}, {"melki", &nanRhs}, {"dasso", &nanGoal}, {"pintra", &hugeQuadratic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        ProcessResult r = run(
            {binPath(c.host), "--record", save(*c.rec, std::string(c.host) + ".rec"), "--solve"});
        EXPECT_EQ(r.status, 1);
        // The text ends without a newline, so the status line may go on after "Not solved".
        EXPECT_NE(r.out.find("\nStatus: Not solved"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Variables"), std::string::npos) << r.out;
    }
}

TEST_F(BatchSolve, BadArgumentsAndForeignFilesEndWith2) {
    std::string rec = save(productMix(), "mix.rec");
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // host opens it.
    std::ofstream(dir / "text.rec") << "not a record\n";
    // Apart from the unusable files and the wrong host at the end, the record is good and the
    // fault lies in the options: a value missing, malformed, negative or in the wrong case, or an
    // option that does not fit the rest of the line.
    const std::vector<std::vector<std::string>> cases = {
        {binPath("torva"), "--record", rec, "--solve", "--time-limit"},
        {binPath("torva"), "--record", rec, "--solve", "--time-limit", "soon"},
        {binPath("torva"), "--record", rec, "--solve", "--time-limit", "-1"},
        {binPath("torva"), "--record", rec, "--time-limit", "5"},
        {binPath("torva"), "--record", rec, "--solve", "--dump"},
        {binPath("torva"), "--record", rec, "--ranges"},
        {binPath("torva"), "--record", rec, "--solve", "--format"},
        {binPath("torva"), "--record", rec, "--solve", "--format", "xml"},
        {binPath("torva"), "--record", rec, "--solve", "--format", "JSON"},
        {binPath("torva"), "--record", rec, "--format", "json"},
        {binPath("torva"), "--record", rec, "--dump", "--format", "text"},
        {binPath("torva"), "--record", (dir / "text.rec").string(), "--solve"},
        {binPath("torva"), "--record", (dir / "missing.rec").string(), "--solve"},
        {binPath("dasso"), "--record", rec, "--solve"},  // an orvane record
    };
    for (const auto& argv : cases) {
        SCOPED_TRACE(argv.back());
        ProcessResult r = run(argv);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
        // The first newline must be the last character. On empty text both sides would wrap to
        // npos and agree, so the check for emptiness above is needed too.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    // The counterpart to the refusals: the same record and option with a good value, here a
    // fraction, are accepted.
    ProcessResult limited =
        run({binPath("torva"), "--record", rec, "--solve", "--time-limit", "2.5"});
    EXPECT_EQ(limited.status, 0);
    EXPECT_EQ(limited.out.rfind("Problem: MIX\nStatus: Optimal\n", 0), 0u);
}

TEST_F(BatchSolve, HelpNamesTheSolveOptions) {
    ProcessResult r = run({binPath("torva"), "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--solve"), std::string::npos);
    EXPECT_NE(r.out.find("--time-limit S"), std::string::npos);
    EXPECT_NE(r.out.find("--ranges"), std::string::npos);
    EXPECT_NE(r.out.find("--format F"), std::string::npos);
}

// --ranges adds the section "Ranges" after the constraints; without it there is none.
TEST_F(BatchSolve, RangesOnlyWhenAsked) {
    std::string rec = save(productMix(), "mix.rec");
    ProcessResult plain = run({binPath("torva"), "--record", rec, "--solve"});
    ProcessResult ranged = run({binPath("torva"), "--record", rec, "--solve", "--ranges"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(ranged.status, 0);
    EXPECT_EQ(plain.out.find("\nRanges\n"), std::string::npos) << plain.out;
    // The two newlines ask for a blank line before the heading.
    const std::size_t at = ranged.out.find("\n\nRanges\n");
    ASSERT_NE(at, std::string::npos) << ranged.out;
    // If "Constraints" were missing, find would give npos, the largest value, and this would fail
    // as well.
    EXPECT_GT(at, ranged.out.find("\nConstraints\n"));
    // The plain report must be an exact beginning of the ranged one, so the option may only append
    // and change no earlier line.
    EXPECT_EQ(ranged.out.substr(0, plain.out.size()), plain.out);
}

}  // namespace
}  // namespace oredit::test
