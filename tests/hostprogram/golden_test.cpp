// The text report of each kind of solution, word for word against the files in golden/:
// a change of the report's code that should leave its text alone shows here. Solutions are
// filled in as the solvers leave them (the last bits of noise included), so the files do not
// move with the solver's version. OREDIT_UPDATE_GOLDEN=1 writes the files afresh instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "hostprogram/modelreport.h"
#include "tests/hostprogram/fakesolver.h"
#include "tests/solve/solvetest.h"

namespace oredit::test {
namespace {

using solve::ConstraintValue;
using solve::Outcome;
using solve::Solution;
using solve::VariableValue;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

VariableValue variable(const std::string& name, double value, double reducedCost,
                       bool integer = false) {
    VariableValue v;
    v.name = name;
    v.value = value;
    v.reducedCost = reducedCost;
    v.integer = integer;
    return v;
}

ConstraintValue constraint(int number, const std::string& name, double activity, Relation relation,
                           double rhs, double dual) {
    ConstraintValue c;
    c.number = number;
    c.name = name;
    c.activity = activity;
    c.relation = relation;
    c.rhs = rhs;
    c.slack = relation == Relation::Greater ? activity - rhs : rhs - activity;
    c.dual = dual;
    return c;
}

// A run of `problem` that ended in `outcome` after `iterations`, a maximum when optimal.
Solution runOf(Outcome outcome, const std::string& problem, long iterations) {
    Solution s;
    s.outcome = outcome;
    s.hasSolution = outcome == Outcome::Optimal;
    s.problemName = problem;
    s.maximise = true;
    s.iterations = iterations;
    return s;
}

// max 3 X1 + 5 X2 over three rows, two of them named as an MPS file names them.
Solution productMix() {
    Solution s = runOf(Outcome::Optimal, "MIX", 2);
    s.objective = 36.000000000000007;
    s.seconds = 0.0123;
    s.variables = {variable("X1", 2.0000000000000004, 0), variable("X2", 6, -4.4e-16)};
    s.constraints = {constraint(1, "PLANT1", 2.0000000000000004, Relation::Less, 4, 0),
                     constraint(2, "PLANT2", 12, Relation::Less, 12, 1.5),
                     constraint(3, "R3", 18.000000000000004, Relation::Less, 18, 1)};
    return s;
}

Solution productMixRanged() {
    Solution s = productMix();
    s.rangeScope = solve::RangeScope::Linear;
    const solve::BasisStatus basic = solve::BasisStatus::Basic;
    s.variables[0].basis = s.variables[1].basis = basic;
    s.variables[0].cost = 3;
    s.variables[0].costLower = {0, "PLANT2"};
    s.variables[0].costUpper = {7.5, "R3"};
    s.variables[1].cost = 5;
    s.variables[1].costLower = {2, "R3"};
    s.variables[1].costUpper = {};
    s.constraints[0].basis = basic;
    s.constraints[0].rhsLower = {2.0000000000000004, "PLANT1"};
    s.constraints[1].basis = s.constraints[2].basis = solve::BasisStatus::AtUpper;
    s.constraints[1].rhsLower = {6, "X2"};
    s.constraints[1].rhsUpper = {18, "PLANT1"};
    s.constraints[2].rhsLower = {12, "X1"};
    s.constraints[2].rhsUpper = {24, "PLANT1"};
    return s;
}

// A knapsack of four binaries: 10 X1 + 13 X2 + 7 X3 + 8 X4, weights 3, 4, 2, 3 within 7.
Solution knapsack() {
    Solution s = runOf(Outcome::Optimal, "PACK", 5);
    s.objective = 23;
    s.integerModel = true;
    s.nodes = 3;
    s.relaxation = 24.5;
    s.bestBound = 23;
    s.variables = {variable("X1", 0.99999999999, 0, true), variable("X2", 1, 0, true),
                   variable("X3", -1e-12, 0, true), variable("X4", 0, 0, true)};
    s.constraints = {constraint(1, "WEIGHT", 7, Relation::Less, 7, 0)};
    return s;
}

// Total first (max X1 + X2 over X1 + X2 <= 10, X1 <= 8), then spread (max X1 - X2).
Solution twoGoals() {
    Solution s = runOf(Outcome::Optimal, "GOALS", 3);
    s.objectiveKind = ObjectiveKind::Goals;
    s.goals = {{1, true, 10, true}, {2, true, 5.9999999999999991, true}};
    s.dualsOfGoal = 2;
    s.variables = {variable("X1", 8, 0), variable("X2", 2, 0)};
    s.constraints = {constraint(1, "R1", 10, Relation::Less, 10, -1),
                     constraint(2, "R2", 8, Relation::Less, 8, 2)};
    return s;
}

// The goals ranged at the last goal's stage, on a degenerate basis.
Solution twoGoalsRanged() {
    Solution s = twoGoals();
    s.rangeScope = solve::RangeScope::GoalStage;
    s.rangeGoal = 2;
    s.degenerate = true;
    for (VariableValue& v : s.variables) {
        v.basis = solve::BasisStatus::Basic;
        v.cost = v.name == "X1" ? 1 : -1;
        v.costLower = {-1, "R2"};
    }
    s.constraints[0].basis = solve::BasisStatus::AtUpper;
    s.constraints[0].rhsLower = {8, "X2"};
    s.constraints[1].basis = solve::BasisStatus::AtUpper;
    s.constraints[1].rhsUpper = {10.000000000000002, "X2"};
    return s;
}

// min X1^2 + X2^2 - 2 X1 - 4 X2 over X1 + X2 <= 1: (0, 1), -3.
Solution quadratic() {
    Solution s = runOf(Outcome::Optimal, "QP", 4);
    s.objective = -2.9999999999999996;
    s.maximise = false;
    s.objectiveKind = ObjectiveKind::Quadratic;
    s.variables = {variable("X1", 1.3877787807814457e-17, 0), variable("X2", 1, 0)};
    s.constraints = {constraint(1, "R1", 1, Relation::Less, 1, -2)};
    s.rangeScope = solve::RangeScope::Quadratic;
    return s;
}

// X1 + X2 <= 3 against 2 X1 + X2 >= 10, X2 at most 4.
HostRecord infeasibleModel() {
    HostRecord rec = recordWith(EditorKind::Orvane, 2, {{{1, 1}, 1, 3}, {{2, 1}, -1, 10}});
    rec.problemName = "CLASH";
    rec.store.varName(rec.numVars + 2) = "DEMAND";
    rec.store.varUpper(2) = 4;
    setObjective(rec, {1, 1}, 1);
    return rec;
}

Solution infeasible(bool irreducible) {
    Solution s = runOf(Outcome::Infeasible, "CLASH", 2);
    s.conflict = solve::Conflict{{1, 2}, {{2, false, 0}}, irreducible, false};
    return s;
}

Solution unbounded() {
    Solution s = runOf(Outcome::Unbounded, "OPEN", 1);
    s.ray = std::vector<solve::RayEntry>{{"X3", 1}, {"X1", 0.5}, {"X2", 1e-13}};
    return s;
}

Solution notConvex() {
    Solution s = runOf(Outcome::NotConvex, "SADDLE", 0);
    s.maximise = false;
    s.objectiveKind = ObjectiveKind::Quadratic;
    s.curvature = {{"X1", 1}, {"X2", -0.99999999999999978}};
    return s;
}

TEST(GoldenReports, EveryKindOfSolution) {
    struct Case {
        const char* file;
        std::function<Solution()> solution;
        std::function<HostRecord()> model;  // empty: a record without a model
        bool ranges;
    };
    const Case cases[] = {
        {"linear.txt", productMix, {}, false},
        {"linear-ranges.txt", productMixRanged, {}, true},
        {"integer.txt", knapsack, {}, false},
        {"integer-ranges.txt",
         [] {
             Solution s = knapsack();
             s.rangeScope = solve::RangeScope::IntegerFixed;
             const double costs[] = {10, 13, 7, 8};
             for (std::size_t j = 0; j < 4; ++j) {
                 s.variables[j].basis = solve::BasisStatus::Fixed;
                 s.variables[j].cost = costs[j];
             }
             s.constraints[0].basis = solve::BasisStatus::Basic;
             s.constraints[0].rhsLower = {7, "WEIGHT"};
             return s;
         },
         {},
         true},
        {"goals.txt", twoGoals, {}, false},
        {"goals-ranges.txt", twoGoalsRanged, {}, true},
        {"quadratic.txt", quadratic, {}, true},
        {"infeasible.txt", [] { return infeasible(true); }, infeasibleModel, false},
        {"infeasible-stopped.txt", [] { return infeasible(false); }, infeasibleModel, false},
        {"unbounded.txt", unbounded, {}, false},
        {"notconvex.txt", notConvex, {}, false},
    };
    const bool update = std::getenv("OREDIT_UPDATE_GOLDEN") != nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const HostRecord rec = c.model ? c.model() : HostRecord(EditorKind::Orvane);
        std::string text;
        for (const std::string& line :
             solve::reportText(solutionReport(rec, c.solution(), c.ranges)))
            text += line + "\n";
        const std::string path = std::string(OREDIT_GOLDEN_DIR) + "/" + c.file;
        if (update) std::ofstream(path, std::ios::binary) << text;
        EXPECT_EQ(text, readText(path));
    }
}

}  // namespace
}  // namespace oredit::test
