// pintra --solve on quadratic models whose solver prints lines of its own (Clp's quadratic
// primal method writes "****** th ..." with printf): standard output holds the report or
// the JSON object alone.
#include <gtest/gtest.h>

#include <chrono>

#include "files/recordsave.h"
#include "host/recordfile.h"
#include "qpmodels.h"
#include "solvetest.h"
#include "tests/apps/foldertest.h"
#include "tests/apps/processrun.h"
#include "tests/support/jsonread.h"
#include "tests/support/lines.h"

namespace oredit::test {
namespace {

class QuadraticBatch : public FolderTest {
  protected:
    ProcessResult solve(const HostRecord& rec, const std::vector<std::string>& options = {}) {
        saveRecord(rec, dir / "qp.rec");
        std::vector<std::string> argv = {binPath("pintra"), "--record", file("qp.rec"), "--solve"};
        argv.insert(argv.end(), options.begin(), options.end());
        return runPiped(argv, dir.string());
    }
};

// The models: one on which the quadratic primal method prints, and the badly scaled one on
// which it spends most of a minute.
TEST_F(QuadraticBatch, StandardOutputHoldsTheReportAlone) {
    const struct {
        const char* what;
        HostRecord rec;
    } cases[] = {
        {"a model the primal method prints on", randomConvexQp({20, 11, 11, 0.5, 14})},
        {"a badly scaled model", badlyScaledQp()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const solve::Solution s = solve::solveRecord(c.rec);
        expectQuadraticOptimum(c.rec, s);
        const auto start = std::chrono::steady_clock::now();
        ProcessResult text = solve(c.rec, {"--time-limit", "1"});
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  2.0);
        EXPECT_EQ(text.status, 0);
        EXPECT_EQ(text.err, "");
        EXPECT_EQ(text.out, joinLines(solve::reportLines(s)));

        ProcessResult json = solve(c.rec, {"--format", "json"});
        EXPECT_EQ(json.status, 0);
        EXPECT_EQ(json.err, "");
        try {
            const JsonValue doc = parseJson(json.out);
            EXPECT_EQ(doc["status"].text, "Optimal");
            EXPECT_EQ(doc["objective"].number, s.objective);
        } catch (const JsonError& e) {
            ADD_FAILURE() << e.what() << "\n" << json.out.substr(0, 2000);
        }
    }
}

}  // namespace
}  // namespace oredit::test
