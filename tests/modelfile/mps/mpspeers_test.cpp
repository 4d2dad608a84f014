// The MPS files orvane writes, read and solved by the other LP programs that read MPS:
// glpsol, clp and lp_solve, whichever of them is installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "host/text.h"
#include "mpstest.h"
#include "tests/apps/processrun.h"
#include "tests/support/programpath.h"

namespace oredit::test {
namespace {

namespace fs = std::filesystem;

// How a peer is run on a file and where its output gives the objective value.
struct Peer {
    const char* program;
    std::vector<std::string> (*arguments)(const std::string& file);
    const char* solutionFile;  // read instead of the output when the peer writes one
    const char* optimalMark;   // shows that it solved the model
    const char* valueLabel;    // the objective value follows
};

const Peer kPeers[] = {
    {"glpsol",
     [](const std::string& f) {
         return std::vector<std::string>{"--mps", f, "-o", "g.out"};
     },
     "g.out", "OPTIMAL", "Objective:  OBJECTIV = "},
    {"clp",
     [](const std::string& f) {
         return std::vector<std::string>{f, "-solve", "-quit"};
     },
     nullptr, "Optimal - objective value", "Optimal - objective value "},
    {"lp_solve",
     [](const std::string& f) {
         return std::vector<std::string>{"-mps", f, "-S3"};
     },
     nullptr, "Value of objective function:", "Value of objective function: "},
};

std::string lowered(std::string t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    return t;
}

// What a peer made of a file: "" and the objective value, or why it failed.
struct PeerRun {
    std::string failure;
    double objective = 0;
};

PeerRun runPeer(const Peer& peer, const fs::path& program, const fs::path& dir,
                const std::string& file) {
    std::vector<std::string> argv{program.string()};
    for (std::string& a : peer.arguments(file))
        argv.push_back(std::move(a));
    ProcessResult r = runPiped(argv, dir.string());
    std::string said = r.out + r.err;
    std::string result = peer.solutionFile != nullptr ? fileText(dir / peer.solutionFile) : r.out;
    PeerRun run;
    // clp ends with status 0 after lines it could not read; every peer names them errors.
    if (r.status != 0 || lowered(said).find("error") != std::string::npos ||
        said.find("Bad image") != std::string::npos) {
        run.failure = "refused the file (status " + std::to_string(r.status) + "):\n" + said;
    } else if (result.find(peer.optimalMark) == std::string::npos) {
        run.failure = "found no optimum:\n" + said;
    } else {
        std::size_t at = result.find(peer.valueLabel);
        if (at == std::string::npos) {
            run.failure = "gave no objective value:\n" + result;
        } else {
            run.objective =
                std::strtod(result.c_str() + at + std::strlen(peer.valueLabel), nullptr);
        }
    }
    return run;
}

// The optima of the public models (minimised).
const std::map<std::string, std::optional<double>> kOptima = {
    {"afiro", -464.753142857143},   {"adlittle", 225494.963162383},
    {"blend", -30.8121498458282},   {"boeing2", -315.018728015202},
    {"kb2", -1749.90012990619},     {"recipe", -266.616},
    {"sc50a", -64.5750770585645},   {"sc50b", -70},
    {"share2b", -415.73224074142},  {"stocfor1", -41131.9762194367},
    {"vtp-base", 129831.462461361},
};

class MpsPeers : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("oredit-mpspeers-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The peers that are installed; a missing one is told, not failed.
    std::vector<std::pair<const Peer*, fs::path>> installedPeers() {
        std::vector<std::pair<const Peer*, fs::path>> found;
        for (const Peer& p : kPeers) {
            if (const std::string path = programOnPath(p.program); !path.empty())
                found.emplace_back(&p, path);
            else
                std::cout << "[ SKIPPED  ] " << p.program << " is not installed\n";
        }
        return found;
    }

    // Each installed peer reads `written` and solves it; the optimum, when given, matches.
    void expectSolvedByEveryPeer(const std::string& name, const std::string& written,
                                 std::optional<double> optimum) {
        const std::string file = name + ".mps";
        std::ofstream(dir_ / file, std::ios::binary) << written;
        for (const auto& [peer, program] : installedPeers()) {
            PeerRun run = runPeer(*peer, program, dir_, file);
            EXPECT_EQ(run.failure, "") << name << " with " << peer->program;
            if (!run.failure.empty() || !optimum) continue;
            // The model is held in single precision: its optimum may move in the seventh digit.
            EXPECT_NEAR(run.objective, *optimum, 1e-6 * std::max(1.0, std::fabs(*optimum)))
                << name << " with " << peer->program;
        }
    }

    fs::path dir_;
};

TEST_F(MpsPeers, EveryPublicModelWrittenByOrvaneIsSolvedToItsOptimum) {
    std::vector<fs::path> files = publicModels();
    ASSERT_FALSE(files.empty()) << "no public models in " << OREDIT_MPS_DIR;
    if (installedPeers().empty()) GTEST_SKIP() << "none of glpsol, clp, lp_solve is installed";
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        auto known = kOptima.find(name);
        ASSERT_NE(known, kOptima.end()) << name << " has no optimum in the table";
        MpsRead read = readMpsText(fileText(file));
        expectSolvedByEveryPeer(name, writeMpsText(read.rec), known->second);
    }
}

// glpsol's free MPS of every public model reads as the fixed file does: the same sizes,
// names, values and kinds, and the same limits for each row (glpsol gives a ranged row as
// an equality with a range, the file as an inequality with one).
TEST_F(MpsPeers, FreeFilesWrittenByGlpsolReadAsTheFixedFiles) {
    const std::string glpsol = programOnPath("glpsol");
    if (glpsol.empty()) GTEST_SKIP() << "glpsol is not installed";
    std::vector<fs::path> files = publicModels();
    ASSERT_FALSE(files.empty()) << "no public models in " << OREDIT_MPS_DIR;
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        SCOPED_TRACE(name);
        ProcessResult run =
            runPiped({glpsol, "--mps", file.string(), "--wfreemps", name + ".free"}, dir_.string());
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        const std::string free = fileText(dir_ / (name + ".free"));
        ASSERT_NE(free.find("Free MPS"), std::string::npos);
        const MpsRead fromFree = readMpsText(free);
        const MpsRead fromFixed = readMpsText(fileText(file));
        EXPECT_EQ(rowLimitsDifference(fromFixed, fromFree), "");
        EXPECT_EQ(fromFree.rec.problemName, normaliseCommandText(fromFixed.rec.problemName));
    }
}

// A free file that maximises (OBJSENSE MAX, which neither glpsol nor clp reads) is held as
// a maximisation; written, every peer solves it as the minimisation of the objective
// turned round: maximise 3 chairs + 5 tables over chairs + 2 tables <= 10, 2 chairs +
// tables <= 12, chairs <= 4 is 27.
TEST_F(MpsPeers, AFreeFileThatMaximisesIsSolvedToItsOptimum) {
    if (installedPeers().empty()) GTEST_SKIP() << "none of glpsol, clp, lp_solve is installed";
    MpsRead r = readMpsText(
        "NAME PLANT\nOBJSENSE\n    MAX\nROWS\n N PROFIT\n L LIMIT1\n L LIMIT2\nCOLUMNS\n"
        " CHAIRS PROFIT 3 LIMIT1 1\n CHAIRS LIMIT2 2\n TABLES PROFIT 5 LIMIT1 2\n"
        " TABLES LIMIT2 1\nRHS\n RHS LIMIT1 10 LIMIT2 12\nBOUNDS\n UP BND CHAIRS 4\n"
        "ENDATA\n");
    ASSERT_EQ(r.rec.objSense, 1);
    EXPECT_EQ(r.rec.store.objCoef(2), 5);
    expectSolvedByEveryPeer("plantmax", writeMpsText(r.rec), -27);
}

// Limits that bind on either side of ranged rows: 2 <= x + y <= 6 (an L row with range 4)
// and 1 <= x - y <= 3 (an E row with range -2), with the objective's constant in the file.
// Minimising and maximising x - y and x + y, each of the four limits holds the optimum.
TEST_F(MpsPeers, RangedRowsBindOnEitherSide) {
    if (installedPeers().empty()) GTEST_SKIP() << "none of glpsol, clp, lp_solve is installed";
    MpsRead r = readMpsText(
        "NAME RANGED\nROWS\n N COST\n L SUM\n E DIFF\nCOLUMNS\n X COST 1 SUM 1\n"
        " X DIFF 1\n Y COST -1 SUM 1\n Y DIFF -1\nRHS\n RHS SUM 6 DIFF 3\n RHS COST 7\n"
        "RANGES\n RNG SUM 4 DIFF -2\nENDATA\n");
    EXPECT_TRUE(r.report.objectiveConstant);
    ASSERT_EQ(r.rec.numCons, 4);
    const struct {
        int sense;
        float y;         // the objective is x + y times this
        double optimum;  // of the file written, which minimises
        const char* what;
    } cases[] = {
        {-1, -1, 1, "x - y down to DIFF's lower limit"},
        {1, -1, -3, "x - y up to DIFF's upper limit"},
        {-1, 1, 2, "x + y down to SUM's lower limit"},
        {1, 1, -6, "x + y up to SUM's upper limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        r.rec.objSense = c.sense;
        r.rec.store.objCoef(2) = c.y;
        expectSolvedByEveryPeer("ranged", writeMpsText(r.rec), c.optimum);
    }
}

// Every bound line the writer knows, and zeros written as "0": minimise
// -x1 - 2 x2 + x3 - x4 + 0 x5 + x6 over x1 + x2 + x4 <= 10, x1 - x4 >= 0, x2 + x3 = 3,
// x3 + x6 >= -5, with x1 up to 4, x2 integer (no upper bound), x3 free below, x4 binary,
// x5 in no row, x6 from -2. The optimum: x2 = 10, x3 = -7, x6 = 2, objective -25.
TEST_F(MpsPeers, BoundLinesAndZerosAreReadAsWritten) {
    if (installedPeers().empty()) GTEST_SKIP() << "none of glpsol, clp, lp_solve is installed";
    HostRecord rec(EditorKind::Orvane);
    rec.numVars = 6;
    rec.numCons = 4;
    rec.sizeModelStore(0);
    rec.objSense = -1;
    rec.problemName = "bounds";
    ModelStore& s = rec.store;
    const float objective[] = {-1, -2, 1, -1, 0, 1};
    for (int j = 1; j <= 6; ++j) {
        s.varName(j) = "X" + std::to_string(j);
        s.objCoef(j) = objective[j - 1];
    }
    s.varUpper(1) = 4;
    s.varKind(2) = 1;
    s.varLower(3) = -1e30f;
    s.varKind(4) = 2;
    s.varUpper(4) = 1;
    s.varLower(6) = -2;
    const struct {
        int i, j;
        float a;
    } entries[] = {{1, 1, 1}, {1, 2, 1}, {1, 4, 1}, {2, 1, 1}, {2, 4, -1},
                   {3, 2, 1}, {3, 3, 1}, {4, 3, 1}, {4, 6, 1}};
    for (const auto& e : entries)
        rec.setCoefficient(e.i, e.j, e.a);
    const int types[] = {1, -1, 2, -1};
    const float rhs[] = {10, 0, 3, -5};
    for (int i = 1; i <= 4; ++i) {
        s.conType(i) = types[i - 1];
        s.conRhs(i) = rhs[i - 1];
    }
    std::string written = writeMpsText(rec);
    for (const char* line :
         {" PL BOUNDS    X2        0", " MI BOUNDS    X3        0", " BV BOUNDS    X4        0",
          "    RHS       C2        0", "    X5        OBJECTIV  0", " LO BOUNDS    X6        -2"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;
    expectSolvedByEveryPeer("bounds", written, -25);
}

}  // namespace
}  // namespace oredit::test
