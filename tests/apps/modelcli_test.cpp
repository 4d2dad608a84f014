// Model files on the host's command line: --model FILE [--mps] read as the family's editor
// reads them, solved as the record path solves, left in --record (replacing one only with
// --replace); --write-mps OUT, quadratic models too, read and solved by clp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/recordsave.h"
#include "host/recordfile.h"
#include "modelfile/mps.h"
#include "tests/apps/foldertest.h"
#include "tests/apps/processrun.h"
#include "tests/support/harness.h"
#include "tests/support/programpath.h"

namespace oredit::test {
namespace {

namespace fs = std::filesystem;

using ModelCommandLine = FolderTest;

std::vector<fs::path> publicModels() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(OREDIT_MPS_DIR))
        if (e.path().extension() == ".mps") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string textOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value after `label` in `text`, the last one there; nullopt without one.
std::optional<double> valueAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.rfind(label);
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(text.c_str() + at + label.size(), nullptr);
}

// A model read by orvane's MPS reader, as its read screen leaves it, in a record file.
void saveReadModel(const fs::path& mps, const std::string& record) {
    HostRecord rec(EditorKind::Orvane);
    readMpsText(textOf(mps), rec);
    rec.normaliseRows();
    rec.modelPresent = 1;
    saveRecord(rec, record);
}

// --model on a public model gives the report, status and all, that the record holding the
// model read by the editor gives; written by --write-mps and read again, the same.
TEST_F(ModelCommandLine, EveryPublicModelGivesTheReportOfTheRecordPath) {
    const std::vector<fs::path> files = publicModels();
    ASSERT_FALSE(files.empty());
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.filename().string());
        const ProcessResult direct =
            runPiped({binPath("torva"), "--model", f.string(), "--mps", "--solve"}, dir.string());
        saveReadModel(f, file("p.rec"));
        const ProcessResult recordPath =
            runPiped({binPath("torva"), "--record", "p.rec", "--solve"}, dir.string());
        EXPECT_EQ(direct.status, 0);
        EXPECT_EQ(direct.status, recordPath.status);
        EXPECT_EQ(direct.out, recordPath.out);
        ASSERT_EQ(runPiped({binPath("torva"), "--record", "p.rec", "--write-mps", "out.mps"},
                           dir.string())
                      .status,
                  0);
        const ProcessResult again =
            runPiped({binPath("torva"), "--model", "out.mps", "--mps", "--solve"}, dir.string());
        EXPECT_EQ(valueAfter(again.out, "Objective value: "),
                  valueAfter(direct.out, "Objective value: "));
    }
    // What the model holds otherwise than the file gives it is told on standard error.
    const ProcessResult boeing =
        runPiped({binPath("torva"), "--model", std::string(OREDIT_MPS_DIR) + "/boeing2.mps",
                  "--mps", "--solve"},
                 dir.string());
    EXPECT_NE(boeing.err.find("boeing2.mps: 19 ranged rows became two constraints each."),
              std::string::npos)
        << boeing.err;
}

TEST_F(ModelCommandLine, RefusalsEndWithStatus2AndTheirReason) {
    std::ofstream(dir / "bad.mps") << "NAME X\nROWS\n N OBJ\n L R1\nCOLUMNS\n X OBJ 1\n X R1 ABC\n"
                                      "RHS\nENDATA\n";
    std::ofstream(dir / "good.mps") << "NAME X\nROWS\n N OBJ\nCOLUMNS\n X OBJ 1\nENDATA\n";
    std::ofstream(dir / "held.rec") << "not touched";
    HostRecord goal(EditorKind::Taberin);
    makeModel(goal, 2, 1);
    saveRecord(goal, file("goal.rec"));
    saveRecord(HostRecord(EditorKind::Orvane), file("empty.rec"));
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"torva", "--model", "bad.mps", "--mps", "--solve"},
         "torva: bad.mps: Line 7: the value is not a number: 'ABC'"},
        {{"melki", "--model", "none.mps", "--mps", "--solve"}, "melki: none.mps: File not found"},
        {{"torva", "--model", "good.mps", "--solve"},
         "torva: good.mps: not a model file of orvane (an MPS file is read with --mps)"},
        {{"pintra", "--model", "bad.mps", "--mps", "--solve"}, "Line 7: the value is not a number"},
        {{"dasso", "--model", "good.mps", "--mps", "--solve"},
         "dasso: --mps: goal models have no MPS form"},
        {{"torva", "--model", "good.mps", "--mps", "--record", "held.rec"},
         "torva: held.rec is there already (--replace replaces it)"},
        {{"dasso", "--record", "goal.rec", "--write-mps", "out.mps"},
         "dasso: goal models have no MPS form"},
        {{"dasso", "--model", "goal.dat", "--record", "new.rec", "--write-mps", "out.mps"},
         "dasso: --write-mps: goal models have no MPS form"},
        {{"torva", "--record", "empty.rec", "--write-mps", "out.mps"}, "no model held to write"},
        {{"torva", "--record", "none.rec", "--write-mps", "out.mps"}, "no such record file"},
        {{"torva", "--mps", "--solve"}, "--mps goes with --model"},
        {{"torva", "--model", "good.mps", "--mps"}, "--model needs --solve, --record or"},
        {{"torva", "--model", "good.mps", "--mps", "--solve", "--replace"},
         "--replace goes with --model and --record"},
        {{"torva", "--model", "good.mps", "--mps", "--dump"}, "--dump does not go with --model"},
        {{"torva", "--model"}, "--model needs a value"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = c.args;
        argv[0] = binPath(argv[0]);
        const ProcessResult r = runPiped(argv, dir.string());
        SCOPED_TRACE(c.said);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    EXPECT_EQ(read("held.rec"), "not touched");
    EXPECT_FALSE(fs::exists(dir / "out.mps"));
    EXPECT_FALSE(fs::exists(dir / "new.rec"));
}

// --model with --record leaves the model read in a new record file; an existing one is
// replaced only with --replace, and then holds the new model alone.
TEST_F(ModelCommandLine, TheModelReadIsLeftInTheRecord) {
    const std::string afiro = std::string(OREDIT_MPS_DIR) + "/afiro.mps";
    const std::string kb2 = std::string(OREDIT_MPS_DIR) + "/kb2.mps";
    ASSERT_EQ(
        runPiped({binPath("torva"), "--model", afiro, "--mps", "--record", "r.rec"}, dir.string())
            .status,
        0);
    const HostRecord first = loadRecord(file("r.rec"));
    EXPECT_EQ(first.modelPresent, 1);
    EXPECT_EQ(first.problemName, "AFIRO");
    EXPECT_EQ(first.numVars, 32);
    const std::string bytes = read("r.rec");
    EXPECT_EQ(runPiped({binPath("torva"), "--model", kb2, "--mps", "--record", "r.rec", "--solve"},
                       dir.string())
                  .status,
              2);
    EXPECT_EQ(read("r.rec"), bytes);
    const ProcessResult replaced = runPiped(
        {binPath("torva"), "--model", kb2, "--mps", "--record", "r.rec", "--replace", "--solve"},
        dir.string());
    EXPECT_EQ(replaced.status, 0);
    EXPECT_EQ(
        valueAfter(replaced.out, "Objective value: "),
        valueAfter(runPiped({binPath("torva"), "--record", "r.rec", "--solve"}, dir.string()).out,
                   "Objective value: "));
    EXPECT_EQ(loadRecord(file("r.rec")).problemName, "KB2");
}

// A convex QP as muskal saves it: minimise -2 x1 - 3 x2 + x3 + x1^2 + x1 x2 + 2 x2^2 +
// 0.5 x3^2 - 0.5 x3 x1 over x1 + x2 + x3 >= 2, x1 + 2 x2 <= 3; maximised with every sign
// turned round when `sense` is 1.
std::string quadraticFile(int sense) {
    auto v = [sense](double x) { return " " + std::to_string(-sense * x) + " "; };
    return " 191 " + std::to_string(sense) + " 3 2 QP\r\n" + v(-2) + "\r\n" + v(-3) + "\r\n" +
           v(1) + "\r\n 5\r\n 1 1" + v(1) + "\r\n 1 2" + v(1) + "\r\n 2 2" + v(2) + "\r\n 3 1" +
           v(-0.5) + "\r\n 3 3" + v(0.5) +
           "\r\n 0 1E+30 X1\r\n 0 1E+30 X2\r\n 0 1E+30 X3\r\n 5\r\n 1 1 1\r\n 1 2 1\r\n"
           " 1 3 1\r\n 2 1 1\r\n 2 2 2\r\n -1 2\r\n 1 3\r\n";
}

// The QP written by --write-mps is solved by clp to pintra's own optimum (the file
// minimises: a maximised model's optimum with its sign turned round), and read back by
// pintra it gives the same report.
TEST_F(ModelCommandLine, AQuadraticModelWrittenAsMpsIsSolvedByClpToPintrasOptimum) {
    if (test::programOnPath("clp").empty()) GTEST_SKIP() << "clp is not installed";
    for (int sense : {-1, 1}) {
        SCOPED_TRACE(sense);
        std::ofstream(dir / "qp.dat", std::ios::binary) << quadraticFile(sense);
        const ProcessResult own =
            runPiped({binPath("pintra"), "--model", "qp.dat", "--solve", "--write-mps", "qp.mps"},
                     dir.string());
        ASSERT_EQ(own.status, 0) << own.out << own.err;
        const std::optional<double> optimum = valueAfter(own.out, "Objective value: ");
        ASSERT_TRUE(optimum) << own.out;
        EXPECT_NE(read("qp.mps").find("QUADOBJ"), std::string::npos);
        const ProcessResult clp =
            runPiped({"/usr/bin/env", "clp", "qp.mps", "-solve", "-quit"}, dir.string());
        const std::optional<double> theirs = valueAfter(clp.out, "Optimal objective ");
        ASSERT_TRUE(theirs) << clp.out;
        EXPECT_NEAR(*theirs, -sense * *optimum, 1e-6 * std::max(1.0, std::fabs(*optimum)));
        const ProcessResult back =
            runPiped({binPath("pintra"), "--model", "qp.mps", "--mps", "--solve"}, dir.string());
        EXPECT_EQ(valueAfter(back.out, "Objective value: "),
                  sense == -1 ? optimum : std::optional<double>(-*optimum));
    }
}

}  // namespace
}  // namespace oredit::test
