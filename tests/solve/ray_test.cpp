// The ray of an unbounded model: from a feasible point, the objective improves along it
// without end while every row and bound keeps holding.
#include <gtest/gtest.h>

#include <cmath>

#include "host/text.h"
#include "solvetest.h"

namespace oredit::solve {
namespace {

using test::kNone;
using test::recordWith;
using test::RowSpec;

std::vector<double> directionOf(const HostRecord& rec, const std::vector<RayEntry>& ray) {
    std::vector<double> d(rec.numVars, 0.0);
    for (const RayEntry& e : ray)
        for (int j = 1; j <= rec.numVars; ++j)
            if (rec.store.varName(j) == e.name) d[j - 1] = e.value;
    return d;
}

// The point reached from `x` by `t` along `d` satisfies every row and bound of the record.
void expectFeasible(const HostRecord& rec, const std::vector<double>& x) {
    for (int i = 1; i <= rec.numCons; ++i) {
        double a = 0;
        for (int j = 1; j <= rec.numVars; ++j)
            a += rec.getCoefficient(i, j) * x[j - 1];
        const double b = asWritten(rec.store.conRhs(i)), tol = 1e-6 * (1 + std::fabs(a));
        const int r = rec.store.conType(i);
        if (r == 1 || r == 2) {
            EXPECT_LE(a, b + tol) << "row " << i;
        }
        if (r == -1 || r == 2) {
            EXPECT_GE(a, b - tol) << "row " << i;
        }
    }
    for (int j = 1; j <= rec.numVars; ++j) {
        if (rec.store.varLower(j) > -1e30f) {
            EXPECT_GE(x[j - 1], rec.store.varLower(j) - 1e-6);
        }
        if (rec.store.varUpper(j) < 1e30f) {
            EXPECT_LE(x[j - 1], rec.store.varUpper(j) + 1e-6);
        }
    }
}

// c'x (goal models: goal g) plus the quadratic part of a quadratic record.
double objectiveOf(const HostRecord& rec, const std::vector<double>& x, int goal = 0) {
    double f = 0;
    for (int j = 1; j <= rec.numVars; ++j) {
        float c = goal > 0 ? rec.store.goalCoef(goal, j) : rec.store.objCoef(j);
        f += c * x[j - 1];
    }
    if (rec.variant().hasQuadratic())
        for (int i = 1; i <= rec.numVars; ++i)
            for (int j = 1; j <= rec.numVars; ++j)
                f += rec.store.quadCoef(i, j) * x[i - 1] * x[j - 1];
    return f;
}

// The ray as reported: at most 10 entries, largest first, the largest of size 1.
void expectReported(const std::vector<RayEntry>& ray) {
    ASSERT_FALSE(ray.empty());
    EXPECT_LE(ray.size(), 10u);
    EXPECT_DOUBLE_EQ(std::fabs(ray.front().value), 1);
    for (std::size_t k = 1; k < ray.size(); ++k)
        EXPECT_GE(std::fabs(ray[k - 1].value), std::fabs(ray[k].value));
}

TEST(Ray, TheObjectiveImprovesAlongItAndTheRowsKeepHolding) {
    struct Case {
        const char* what;
        EditorKind kind;
        bool integer;
        int goal;  // the goal that is unbounded (goal models)
    };
    const Case cases[] = {{"linear", EditorKind::Orvane, false, 0},
                          {"integer", EditorKind::Orvane, true, 0},
                          {"goals", EditorKind::Taberin, false, 2},
                          {"quadratic", EditorKind::Muskal, false, 0}};
    // X1 - X2 + X3 <= 1, X3 >= 0.5, X1 <= 8 (a row), and X4 free that only -X4 <= 3 holds.
    const std::vector<RowSpec> rows = {{{1, -1, 1, 0}, 1, 1},
                                       {{0, 0, 1, 0}, -1, 0.5f},
                                       {{1, 0, 0, 0}, 1, 8},
                                       {{0, 0, 0, -1}, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostRecord rec = recordWith(c.kind, 4, rows, 2);
        rec.store.varLower(4) = -kNone;
        if (c.kind == EditorKind::Taberin) {
            test::setGoal(rec, 1, {1, 0, 0, 0}, 1);  // held at X1 = 8
            test::setGoal(rec, 2, {-1, 2, -1, 1}, 1);
        } else {
            test::setObjective(rec, {1, 2, -1, 1}, 1);
        }
        if (c.integer) rec.store.varKind(2) = 1;
        if (c.kind == EditorKind::Muskal) rec.store.quadCoef(3, 3) = -1;
        Solution s = solveRecord(rec);
        ASSERT_EQ(s.outcome, Outcome::Unbounded);
        ASSERT_TRUE(s.ray);
        expectReported(*s.ray);

        // A feasible point: the same model in a box.
        HostRecord boxed = rec;
        for (int j = 1; j <= 4; ++j)
            boxed.store.varUpper(j) = 100;
        boxed.store.varLower(4) = -100;
        Solution start = solveRecord(boxed);
        ASSERT_EQ(start.outcome, Outcome::Optimal);
        std::vector<double> x0, d = directionOf(rec, *s.ray);
        for (const VariableValue& v : start.variables)
            x0.push_back(v.value);
        for (double t : {1.0, 1e3, 1e6}) {
            SCOPED_TRACE(t);
            std::vector<double> x = x0;
            for (int j = 0; j < 4; ++j)
                x[j] += t * d[j];
            expectFeasible(rec, x);
            EXPECT_GT(objectiveOf(rec, x, c.goal), objectiveOf(rec, x0, c.goal) + 0.1 * t);
            if (c.goal > 1) {
                EXPECT_GE(objectiveOf(rec, x, 1), objectiveOf(rec, x0, 1) - 1e-6);
            }
        }
    }
}

// X(j+1) = 2 X(j) along a chain of 14 variables, max X1: the ray doubles at each step, so
// the 10 largest entries are X14 down to X5, halving from 1.
TEST(Ray, GivesTheTenLargestEntriesLargestFirst) {
    std::vector<RowSpec> rows;
    for (int j = 0; j < 13; ++j) {
        std::vector<float> coef(14, 0);
        coef[j] = 2;
        coef[j + 1] = -1;
        rows.push_back({coef, 2, 0});
    }
    HostRecord rec = recordWith(EditorKind::Orvane, 14, rows);
    std::vector<float> cost(14, 0);
    cost[0] = 1;
    test::setObjective(rec, cost, 1);
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Unbounded);
    ASSERT_TRUE(s.ray);
    ASSERT_EQ(s.ray->size(), 10u);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ((*s.ray)[k].name, "X" + std::to_string(14 - k));
        EXPECT_NEAR((*s.ray)[k].value, std::ldexp(1.0, -k), 1e-12);
    }
}

}  // namespace
}  // namespace oredit::solve
