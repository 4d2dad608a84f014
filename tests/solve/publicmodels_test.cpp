// Every public LP model of the test data, read by orvane's MPS reader into a record and
// solved, reaches its known optimum.
#include "publicmodels.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ClpSimplex.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/text.h"
#include "modelfile/mps.h"
#include "solve/solve.h"
#include "tests/support/words.h"

namespace oredit::solve {
namespace {

// The optimum of the model as held, found on another path: Clp reads the MPS file our
// writer makes of the record (its reader, not ours nor the loading of solve/). The writer's
// decimal texts are the shortest that read back to each stored single, so Clp's doubles
// are the model as written, which is what the solver is to be handed.
double heldOptimum(HostRecord rec) {
    rec.packColumns();
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("held-" + std::to_string(getpid()) + ".mps");
    {
        std::ofstream out(file, std::ios::binary);
        writeMpsFile(rec, out);
    }
    ClpSimplex clp;
    clp.setLogLevel(0);
    clp.messageHandler()->setLogLevel(0);
    int bad = clp.readMps(file.c_str(), true, false);
    std::filesystem::remove(file);
    EXPECT_EQ(bad, 0);
    clp.setOptimizationDirection(rec.objSense == 1 ? -1 : 1);
    clp.primal();
    EXPECT_EQ(clp.status(), 0);
    return clp.objectiveValue();
}

double relative(double a, double b) {
    return std::fabs(a - b) / std::max(1.0, std::fabs(b));
}

// Two checks per model: against the model as held (Clp on the MPS file we write from it), to
// 1e-9; and against the published optimum of the original file, to 1e-6 (a value of more
// than 7 digits is held to 7).
TEST(PublicModels, ReachTheirKnownOptimum) {
    for (const test::PublicModel& m : test::kPublicModels) {
        SCOPED_TRACE(m.file);
        HostRecord rec = test::readPublicModel(m.file);
        Solution s = solveRecord(rec);
        ASSERT_EQ(s.outcome, Outcome::Optimal);
        ASSERT_TRUE(s.hasSolution);
        EXPECT_LE(relative(s.objective, heldOptimum(rec)), 1e-9) << s.objective;
        EXPECT_LE(relative(s.objective, m.optimum), 1e-6) << s.objective;
        EXPECT_EQ(static_cast<int>(s.variables.size()), rec.numVars);
        EXPECT_EQ(static_cast<int>(s.constraints.size()), rec.numCons);
    }
}

// The value texts of a model file, read apart from the reader under test: the numbers of
// the COLUMNS, RHS and RANGES lines (each the field after a row name) and of the BOUNDS
// lines (the last field of a bound that has a value). The files' names hold no blanks.
std::vector<std::string> valueTexts(const std::string& model) {
    std::ifstream in(std::string(OREDIT_MPS_DIR) + "/" + model + ".mps");
    EXPECT_TRUE(in) << model;
    std::vector<std::string> values;
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != ' ') {
            section = line.substr(0, line.find(' '));
            continue;
        }
        const std::vector<std::string> w = test::words(line);
        if (w.empty() || w[0][0] == '*') continue;
        if (section == "COLUMNS" || section == "RHS" || section == "RANGES") {
            for (std::size_t k = w.size(); k >= 2; k -= 2)
                values.push_back(w[k - 1]);
        } else if (section == "BOUNDS" && w[0] != "FR" && w[0] != "MI" && w[0] != "PL") {
            values.push_back(w.back());
        }
    }
    return values;
}

// Every value of the file is held as its decimal text: the single nearest it, widened as
// written, is the value again.
bool heldAsWritten(const std::string& model) {
    const std::vector<std::string> texts = valueTexts(model);
    EXPECT_FALSE(texts.empty());
    for (const std::string& t : texts) {
        const double v = std::strtod(t.c_str(), nullptr);
        if (asWritten(static_cast<float>(v)) != v) return false;
    }
    return true;
}

// A model whose every value survives the single store as its decimal text is solved as the
// file states it: to its published optimum within 1e-9 (the optima are given to 15 digits).
// The others hold values of more than 7 digits to 7 and keep the 1e-6 above.
TEST(PublicModels, HeldAsWrittenReachTheirPublishedOptimumExactly) {
    // vtp-base holds values of 9 digits (1109.58904).
    const std::vector<std::string> asWrittenModels = {
        "afiro", "adlittle", "blend", "kb2", "recipe", "sc50a", "sc50b", "share2b", "stocfor1"};
    for (const test::PublicModel& m : test::kPublicModels) {
        SCOPED_TRACE(m.file);
        const bool listed = std::find(asWrittenModels.begin(), asWrittenModels.end(), m.file) !=
                            asWrittenModels.end();
        ASSERT_EQ(heldAsWritten(m.file), listed) << "the list above is not that of the files";
        if (!listed) continue;
        Solution s = solveRecord(test::readPublicModel(m.file));
        ASSERT_EQ(s.outcome, Outcome::Optimal);
        EXPECT_LE(relative(s.objective, m.optimum), 1e-9) << s.objective;
    }
}

// The point reported satisfies the rows and bounds of the held model, and the report's
// objective is the objective of that point.
TEST(PublicModels, ReportAFeasiblePointOfTheirObjective) {
    for (const test::PublicModel& m : test::kPublicModels) {
        SCOPED_TRACE(m.file);
        HostRecord rec = test::readPublicModel(m.file);
        Solution s = solveRecord(rec);
        ASSERT_TRUE(s.hasSolution);
        double f = 0;
        for (int j = 1; j <= rec.numVars; ++j) {
            double x = s.variables[j - 1].value;
            EXPECT_EQ(s.variables[j - 1].name, rec.store.varName(j));
            f += asWritten(rec.store.objCoef(j)) * x;
            if (rec.store.varLower(j) > -1e30f) {
                EXPECT_GE(x, rec.store.varLower(j) - 1e-6);
            }
            if (rec.store.varUpper(j) < 1e30f) {
                EXPECT_LE(x, rec.store.varUpper(j) + 1e-6);
            }
        }
        EXPECT_LE(relative(f, s.objective), 1e-9);
        for (const ConstraintValue& c : s.constraints) {
            double tol = 1e-6 * std::max(1.0, std::fabs(c.rhs));
            EXPECT_GE(c.slack, -tol) << "row " << c.number;
            if (c.relation == Relation::Equal) {
                EXPECT_LE(std::fabs(c.slack), tol) << "row " << c.number;
            }
        }
    }
}

}  // namespace
}  // namespace oredit::solve
