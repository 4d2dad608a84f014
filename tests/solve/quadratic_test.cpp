// Quadratic models of muskal: convex in their sense, or refused.
#include <gtest/gtest.h>

#include <cmath>

#include "solve/convexity.h"
#include "solvetest.h"

namespace oredit::solve {
namespace {

using test::kNone;
using test::recordWith;
using test::setObjective;
using test::valueOf;

void setQuad(HostRecord& rec, int i, int j, float q) {
    rec.store.quadCoef(i, j) = q;
}

// min X1^2 + X2^2 - 2 X1 - 4 X2 over X1 + X2 <= 1: the point of the set nearest (1, 2),
// which is (0, 1), objective -3; the dual price of the row is -2 (d objective / d rhs).
TEST(QuadraticModel, ConvexMinimumWithAnAnalyticAnswer) {
    HostRecord rec = recordWith(EditorKind::Muskal, 2, {{{1, 1}, 1, 1}});
    setObjective(rec, {-2, -4}, -1);
    setQuad(rec, 1, 1, 1);
    setQuad(rec, 2, 2, 1);
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_NEAR(s.objective, -3, 1e-7);
    EXPECT_NEAR(valueOf(s, "X1"), 0, 1e-7);
    EXPECT_NEAR(valueOf(s, "X2"), 1, 1e-7);
    EXPECT_NEAR(s.constraints[0].dual, -2, 1e-7);
}

// The cross term counts once per ordered pair, however it is split between (1,2) and (2,1):
// min X1^2 + X1 X2 + X2^2 - 3 X1 with free variables has its minimum -3 at (2, -1).
TEST(QuadraticModel, CrossTermsCountAsOrderedPairs) {
    const float splits[][2] = {{1, 0}, {0, 1}, {0.5f, 0.5f}, {2, -1}};
    for (const auto& split : splits) {
        SCOPED_TRACE(testing::Message() << split[0] << " / " << split[1]);
        HostRecord rec = recordWith(EditorKind::Muskal, 2, {{{1, 1}, 1, 100}});
        for (int j = 1; j <= 2; ++j)
            rec.store.varLower(j) = -kNone;
        setObjective(rec, {-3, 0}, -1);
        setQuad(rec, 1, 1, 1);
        setQuad(rec, 2, 2, 1);
        setQuad(rec, 1, 2, split[0]);
        setQuad(rec, 2, 1, split[1]);
        Solution s = solveRecord(rec);
        ASSERT_EQ(s.outcome, Outcome::Optimal);
        EXPECT_NEAR(s.objective, -3, 1e-7);
        EXPECT_NEAR(valueOf(s, "X1"), 2, 1e-6);
        EXPECT_NEAR(valueOf(s, "X2"), -1, 1e-6);
    }
}

// max -X1^2 - X2^2 + 4 X1 + 6 X2 over X1 + X2 <= 3: the concave maximum is at (1, 2), 11;
// one more unit of room raises it by 2.
TEST(QuadraticModel, MaximisedConcaveObjective) {
    HostRecord rec = recordWith(EditorKind::Muskal, 2, {{{1, 1}, 1, 3}});
    setObjective(rec, {4, 6}, 1);
    setQuad(rec, 1, 1, -1);
    setQuad(rec, 2, 2, -1);
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_NEAR(s.objective, 11, 1e-7);
    EXPECT_NEAR(valueOf(s, "X1"), 1, 1e-6);
    EXPECT_NEAR(valueOf(s, "X2"), 2, 1e-6);
    EXPECT_NEAR(s.constraints[0].dual, 2, 1e-6);
}

// A larger convex model: Q = B'B with B a scattered 12 x 30 matrix, ten rows of mixed
// relations, bounds on some variables. The point reported satisfies the optimality
// conditions: the gradient c + (Q + Q')x less the rows' duals is the reduced cost, zero
// between the bounds and of the right sign at a bound; every row is met and a row with
// room has no price. No price is left where there is none (the method's tolerance would
// leave some of the order of 1E-08, which the report shows).
TEST(QuadraticModel, LargerConvexModelMeetsTheOptimalityConditions) {
    const int n = 30, m = 10, k = 12;
    auto scattered = [](int a, int b, int mod) {
        return static_cast<float>((a * 31 + b * 17) % mod) / 4 - 1;
    };
    // Feasible by construction: every row holds at X = (1, ..., 1), with room 1 where it
    // is an inequality.
    std::vector<test::RowSpec> rows;
    for (int i = 1; i <= m; ++i) {
        std::vector<float> c;
        float at = 0;
        for (int j = 1; j <= n; ++j) {
            c.push_back((i + j) % 3 == 0 ? scattered(i, j, 9) : 0.0f);
            at += c.back();
        }
        int relation = i % 3 == 0 ? 2 : i % 3 == 1 ? 1 : -1;
        rows.push_back({c, relation, relation == 2 ? at : at + relation});
    }
    HostRecord rec = recordWith(EditorKind::Muskal, n, rows);
    std::vector<float> c;
    for (int j = 1; j <= n; ++j)
        c.push_back(scattered(j, 7, 13));
    setObjective(rec, c, -1);
    for (int j = 1; j <= n; ++j) {
        rec.store.varLower(j) = j % 4 == 0 ? -kNone : 0;
        rec.store.varUpper(j) = j % 5 == 0 ? 2 : kNone;
    }
    std::vector<double> b(static_cast<std::size_t>(k) * n);
    for (int r = 0; r < k; ++r)
        for (int j = 0; j < n; ++j)
            b[r * n + j] = (r * 7 + j * 3) % 5 == 0 ? scattered(r, j, 7) : 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double q = 0;
            for (int r = 0; r < k; ++r)
                q += b[r * n + i] * b[r * n + j];
            setQuad(rec, i + 1, j + 1, static_cast<float>(q + (i == j ? 0.01 : 0)));
        }
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Optimal) << outcomeText(s.outcome);
    std::vector<double> x(n);
    for (int j = 0; j < n; ++j)
        x[j] = s.variables[j].value;
    for (int j = 1; j <= n; ++j) {
        SCOPED_TRACE(testing::Message() << "X" << j);
        double g = rec.store.objCoef(j);
        for (int i = 1; i <= n; ++i)
            g += (rec.store.quadCoef(j, i) + rec.store.quadCoef(i, j)) * x[i - 1];
        for (int i = 1; i <= m; ++i)
            g -= s.constraints[i - 1].dual * rec.getCoefficient(i, j);
        EXPECT_NEAR(g, s.variables[j - 1].reducedCost, 1e-5);
        double lo = rec.store.varLower(j), up = rec.store.varUpper(j), v = x[j - 1];
        EXPECT_GE(v, lo - 1e-7);
        EXPECT_LE(v, up + 1e-7);
        if (v > lo + 1e-6 && v < up - 1e-6) {
            EXPECT_NEAR(g, 0, 1e-5);
            EXPECT_EQ(s.variables[j - 1].reducedCost, 0) << "no price between the bounds";
        } else if (v <= lo + 1e-6) {
            EXPECT_GE(g, -1e-5);
        } else {
            EXPECT_LE(g, 1e-5);
        }
    }
    for (const ConstraintValue& r : s.constraints) {
        SCOPED_TRACE(testing::Message() << "row " << r.number);
        EXPECT_GE(r.slack, -1e-7);
        if (r.relation == Relation::Equal) {
            EXPECT_NEAR(r.slack, 0, 1e-7);
        }
        if (r.slack > 1e-6) {
            EXPECT_EQ(r.dual, 0) << "no price for a row with room";
        }
        // A binding <= row can only cost (min: dual <= 0), a binding >= row only help.
        if (r.relation == Relation::Less) {
            EXPECT_LE(r.dual, 1e-7);
        }
        if (r.relation == Relation::Greater) {
            EXPECT_GE(r.dual, -1e-7);
        }
    }
}

// Objectives with negative curvature in their sense are refused before any solving.
TEST(QuadraticModel, NonConvexObjectiveIsRefused) {
    struct Case {
        const char* what;
        int sense;
        float q11, q12, q21, q22;
    };
    const Case cases[] = {
        {"min X1^2 - X2^2", -1, 1, 0, 0, -1},
        {"max X1^2 + X2^2", 1, 1, 0, 0, 1},
        {"min X1 X2", -1, 0, 1, 0, 0},
        {"min X1^2 + 3 X1 X2 + X2^2", -1, 1, 2, 1, 1},
        {"max -X1^2 + 3 X1 X2 - X2^2", 1, -1, 3, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostRecord rec = recordWith(EditorKind::Muskal, 2, {{{1, 1}, 1, 10}});
        setObjective(rec, {1, 1}, c.sense);
        setQuad(rec, 1, 1, c.q11);
        setQuad(rec, 1, 2, c.q12);
        setQuad(rec, 2, 1, c.q21);
        setQuad(rec, 2, 2, c.q22);
        Solution s = solveRecord(rec);
        EXPECT_EQ(s.outcome, Outcome::NotConvex);
        EXPECT_FALSE(s.hasSolution);
        EXPECT_EQ(reportLines(s)[1], "Status: Not convex");
        // The direction named makes the quadratic part fall (min) or rise (max).
        ASSERT_FALSE(s.curvature.empty());
        double d[2] = {0, 0};
        for (const RayEntry& e : s.curvature)
            d[e.name == "X1" ? 0 : 1] = e.value;
        const double part =
            c.q11 * d[0] * d[0] + (c.q12 + c.q21) * d[0] * d[1] + c.q22 * d[1] * d[1];
        EXPECT_LT(c.sense == 1 ? -part : part, 0);
        EXPECT_EQ(reportLines(s)[2], c.sense == 1 ? "A maximised objective needs a negative "
                                                    "semidefinite quadratic part."
                                                  : "A minimised objective needs a positive "
                                                    "semidefinite quadratic part.");
    }
}

// The direction named for a refused objective: that of its strongest wrong curvature,
// scaled to a largest entry of 1, largest entries first; none for a convex objective.
TEST(Convexity, DirectionOfNegativeCurvature) {
    struct Case {
        const char* what;
        std::vector<double> q;  // 3 x 3, ordered pairs
        bool maximise;
        std::vector<RayEntry> direction;
    };
    // S = -1 along (cos 30, sin 30), 2 across it: its lowest direction is (1, tan 30).
    const double c = std::cos(M_PI / 6), sn = std::sin(M_PI / 6);
    const double s11 = -c * c + 2 * sn * sn, s22 = -sn * sn + 2 * c * c, s12 = -3 * c * sn;
    const Case cases[] = {
        {"min X1 X2", {0, 1, 0, 0, 0, 0, 0, 0, 0}, false, {{"X1", 1}, {"X2", -1}}},
        {"min X1^2 - 2 X2^2 + 3 X3^2", {1, 0, 0, 0, -2, 0, 0, 0, 3}, false, {{"X2", 1}}},
        {"max -X1^2 + 2 X3^2", {-1, 0, 0, 0, 0, 0, 0, 0, 2}, true, {{"X3", 1}}},
        {"min, turned by 30 degrees",
         {s11, 2 * s12, 0, 0, s22, 0, 0, 0, 0},
         false,
         {{"X1", 1}, {"X2", std::tan(M_PI / 6)}}},
        {"convex", {2, 1, 0, 1, 2, 0, 0, 0, 1}, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<RayEntry> d = negativeCurvature(k.q, {"X1", "X2", "X3"}, k.maximise);
        ASSERT_EQ(d.size(), k.direction.size());
        for (std::size_t i = 0; i < d.size(); ++i) {
            EXPECT_EQ(d[i].name, k.direction[i].name);
            EXPECT_NEAR(d[i].value, k.direction[i].value, 1e-6);
        }
    }
}

// Semidefinite matrices are convex, also when single precision leaves them a hair off.
TEST(Convexity, AcceptsSemidefiniteAndRefusesIndefinite) {
    struct Case {
        const char* what;
        std::vector<double> q;  // 3 x 3, ordered pairs
        bool maximise, convex;
    };
    auto f = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    const Case cases[] = {
        {"(X1 + X2)^2", {1, 2, 0, 0, 1, 0, 0, 0, 0}, false, true},
        {"(0.1 X1 + 0.3 X2)^2 in singles",
         {f(0.01), f(0.06), 0, 0, f(0.09), 0, 0, 0, 0},
         false,
         true},
        {"-(X1 - X2 + X3)^2 maximised", {-1, 1, -1, 1, -1, 1, -1, 1, -1}, true, true},
        {"X3 alone", {0, 0, 0, 0, 0, 0, 0, 0, 5}, false, true},
        {"no quadratic part", {0, 0, 0, 0, 0, 0, 0, 0, 0}, true, true},
        {"X1^2 - 1e-3 X2^2", {1, 0, 0, 0, -1e-3, 0, 0, 0, 0}, false, false},
        {"X1^2 + 2.001 X1 X2 + X2^2", {1, 2.001, 0, 0, 1, 0, 0, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isConvexObjective(c.q, 3, c.maximise), c.convex);
    }
}

}  // namespace
}  // namespace oredit::solve
