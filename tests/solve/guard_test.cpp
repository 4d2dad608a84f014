// Values the solvers cannot take are refused in plain words before any solver runs; values
// up to the limits solve as exact arithmetic says they should.
#include "solve/guard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

#include "modelfile/mps.h"
#include "solvetest.h"
#include "tests/apps/processrun.h"

namespace oredit::solve {
namespace {

namespace fs = std::filesystem;
using test::kNone;
using test::recordWith;
using test::setGoal;
using test::setObjective;
using test::valueOf;

// NaN and infinity are reported in their own words, "is not a number." and "is infinite.", instead
// of as a value beyond a limit.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// max 1E+20 X1 + X2 over 5 X1 + 5 X2 <= 17, 5 X1 + 2 X2 >= 3, both at most 10: feasible,
// with its optimum at X1 = 3.4; the dual simplex called it infeasible.
HostRecord largeCostModel(float cost) {
    // A row is its coefficients, its relation (1 for <=, -1 for >=) and its right-hand side. A
    // large cost puts all 17 units of the first row on X1: 17 / 5 = 3.4 with X2 = 0, and the
    // second row then holds with 17 >= 3.
    HostRecord rec = recordWith(EditorKind::Orvane, 2, {{{5, 5}, 1, 17}, {{5, 2}, -1, 3}});
    rec.store.varUpper(1) = rec.store.varUpper(2) = 10;
    setObjective(rec, {cost, 1}, 1);
    return rec;
}

// Base of the refusal cases: every value set here is moderate, so a case that spoils one entry
// knows which one must be named. Taberin takes two goals in place of the objective.
HostRecord smallModel(EditorKind kind) {
    HostRecord rec = recordWith(kind, 2, {{{1, 1}, 1, 10}, {{1, -1}, -1, -2}}, 2);
    if (kind == EditorKind::Taberin) {
        setGoal(rec, 1, {1, 1}, 1);
        setGoal(rec, 2, {1, 0}, -1);
    } else {
        setObjective(rec, {1, 2}, 1);
    }
    return rec;
}

TEST(SolverLimits, ValuesBeyondTheLimitsOrNoNumberAreNotSolved) {
    struct Case {
        const char* what;
        // A function, so each record is built only when its case runs. The detail is compared as a
        // whole, so a change to the guard's wording or number format shows up here.
        std::function<HostRecord()> model;
        const char* detail;
    };
    const Case cases[] = {
        {"1E+20 in a cost of a feasible model", [] { return largeCostModel(1e20f); },
         "the objective coefficient of X1, 1E+20, is beyond 1E+13."},
        {"a goal coefficient",
         [] {
             // Limits apply to the magnitude: -3E+14 is refused just as 3E+14 would be, and the
             // message keeps the sign.
             HostRecord r = smallModel(EditorKind::Taberin);
             r.store.goalCoef(2, 2) = -3e14f;
             return r;
         },
         "the coefficient of X2 in goal 2, -3E+14, is beyond 1E+13."},
        {"a constraint coefficient",
         [] {
             HostRecord r = smallModel(EditorKind::Orvane);
             r.setCoefficient(2, 2, 2e10f);
             return r;
         },
         "the coefficient of X2 in constraint R2, 2E+10, is beyond 1E+09."},
        {"a constraint of the model's own name",
         [] {
             HostRecord r = smallModel(EditorKind::Orvane);
             // Constraint names follow the variable names in one array, so with two variables
             // index 3 names the first constraint. The message must then say CAP, not R1.
             r.store.varName(r.numVars + 1) = "CAP";
             r.store.conRhs(1) = -5e10f;
             return r;
         },
         "the right-hand side of constraint CAP, -5E+10, is beyond 1E+10."},
        {"a large finite upper bound",
         [] {
             HostRecord r = smallModel(EditorKind::Orvane);
             // Only finite bounds are held to the limit; kNone in an upper bound means no bound
             // and is accepted.
             r.store.varUpper(1) = 1e15f;
             return r;
         },
         "the upper bound of X1, 1E+15, is beyond 1E+10."},
        {"a lower bound above every value",
         [] {
             HostRecord r = smallModel(EditorKind::Orvane);
             // The two rows already keep X2 at 6 or less, yet the answer must be a refusal of the
             // value and not "infeasible".
             r.store.varLower(2) = 1e25f;
             return r;
         },
         "the lower bound of X2, 1E+25, is beyond 1E+10."},
        {"a quadratic model with all entries 3E+38",
         [] {
             // Every entry is over its limit but only one is named: the linear cost of X1 comes
             // before the quadratic terms and the rows.
             HostRecord r = recordWith(EditorKind::Muskal, 2, {{{3e38f, 3e38f}, -1, 3e38f}});
             setObjective(r, {3e38f, 3e38f}, -1);
             for (int i = 1; i <= 2; ++i)
                 for (int j = 1; j <= 2; ++j)
                     r.store.quadCoef(i, j) = 3e38f;
             return r;
         },
         "the objective coefficient of X1, 3E+38, is beyond 1E+13."},
        {"a square term",
         [] {
             HostRecord r = smallModel(EditorKind::Muskal);
             r.store.quadCoef(2, 2) = 2.5e9f;
             return r;
         },
         "the objective coefficient of X2**2, 2.5E+09, is beyond 1E+08."},
        {"a product term",
         [] {
             HostRecord r = smallModel(EditorKind::Muskal);
             r.store.quadCoef(1, 1) = r.store.quadCoef(2, 2) = 1;
             // The diagonal is set to ordinary values so that only the product can be refused. The
             // entry lies below the diagonal, and its message names the factors in that order,
             // X2*X1.
             r.store.quadCoef(2, 1) = -1e9f;
             return r;
         },
         "the objective coefficient of X2*X1, -1E+09, is beyond 1E+08."},
        {"NaN in a right-hand side",
         [] {
             HostRecord r = smallModel(EditorKind::Orvane);
             // NaN compares false with every number, so a plain "greater than the limit" test
             // would let it pass; it needs a check of its own.
             r.store.conRhs(2) = kNaN;
             return r;
         },
         "the right-hand side of constraint R2 is not a number."},
        {"NaN in a bound",
         [] {
             HostRecord r = smallModel(EditorKind::Orvane);
             r.store.varLower(1) = kNaN;
             return r;
         },
         "the lower bound of X1 is not a number."},
        {"an infinite cost",
         [] {
             HostRecord r = smallModel(EditorKind::Orvane);
             r.store.objCoef(2) = -kInf;
             return r;
         },
         "the objective coefficient of X2 is infinite."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Solution s = solveRecord(c.model());
        EXPECT_EQ(s.outcome, Outcome::NotSolved) << outcomeText(s.outcome);
        EXPECT_EQ(s.detail, c.detail);
        EXPECT_FALSE(s.hasSolution);
        // rfind with position 0 asks whether the line starts with the text, so whatever follows on
        // the status line is left open.
        EXPECT_EQ(reportLines(s)[1].rfind("Status: Not solved", 0), 0u) << reportLines(s)[1];
    }
}

// The cost that was called infeasible at 1E+20 solves at the limit.
TEST(SolverLimits, TheLargeCostModelSolvesAtTheLimit) {
    // The limit itself is allowed; only values beyond it are refused.
    Solution s = solveRecord(largeCostModel(1e13f));
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_NEAR(valueOf(s, "X1"), 3.4, 1e-9);
    EXPECT_NEAR(s.objective, 3.4e13, 1);
}

// Small models of moderate values with one value at its limit, either sign, in each place
// the limits watch: what Clp makes of them is what glpsol's exact arithmetic makes of the
// MPS file written from the same record.
struct Exact {
    // Spelled as outcomeText spells them, since the test compares the two strings directly.
    std::string status;  // "Optimal", "Infeasible", "Unbounded"
    double objective = 0;
};

// The record is taken by value because it is packed here, while the caller goes on to solve its
// own.
Exact exactAnswer(const std::string& glpsol, HostRecord rec, const fs::path& dir) {
    rec.packColumns();  // the writer walks the columns
    fs::path file = dir / "limit.mps";
    {
        // The inner block closes the stream, so the file is complete on disk before glpsol reads
        // it.
        std::ofstream out(file, std::ios::binary);
        writeMpsFile(rec, out);
    }
    test::runPiped({glpsol, "--exact", "--mps", file.string(), "-o", (dir / "limit.out").string()},
                   dir.string());
    std::ifstream in(dir / "limit.out");
    Exact e;
    for (std::string line; std::getline(in, line);) {
        // A status that matches none of the three is kept as the whole line, so the failed
        // comparison shows what glpsol said.
        if (line.rfind("Status:", 0) == 0)
            e.status = line.find("OPTIMAL") != std::string::npos   ? "Optimal"
                       : line.find("INFEAS") != std::string::npos  ? "Infeasible"
                       : line.find("UNBOUND") != std::string::npos ? "Unbounded"
                                                                   : line;
        if (line.rfind("Objective:", 0) == 0) {
            // The number follows the equals sign; strtod skips the blanks before it and stops at
            // the text after it.
            std::size_t eq = line.find('=');
            if (eq != std::string::npos) e.objective = std::strtod(line.c_str() + eq + 1, nullptr);
        }
    }
    // The file describes a minimisation: a maximised objective is written negated.
    if (rec.objSense == 1) e.objective = -e.objective;
    return e;
}

enum class Place { Cost, Coefficient, Rhs, Bound };

// All random draws come before the switch, and their number does not depend on the place. From
// equal generator states, two places therefore get the same model except for the one value
// overwritten.
HostRecord randomModel(std::mt19937& rng, Place place) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<test::RowSpec> rows;
    for (int i = 0; i < 3; ++i) {
        // 2 stands for an equality.
        const int relation[] = {1, -1, 2};
        rows.push_back({{float(pick(-5, 5)), float(pick(-5, 5)), float(pick(-5, 5))},
                        relation[pick(0, 2)],
                        float(pick(-10, 20))});
    }
    HostRecord rec = recordWith(EditorKind::Orvane, 3, rows);
    setObjective(rec, {float(pick(-5, 5)), float(pick(-5, 5)), float(pick(-5, 5))},
                 pick(0, 1) == 1 ? 1 : -1);
    for (int j = 1; j <= 3; ++j)
        rec.store.varUpper(j) = pick(0, 1) == 1 ? 10 : kNone;
    // Drawn even for Bound, which uses only the positive limit, so the sequence of draws stays the
    // same for each place.
    const float sign = pick(0, 1) == 1 ? 1 : -1;
    const int i = pick(1, 3), j = pick(1, 3);
    switch (place) {
        case Place::Cost:
            // The float nearest 1E+13 is 9999999827968, just below it, so the narrowing does not
            // push the cost over its limit.
            rec.store.objCoef(j) = sign * static_cast<float>(kCostLimit);
            break;
        case Place::Coefficient:
            rec.setCoefficient(i, j, sign * static_cast<float>(kCoefficientLimit));
            break;
        case Place::Rhs:
            rec.store.conRhs(i) = sign * static_cast<float>(kRhsLimit);
            break;
        case Place::Bound:
            rec.store.varUpper(j) = static_cast<float>(kBoundLimit);
            break;
    }
    return rec;
}

TEST(SolverLimits, ValuesAtTheLimitsSolveAsExactArithmeticSays) {
    const std::string glpsol = test::programOnPath("glpsol");
    if (glpsol.empty()) GTEST_SKIP() << "glpsol is not installed";
    // The process id keeps test runs going on at the same time from overwriting each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("oredit-limits-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::pair<Place, const char*> places[] = {{Place::Cost, "cost"},
                                                    {Place::Coefficient, "coefficient"},
                                                    {Place::Rhs, "right-hand side"},
                                                    {Place::Bound, "bound"}};
    for (const auto& [place, name] : places) {
        // Seeded afresh for each place, so model k is the same base model in all four; a failure
        // in one place can be compared with the others.
        std::mt19937 rng(2024);
        for (int k = 0; k < 50; ++k) {
            SCOPED_TRACE(testing::Message() << name << " model " << k);
            HostRecord rec = randomModel(rng, place);
            Exact exact = exactAnswer(glpsol, rec, dir);
            Solution s = solveRecord(rec);
            // A differing status ends the test at once, which leaves that model's limit.mps and
            // limit.out in the directory; the next model would overwrite them.
            ASSERT_EQ(outcomeText(s.outcome), exact.status);
            if (s.outcome == Outcome::Optimal) {
                // Relative above 1 and absolute below it: an optimum of 3.4E+13 may differ by
                // 3.4E+6, an optimum of 0 by 1E-7.
                EXPECT_NEAR(s.objective, exact.objective,
                            1e-7 * std::max(1.0, std::fabs(exact.objective)));
            }
        }
    }
    if (!HasFailure()) fs::remove_all(dir);
}

// A quadratic coefficient at its limit: the model solves as the same model does with that
// variable measured in a unit sqrt(limit) times larger, where every value is moderate.
TEST(SolverLimits, QuadraticCoefficientsAtTheLimitSolveAsTheRescaledModel) {
    const double s = std::sqrt(kQuadraticLimit);
    for (int sense : {-1, 1}) {
        SCOPED_TRACE(sense);
        // sense (q X1^2 + X2^2 + X1 X2) - 3 X1 - 2 X2 over X1 + X2 >= 1, X1 - X2 <= 4.
        auto model = [&](double unit) {
            // X1 is counted in units of 1 / unit, so its linear entries are divided by unit and
            // its square by unit squared. With a limit of 1E+8, s is 1E+4 and q falls from 1E+8 to
            // 1 in size.
            HostRecord rec =
                recordWith(EditorKind::Muskal, 2,
                           {{{float(1 / unit), 1}, -1, 1}, {{float(1 / unit), -1}, 1, 4}});
            // Removes the lower bound, so X2 may be negative.
            rec.store.varLower(2) = -kNone;
            // The quadratic part takes the sign opposite to the sense: convex when minimised,
            // concave when maximised. The linear costs keep their sign, so the two senses are
            // different problems and not mirror images.
            const float q = static_cast<float>(-sense * kQuadraticLimit / (unit * unit));
            rec.store.quadCoef(1, 1) = q;
            rec.store.quadCoef(2, 2) = static_cast<float>(-sense);
            rec.store.quadCoef(1, 2) = static_cast<float>(-sense / unit);
            setObjective(rec, {float(3 / unit), 2}, sense);
            return rec;
        };
        Solution large = solveRecord(model(1));
        Solution rescaled = solveRecord(model(s));
        ASSERT_EQ(large.outcome, Outcome::Optimal);
        ASSERT_EQ(rescaled.outcome, Outcome::Optimal);
        // Purely relative, which works because the optimum is not near zero: about 3 when
        // minimised and about 1 when maximised.
        EXPECT_NEAR(large.objective, rescaled.objective, 1e-6 * std::fabs(rescaled.objective));
        // X1 of the large model times s is X1 in the rescaled unit, so 1E-6 here means about 1E-10
        // in the large model's own X1.
        EXPECT_NEAR(valueOf(large, "X1") * s, valueOf(rescaled, "X1"), 1e-6);
        EXPECT_NEAR(valueOf(large, "X2"), valueOf(rescaled, "X2"), 1e-6);
    }
}

}  // namespace
}  // namespace oredit::solve
