// The MIPLIB 3 models: their catalogue optima in the library and in the host programs, and
// runs that the caller or the time limit stops ending at once with what was found.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <ClpSimplex.hpp>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <vector>

#include "files/recordsave.h"
#include "host/recordfile.h"
#include "miplibmodels.h"
#include "solvetest.h"
#include "tests/apps/processrun.h"
#include "tests/support/lines.h"

namespace oredit::solve {
namespace {

using test::kMiplibModels;
using test::MiplibModel;
using test::relativeTo;
using Clock = std::chrono::steady_clock;

std::vector<MiplibModel> modelsWithin(double seconds) {
    std::vector<MiplibModel> models;
    for (const MiplibModel& m : kMiplibModels)
        if (m.seconds <= seconds) models.push_back(m);
    return models;
}

std::string modelName(const ::testing::TestParamInfo<MiplibModel>& info) {
    return info.param.file;
}

// The relaxation's optimum found on another path: Clp reads the file itself.
double relaxationOfFile(const std::string& name) {
    ClpSimplex clp;
    clp.setLogLevel(0);
    clp.messageHandler()->setLogLevel(0);
    std::string file = std::string(OREDIT_MIPLIB_DIR) + "/" + name + ".mps";
    EXPECT_EQ(clp.readMps(file.c_str(), true, false), 0);
    clp.dual();
    EXPECT_EQ(clp.status(), 0);
    return clp.objectiveValue();
}

class MiplibOptimum : public ::testing::TestWithParam<MiplibModel> {};

// The optimum, a point of the model, and the relaxation's optimum beside it.
TEST_P(MiplibOptimum, InTheLibrary) {
    const MiplibModel& m = GetParam();
    HostRecord rec = test::readMiplibModel(m.file);
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Optimal) << outcomeText(s.outcome);
    EXPECT_LE(relativeTo(m.optimum, s.objective), 1e-6) << s.objective;
    test::expectPointOfTheModel(rec, s);
    EXPECT_EQ(s.bestBound, s.objective);
    EXPECT_EQ(s.gap, 0);
    ASSERT_TRUE(s.relaxation.has_value());
    EXPECT_LE(relativeTo(relaxationOfFile(m.file), *s.relaxation), 1e-6) << *s.relaxation;
}

INSTANTIATE_TEST_SUITE_P(WithinThreeSeconds, MiplibOptimum, ::testing::ValuesIn(modelsWithin(3)),
                         modelName);

class MiplibHosts : public ::testing::TestWithParam<MiplibModel> {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("oredit-miplib-" + std::to_string(getpid()) + "-" + GetParam().file);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// torva and melki --solve on the record orvane's reader makes of the file: the optimum,
// and nothing but the report on their output.
TEST_P(MiplibHosts, TorvaAndMelkiReachTheOptimum) {
    const MiplibModel& m = GetParam();
    std::filesystem::path rec = dir / "model.rec";
    saveRecord(test::readMiplibModel(m.file), rec);
    for (const char* host : {"torva", "melki"}) {
        SCOPED_TRACE(host);
        test::ProcessResult r =
            test::runPiped({test::binPath(host), "--record", rec.string(), "--solve"}, dir);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("Problem: ", 0), 0u) << r.out.substr(0, 200);
        EXPECT_NE(r.out.find("\nStatus: Optimal\nObjective value: "), std::string::npos);
        std::size_t at = r.out.find("\nObjective value: ");
        ASSERT_NE(at, std::string::npos);
        double objective = std::stod(r.out.substr(at + 18));
        EXPECT_LE(relativeTo(m.optimum, objective), 1e-6) << objective;
    }
}

// melki prints the library's report of the same record, line for line, and nothing else.
TEST_P(MiplibHosts, MelkiPrintsTheReportAlone) {
    HostRecord model = test::readMiplibModel(GetParam().file);
    std::filesystem::path rec = dir / "model.rec";
    saveRecord(model, rec);
    test::ProcessResult r =
        test::runPiped({test::binPath("melki"), "--record", rec.string(), "--solve"}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, test::joinLines(reportLines(solveRecord(model))));
}

INSTANTIATE_TEST_SUITE_P(WithinOneSecond, MiplibHosts, ::testing::ValuesIn(modelsWithin(1)),
                         modelName);

// A stopped run's best solution is a point of the model, its bound and objective hold the
// optimum between them, and its gap covers the distance to the optimum; so do the best
// objective and gap of every progress report.
void expectStoppedRunHoldsTheOptimum(const HostRecord& rec, const Solution& s,
                                     const MiplibModel& m) {
    if (s.outcome == Outcome::Optimal) {
        EXPECT_LE(relativeTo(m.optimum, s.objective), 1e-6) << s.objective;
        return;
    }
    ASSERT_EQ(s.outcome, Outcome::Stopped) << outcomeText(s.outcome);
    if (!s.hasSolution) return;
    test::expectPointOfTheModel(rec, s);
    const double tol = 1e-6 * std::max(1.0, std::fabs(m.optimum));
    EXPECT_LE(s.bestBound, m.optimum + tol);
    EXPECT_GE(s.objective, m.optimum - tol);
    EXPECT_GE(s.gap * std::max(std::fabs(s.objective), 1e-10), s.objective - m.optimum - tol);
}

void expectReportsHoldTheOptimum(const std::vector<Progress>& reports, const MiplibModel& m) {
    const double tol = 1e-6 * std::max(1.0, std::fabs(m.optimum));
    for (const Progress& p : reports) {
        if (!p.bestObjective) continue;
        SCOPED_TRACE(p.seconds);
        ASSERT_TRUE(p.gap.has_value());
        EXPECT_GE(*p.bestObjective, m.optimum - tol);
        EXPECT_GE(*p.gap * std::max(std::fabs(*p.bestObjective), 1e-10),
                  *p.bestObjective - m.optimum - tol);
    }
}

// Esc on the screen is the progress call returning false; at the first call, a tenth of a
// second in, and later.
constexpr double kEscAt[] = {0, 0.1, 0.6};
constexpr double kTimeLimits[] = {0.05, 0.4};
constexpr double kEndsWithin = 0.5;  // seconds

class MiplibStop : public ::testing::TestWithParam<MiplibModel> {};

TEST_P(MiplibStop, EscEndsTheRunAtOnce) {
    const MiplibModel& m = GetParam();
    HostRecord rec = test::readMiplibModel(m.file);
    for (double at : kEscAt) {
        SCOPED_TRACE("Esc at " + std::to_string(at) + " s");
        std::vector<Progress> reports;
        Clock::time_point stoppedAt{};
        SolveOptions o;
        o.reportEvery = 0.02;
        o.progress = [&](const Progress& p) {
            reports.push_back(p);
            if (p.seconds < at) return true;
            stoppedAt = Clock::now();
            return false;
        };
        Solution s = solveRecord(rec, o);
        if (stoppedAt != Clock::time_point{}) {
            double took = std::chrono::duration<double>(Clock::now() - stoppedAt).count();
            EXPECT_LE(took, kEndsWithin);
            EXPECT_EQ(s.outcome, Outcome::Stopped) << outcomeText(s.outcome);
        }
        expectStoppedRunHoldsTheOptimum(rec, s, m);
        expectReportsHoldTheOptimum(reports, m);
    }
}

TEST_P(MiplibStop, TheTimeLimitEndsTheRunAtOnce) {
    const MiplibModel& m = GetParam();
    HostRecord rec = test::readMiplibModel(m.file);
    for (double limit : kTimeLimits) {
        SCOPED_TRACE("time limit " + std::to_string(limit) + " s");
        SolveOptions o;
        o.timeLimit = limit;
        Clock::time_point start = Clock::now();
        Solution s = solveRecord(rec, o);
        double took = std::chrono::duration<double>(Clock::now() - start).count();
        EXPECT_LE(took, limit + kEndsWithin);
        // A run past its limit is Stopped, unless the search proved the optimum just before
        // the limit and its last steps ran over it: then it is Optimal at the catalogue's
        // optimum, which the check below holds it to.
        expectStoppedRunHoldsTheOptimum(rec, s, m);
    }
}

// The library's driver is told to leave the process's signals alone and to print nothing:
// nothing reaches the descriptors of standard output and error, and the host's own handler
// of SIGINT is still in place after runs that end in every way.
void noteSignal(int) {}

TEST(IntegerDriver, LeavesSignalsAndOutputAlone) {
    struct sigaction mine {
    }, before{}, after{};
    mine.sa_handler = noteSignal;
    ASSERT_EQ(sigaction(SIGINT, &mine, &before), 0);
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("oredit-quiet-" + std::to_string(getpid()));
    int quiet = open(file.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE(quiet, 0);
    std::fflush(nullptr);
    int out = dup(1), err = dup(2);
    dup2(quiet, 1);
    dup2(quiet, 2);
    // 2 X1 = 1 has no whole solution, though its relaxation has; X1 - X2 <= 1 leaves X2
    // free to grow.
    HostRecord noWholePoint = test::recordWith(EditorKind::Orvane, 1, {{{2}, 2, 1}});
    HostRecord unbounded = test::recordWith(EditorKind::Orvane, 2, {{{1, -1}, 1, 1}});
    test::setObjective(unbounded, {1, 1}, 1);
    unbounded.store.varUpper(2) = test::kNone;
    noWholePoint.store.varKind(1) = unbounded.store.varKind(1) = unbounded.store.varKind(2) = 1;
    std::vector<Outcome> outcomes;
    for (const HostRecord& rec : {test::readMiplibModel("egout"), test::readMiplibModel("stein27"),
                                  test::readMiplibModel("misc07"), noWholePoint, unbounded}) {
        SolveOptions o;
        o.timeLimit = 0.2;
        outcomes.push_back(solveRecord(rec, o).outcome);
    }
    std::fflush(nullptr);
    dup2(out, 1);
    dup2(err, 2);
    close(out);
    close(err);
    close(quiet);
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Optimal, Outcome::Stopped, Outcome::Stopped,
                                              Outcome::Infeasible, Outcome::Unbounded}));
    ASSERT_EQ(sigaction(SIGINT, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, noteSignal);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, MiplibStop, ::testing::ValuesIn(kMiplibModels), modelName);

}  // namespace
}  // namespace oredit::solve
