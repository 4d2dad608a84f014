// The host's --solve --format json on the real binaries: one JSON object on standard output,
// read back and checked against the model it came from, in every host and for the outcomes
// without a solution.
#include <gtest/gtest.h>

#include "files/recordsave.h"
#include "host/recordfile.h"
#include "publicmodels.h"
#include "solutionshape.h"
#include "solvetest.h"
#include "tests/apps/foldertest.h"
#include "tests/apps/processrun.h"
#include "tests/support/jsonread.h"

namespace oredit::test {
namespace {

HostRecord knapsack() {
    HostRecord rec = recordWith(EditorKind::Orvane, 4, {{{3, 4, 2, 3}, 1, 7}});
    setObjective(rec, {10, 13, 7, 8}, 1);
    for (int j = 1; j <= 4; ++j)
        rec.store.varKind(j) = 2;
    rec.store.varKind(4) = 1;  // integer, not binary
    rec.store.varUpper(4) = 3;
    return rec;
}

HostRecord goals() {
    HostRecord rec = recordWith(EditorKind::Taberin, 2, {{{1, 1}, -1, 4}, {{1, 0}, 1, 3}}, 2);
    setGoal(rec, 1, {1, 1}, -1);
    setGoal(rec, 2, {1, 0}, 1);
    return rec;
}

HostRecord quadratic(float curvature) {
    HostRecord rec = recordWith(EditorKind::Muskal, 2, {{{1, 1}, 1, 3}});
    setObjective(rec, {4, 6}, 1);
    rec.store.quadCoef(1, 1) = rec.store.quadCoef(2, 2) = curvature;
    return rec;
}

// x1 + x2 >= 5 and x1 + x2 <= 3.
HostRecord infeasible(EditorKind kind, bool integer) {
    HostRecord rec = recordWith(kind, 2, {{{1, 1}, -1, 5}, {{1, 1}, 1, 3}});
    if (kind == EditorKind::Orvane) setObjective(rec, {1, 1}, 1);
    if (integer) rec.store.varKind(1) = rec.store.varKind(2) = 1;
    return rec;
}

// Goal 1, max x1 over x1 <= 10, has its optimum; goal 2, max x2, has none.
HostRecord goalsUnboundedLater() {
    HostRecord rec = recordWith(EditorKind::Taberin, 2, {{{1, 0}, 1, 10}}, 2);
    setGoal(rec, 1, {1, 0}, 1);
    setGoal(rec, 2, {0, 1}, 1);
    return rec;
}

// max x1 + x2 over x1 - x2 <= 1.
HostRecord unbounded() {
    HostRecord rec = recordWith(EditorKind::Orvane, 2, {{{1, -1}, 1, 1}});
    setObjective(rec, {1, 1}, 1);
    return rec;
}

struct Case {
    const char* what;
    const char* host;
    HostRecord rec;
    const char* status;
    int exitStatus;
    std::vector<std::string> options = {};  // more of the command line
};

class BatchJson : public FolderTest {
  protected:
    // Runs HOST --record REC --solve --format json [options]; the record file keeps its
    // bytes.
    JsonValue solve(const char* host, const HostRecord& rec, int exitStatus,
                    const std::vector<std::string>& options = {}) {
        const std::string path = file("model.rec");
        saveRecord(rec, path);
        const std::string before = read("model.rec");
        std::vector<std::string> argv = {binPath(host), "--record", path,
                                         "--solve",     "--format", "json"};
        argv.insert(argv.end(), options.begin(), options.end());
        ProcessResult r = runPiped(argv, dir.string());
        EXPECT_EQ(r.status, exitStatus);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(read("model.rec"), before) << "solving changes nothing stored";
        try {
            return parseJson(r.out);
        } catch (const JsonError& e) {
            ADD_FAILURE() << e.what() << "\n" << r.out.substr(0, 2000);
            return {};
        }
    }
};

TEST_F(BatchJson, EveryHostAndOutcomeAgreesWithItsModel) {
    const Case cases[] = {
        {"linear", "torva", productMix(), "Optimal", 0},
        {"a public model with row names", "torva", readPublicModel("afiro"), "Optimal", 0},
        {"integer and binary", "melki", knapsack(), "Optimal", 0},
        {"goals", "dasso", goals(), "Optimal", 0},
        {"quadratic", "pintra", quadratic(-1), "Optimal", 0},
        {"not convex", "pintra", quadratic(1), "Not convex", 1},
        {"infeasible linear", "torva", infeasible(EditorKind::Orvane, false), "Infeasible", 1},
        {"infeasible integer", "melki", infeasible(EditorKind::Orvane, true), "Infeasible", 1},
        {"infeasible goals", "dasso", infeasible(EditorKind::Taberin, false), "Infeasible", 1},
        {"unbounded", "torva", unbounded(), "Unbounded", 1},
        {"goals unbounded at goal 2", "dasso", goalsUnboundedLater(), "Unbounded", 1},
        {"no model", "torva", HostRecord(EditorKind::Orvane), "No model", 1},
        {"stopped at once", "melki", multiKnapsack(false), "Stopped", 1, {"--time-limit", "1e-9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JsonValue doc = solve(c.host, c.rec, c.exitStatus, c.options);
        if (HasFailure() && doc.isNull()) continue;
        expectSolutionShape(doc);
        EXPECT_EQ(doc["status"].text, c.status);
        EXPECT_EQ(doc["solutionFound"].boolean, c.exitStatus == 0);
        if (c.rec.modelPresent != 0) expectConsistentWith(doc, c.rec);
        // Integer models count their nodes; the others have none.
        const bool integer = std::string(c.host) == "melki";
        EXPECT_EQ(doc["nodes"].isNull(), !integer);
        if (integer && c.exitStatus == 0) {
            EXPECT_FALSE(doc["bound"].isNull());
            EXPECT_EQ(doc["gap"].number, 0) << "an optimum closes the gap";
        }
    }
}

// A typed 0.9 is 0.9 to the solver: 0.9 X - Y = 0 with X fixed at 10 has the integer
// solution Y = 9 (with the single nearest 0.9 it would have none).
TEST_F(BatchJson, AnIntegerModelWithADecimalCoefficientAsWritten) {
    HostRecord rec = recordWith(EditorKind::Orvane, 2, {{{0.9f, -1}, 2, 0}});
    rec.setModelKind(ModelKind::IntegerLinear);
    setObjective(rec, {0, 1}, 1);
    rec.store.varLower(1) = rec.store.varUpper(1) = 10;
    rec.store.varKind(2) = 1;
    const JsonValue doc = solve("melki", rec, 0);
    ASSERT_FALSE(doc.isNull());
    EXPECT_EQ(doc["status"].text, "Optimal");
    EXPECT_EQ(doc["variables"][0]["value"].number, 10);
    EXPECT_EQ(doc["variables"][1]["value"].number, 9);
    EXPECT_EQ(doc["constraints"][0]["rhs"].number, 0);
    expectConsistentWith(doc, rec);
}

TEST_F(BatchJson, TextIsTheDefaultFormat) {
    const std::string path = file("mix.rec");
    saveRecord(productMix(), path);
    ProcessResult plain = runPiped({binPath("torva"), "--record", path, "--solve"}, dir.string());
    ProcessResult text =
        runPiped({binPath("torva"), "--record", path, "--solve", "--format", "text"}, dir.string());
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, plain.out);
    EXPECT_EQ(text.out.rfind("Problem: MIX\n", 0), 0u);
}

}  // namespace
}  // namespace oredit::test
