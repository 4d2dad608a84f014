/*
 * Builds quadratic test models as records and checks solver answers against the same record. The
 * random builder draws a point first and then fits bounds and rows around it, so the model has a
 * feasible point before any solver sees it. The scaled builder writes fixed numbers, changing only
 * the units of one variable. The checker recomputes the gradient from the record's stored singles
 * and the reported values and duals, then tests signs and basis statuses, so it needs no second
 * solver.
 */
#include "qpmodels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "host/text.h"
#include "solvetest.h"

namespace oredit::test {

namespace {

// Rounds to the nearest multiple of `step` in double and narrows once at the end: 0.37 with step
// 0.1 gives 4 * 0.1, the single nearest 0.4.
float rounded(double v, double step) {
    return static_cast<float>(std::round(v / step) * step);
}

}  // namespace

// One generator feeds every draw in sequence, so a draw added, dropped or moved changes the model
// that a given seed stands for.
HostRecord randomConvexQp(const RandomQpShape& shape) {
    const int n = shape.n, m = shape.m;
    std::mt19937 g(shape.seed);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<char> linear(n);
    for (int j = 0; j < n; ++j)
        linear[j] = u(g) < shape.linearShare;
    // Q of the ordered pairs: x'Qx = |Bx|^2 / 2 + 0.005 |x|^2 over the quadratic variables.
    std::vector<float> b(static_cast<std::size_t>(shape.rank) * n, 0);
    // A linear variable keeps a zero column in B and, through the short circuit, uses up no draw
    // here.
    for (int r = 0; r < shape.rank; ++r)
        for (int j = 0; j < n; ++j)
            if (!linear[j] && u(g) < 0.3) b[r * n + j] = rounded(2 * u(g) - 1, 0.1);
    std::vector<double> x0(n);
    for (double& v : x0)
        v = rounded(4 * u(g), 0.1);
    std::vector<float> lower(n, 0), upper(n, kNone);
    for (int j = 0; j < n; ++j) {
        const double r = u(g);
        if (r < 0.15) lower[j] = -kNone;
        // The upper bound is put at least about 1 above x0, so the point keeps clear of it.
        if (r >= 0.15 && r < 0.5) upper[j] = rounded(x0[j] + 1 + u(g), 0.1);
        // A missing bound becomes -5 or 10, while a lower bound of 0 stays. With no curvature of
        // its own, such a variable could otherwise run off without limit.
        if (linear[j]) {
            lower[j] = std::max(lower[j], -5.0f);
            upper[j] = std::min(upper[j], 10.0f);
        }
        x0[j] = std::clamp<double>(x0[j], lower[j], upper[j]);
    }
    // About 8 entries a row plus 5%: n = 10 gives 0.85, n = 200 gives 0.09, and up to n = 8 the
    // rows are full.
    const double density = std::min(1.0, 8.0 / n + 0.05);
    std::vector<RowSpec> rows;
    for (int i = 0; i < m; ++i) {
        RowSpec row{std::vector<float>(n, 0), 1, 0};
        double at = 0;
        for (int j = 0; j < n; ++j) {
            if (u(g) < density) row.coef[j] = rounded(18 * u(g) - 9, 0.1);
            at += row.coef[j] * x0[j];
        }
        const double r = u(g);
        row.relation = r < 0.5 ? 1 : r < 0.85 ? -1 : 2;
        // `at` is the row's value at x0. Rounding moves the right side by at most about 0.005,
        // well inside the room of 0.5 or more. For an equality it only strips noise, as products
        // of one-decimal numbers such as 2.5 * 1.3 = 3.25 have two decimals.
        row.rhs = rounded(row.relation == 1    ? at + 0.5 + u(g)
                          : row.relation == -1 ? at - 0.5 - u(g)
                                               : at,
                          0.01);
        rows.push_back(row);
    }
    HostRecord rec = recordWith(EditorKind::Muskal, n, rows);
    rec.problemName = "RANDOMQP";
    const float sign = shape.maximise ? -1 : 1;
    std::vector<float> c(n);
    for (float& v : c)
        v = sign * rounded(20 * u(g) - 10, 0.1);
    setObjective(rec, c, shape.maximise ? 1 : -1);
    for (int j = 1; j <= n; ++j) {
        rec.store.varLower(j) = lower[j - 1];
        rec.store.varUpper(j) = upper[j - 1];
    }
    // Only the upper triangle is filled, so an off-diagonal entry carries the whole cross term and
    // the diagonal half of h. A B of one row (0.6, 0.5) gives h = 0.37 and 0.3 for the first row,
    // stored as 0.185 and 0.3.
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) {
            double h = 0;
            for (int r = 0; r < shape.rank; ++r)
                h += static_cast<double>(b[r * n + i]) * b[r * n + j];
            // Makes the quadratic part strictly convex in its variables even when the rank is
            // below their number.
            if (i == j && !linear[i]) h += 0.01;
            if (h == 0) continue;
            rec.store.quadCoef(i + 1, j + 1) = sign * static_cast<float>(i == j ? h / 2 : h);
        }
    return rec;
}

HostRecord badlyScaledQp(double scale) {
    HostRecord rec(EditorKind::Muskal);
    rec.numVars = rec.numCons = 3;
    rec.sizeModelStore(0);
    rec.problemName = "SLOWQP";
    const double q[3][3] = {{-19, 0, 4}, {0, -1, -9.48683e-05}, {4, -9.48683e-05, -2}};
    const double a[3][3] = {{-1, 0.000126491, -3}, {-1, 9.48683e-05, -3}, {0, -6.32456e-05, 3}};
    const double cost[3] = {5, 0.000126491, -4}, upper[3] = {1e30, 316228, 10};
    const double rhs[3] = {0, 17, 17};
    // X2 = scale Z: each term of X2 once over scale, each square over scale^2.
    auto of = [scale](int j) { return j == 2 ? 1 / scale : 1.0; };
    // Both halves of the symmetric q are stored here, so the X1 X3 term is 4 + 4 = 8. With scale
    // 100 the bound of X2 becomes 31622800 and its square term -0.0001.
    for (int j = 1; j <= 3; ++j) {
        rec.store.varName(j) = "X" + std::to_string(j);
        rec.store.objCoef(j) = static_cast<float>(cost[j - 1] * of(j));
        rec.store.varUpper(j) = static_cast<float>(j == 2 ? upper[1] * scale : upper[j - 1]);
        for (int k = 1; k <= 3; ++k) {
            rec.store.quadCoef(j, k) = static_cast<float>(q[j - 1][k - 1] * of(j) * of(k));
            rec.setCoefficient(j, k, static_cast<float>(a[j - 1][k - 1] * of(k)));
        }
        rec.store.conType(j) = 1;
        rec.store.conRhs(j) = static_cast<float>(rhs[j - 1]);
    }
    rec.objSense = 1;
    rec.modelPresent = 1;
    return rec;
}

void expectQuadraticOptimum(const HostRecord& rec, const solve::Solution& s, double tolerance) {
    using solve::BasisStatus;
    const int n = rec.numVars, m = rec.numCons;
    // These assertions leave the function on failure, before the vectors are indexed by the
    // record's counts.
    ASSERT_EQ(s.outcome, solve::Outcome::Optimal) << s.detail;
    ASSERT_EQ(static_cast<int>(s.variables.size()), n);
    ASSERT_EQ(static_cast<int>(s.constraints.size()), m);
    // In the model's own sense: a minimum has gradients >= 0 at lower bounds; a maximum <= 0.
    const double sense = rec.objSense == 1 ? -1 : 1;
    std::vector<double> x(n);
    for (int j = 0; j < n; ++j)
        x[j] = s.variables[j].value;
    std::vector<double> gradient(n);
    double scale = 1;
    for (int j = 1; j <= n; ++j) {
        // Each stored single as typed, as the solvers take it.
        double g = asWritten(rec.store.objCoef(j)), quad = 0, rows = 0;
        // Adding Q and its transpose gives the derivative however a cross term is split between
        // the halves, and doubles the diagonal as a square needs.
        for (int k = 1; k <= n; ++k)
            quad += (asWritten(rec.store.quadCoef(j, k)) + asWritten(rec.store.quadCoef(k, j))) *
                    x[k - 1];
        for (int i = 1; i <= m; ++i)
            rows += s.constraints[i - 1].dual * asWritten(rec.getCoefficient(i, j));
        // The largest term over all variables, never below 1, sets one tolerance for every price:
        // a term of 250 allows 0.00025 at the default.
        scale = std::max({scale, std::fabs(g), std::fabs(quad), std::fabs(rows)});
        gradient[j - 1] = g + quad - rows;
    }
    // A bound of 1e20 or more in size counts as absent. The margin grows with the bound, to about
    // 0.03 at 316228.
    auto at = [](double v, double bound) {
        return std::fabs(bound) < 1e20 && std::fabs(v - bound) <= 1e-7 * (1 + std::fabs(bound));
    };
    const double tol = tolerance * scale;
    for (int j = 1; j <= n; ++j) {
        const solve::VariableValue& v = s.variables[j - 1];
        SCOPED_TRACE(testing::Message() << v.name << " = " << v.value);
        const double lo = asWritten(rec.store.varLower(j)), up = asWritten(rec.store.varUpper(j));
        const double d = sense * gradient[j - 1];
        EXPECT_NEAR(v.reducedCost, gradient[j - 1], tol);
        EXPECT_GE(v.value, lo - 1e-7 * (1 + std::fabs(lo)));
        EXPECT_LE(v.value, up + 1e-7 * (1 + std::fabs(up)));
        // When both bounds are met, as for a fixed variable, the gradient may have either sign.
        if (at(v.value, lo) && at(v.value, up)) continue;
        if (at(v.value, lo)) {
            EXPECT_GE(d, -tol);
            // A basic variable may happen to sit on its bound, so Basic is accepted there too.
            EXPECT_TRUE(v.basis == BasisStatus::AtLower || v.basis == BasisStatus::Basic);
        } else if (at(v.value, up)) {
            EXPECT_LE(d, tol);
            EXPECT_TRUE(v.basis == BasisStatus::AtUpper || v.basis == BasisStatus::Basic);
        } else {
            EXPECT_NEAR(d, 0, tol);
            EXPECT_TRUE(v.basis == BasisStatus::Basic || v.basis == BasisStatus::Superbasic ||
                        v.basis == BasisStatus::Free);
        }
    }
    for (const solve::ConstraintValue& r : s.constraints) {
        SCOPED_TRACE(testing::Message() << r.name << " slack " << r.slack);
        const double bound = 1e-7 * (1 + std::fabs(r.rhs));
        EXPECT_GE(r.slack, -bound);
        // An equality's dual may have either sign, so only its slack is tested.
        if (r.relation == Relation::Equal) {
            EXPECT_NEAR(r.slack, 0, bound);
            continue;
        }
        // Turned to the sense of a minimum: a binding <= row with dual 2 in a maximum gives y =
        // -2, which passes.
        const double y = sense * r.dual;
        if (r.slack > bound) {
            EXPECT_NEAR(r.dual, 0, tol);
            EXPECT_TRUE(r.basis == BasisStatus::Basic || r.basis == BasisStatus::Superbasic);
        } else {
            // A binding <= row only costs a minimum; a binding >= row only helps it.
            EXPECT_TRUE(r.relation == Relation::Less ? y <= tol : y >= -tol) << r.dual;
        }
    }
}

}  // namespace oredit::test
