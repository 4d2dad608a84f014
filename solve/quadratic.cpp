// Quadratic models: refused unless convex in their sense; then a feasibility check, a test
// for a direction of unbounded descent, and Clp's quadratic primal method.
#include <ClpQuadraticObjective.hpp>
#include <algorithm>
#include <cmath>
#include <vector>

#include "solve/clprun.h"
#include "solve/convexity.h"
#include "solve/ranging.h"
#include "solve/ray.h"
#include "solve/runs.h"

namespace oredit::solve {

namespace {

// The symmetric Hessian-type matrix H = sign (Q + Q'), upper triangle by rows, the form
// Clp takes (it reads each off-diagonal entry once and halves the diagonal).
struct Upper {
    std::vector<CoinBigIndex> start;
    std::vector<int> column;
    std::vector<double> element;
};

Upper upperOf(const Problem& p, double sign) {
    Upper u;
    int n = p.n;
    auto q = [&](int i, int j) { return p.quad[static_cast<std::size_t>(i) * n + j]; };
    u.start.push_back(0);
    for (int i = 0; i < n; ++i) {
        for (int j = i; j < n; ++j) {
            double h = sign * (q(i, j) + q(j, i));
            if (h != 0) {
                u.column.push_back(j);
                u.element.push_back(h);
            }
        }
        u.start.push_back(static_cast<CoinBigIndex>(u.column.size()));
    }
    return u;
}

// A convex objective is unbounded below on a feasible set exactly when some direction d
// of the set's recession cone has H d = 0 and a falling linear part. The LP looks for one
// inside the unit box; empty when there is none.
std::vector<double> descentDirection(const Problem& p, double sign, ProgressWatch& watch) {
    Problem r = p;
    for (int j = 0; j < p.n; ++j) {
        r.colLower[j] = p.colLower[j] == -kInfinity ? -1 : 0;
        r.colUpper[j] = p.colUpper[j] == kInfinity ? 1 : 0;
    }
    std::fill(r.rhs.begin(), r.rhs.end(), 0.0);
    std::vector<double> c(p.n);
    double largest = 0;
    for (int j = 0; j < p.n; ++j) {
        c[j] = sign * p.objectives.front().coef[j];
        largest = std::max(largest, std::fabs(c[j]));
    }
    if (largest == 0) return {};
    ClpSimplex model;
    loadClp(model, r, c);
    // H d = 0, row by row of the full symmetric matrix.
    int n = p.n;
    for (int i = 0; i < n; ++i) {
        std::vector<int> cols;
        std::vector<double> vals;
        for (int j = 0; j < n; ++j) {
            double h = p.quad[static_cast<std::size_t>(i) * n + j] +
                       p.quad[static_cast<std::size_t>(j) * n + i];
            if (h != 0) {
                cols.push_back(j);
                vals.push_back(h);
            }
        }
        if (!cols.empty())
            model.addRow(static_cast<int>(cols.size()), cols.data(), vals.data(), 0.0, 0.0);
    }
    WatchHandler handler(watch);
    model.passInEventHandler(&handler);
    model.dual();
    if (model.status() != 0 || model.objectiveValue() >= -1e-9 * (1 + largest)) return {};
    return std::vector<double>(model.primalColumnSolution(), model.primalColumnSolution() + p.n);
}

// The optimum `x` of the quadratic method in `s`. A column or row between its limits has
// no price at the optimum; the method leaves one of the order of its tolerance (-4.6E-08
// beside prices of 10), which would read as a price.
void takeOptimum(Solution& s, const Problem& p, const ClpSimplex& model, double sign,
                 const std::vector<double>& x) {
    std::vector<double> rc(p.n), dual(p.m);
    for (int j = 0; j < p.n; ++j)
        rc[j] = sign * model.dualColumnSolution()[j];
    for (int i = 0; i < p.m; ++i)
        dual[i] = sign * model.dualRowSolution()[i];
    s.hasSolution = true;
    s.objective = objectiveAt(p, p.objectives.front(), x);
    setValues(s, p, x, rc.data(), dual.data());
    setBasis(s, p, model);
    auto between = [](BasisStatus b) {
        return b == BasisStatus::Basic || b == BasisStatus::Superbasic || b == BasisStatus::Free;
    };
    for (VariableValue& v : s.variables)
        if (between(v.basis)) v.reducedCost = 0;
    for (ConstraintValue& c : s.constraints)
        if (between(c.basis)) c.dual = 0;
}

}  // namespace

Solution solveQuadratic(const Problem& p, ProgressWatch& watch, const SolveOptions& options) {
    Solution s;
    const LinearObjective& o = p.objectives.front();
    if (!isConvexObjective(p.quad, p.n, o.maximise)) {
        s.outcome = Outcome::NotConvex;
        s.curvature = negativeCurvature(p.quad, p.names, o.maximise);
        return s;
    }
    double sign = o.maximise ? -1.0 : 1.0;

    // Feasibility first: the quadratic method takes a feasible set for granted.
    {
        ClpSimplex model;
        loadClp(model, p, std::vector<double>(p.n, 0.0));
        WatchHandler handler(watch);
        model.passInEventHandler(&handler);
        model.dual();
        s.iterations += model.numberIterations();
        Outcome f = clpOutcome(model.status(), watch.stopRequested());
        if (f != Outcome::Optimal) {
            s.outcome = f;
            return s;
        }
    }
    std::vector<double> descent = descentDirection(p, sign, watch);
    if (!descent.empty()) {
        s.outcome = Outcome::Unbounded;
        s.ray = rayEntries(p, descent);
        return s;
    }
    if (watch.stopRequested()) {
        s.outcome = Outcome::Stopped;
        return s;
    }

    ClpSimplex model;
    std::vector<double> c(p.n);
    for (int j = 0; j < p.n; ++j)
        c[j] = sign * o.coef[j];
    loadClp(model, p, c);
    Upper u = upperOf(p, sign);
    model.loadQuadraticObjective(p.n, u.start.data(), u.column.data(), u.element.data());
    WatchHandler handler(watch, s.iterations);
    model.passInEventHandler(&handler);
    model.primal();
    s.iterations += model.numberIterations();
    s.outcome = clpOutcome(model.status(), watch.stopRequested());
    if (s.outcome == Outcome::Unbounded || s.outcome == Outcome::Infeasible ||
        s.outcome == Outcome::SolverFailed) {
        // Both were ruled out above: what is left is the method's own failure.
        s.outcome = Outcome::SolverFailed;
        s.detail = "The quadratic method stopped without an optimum (status " +
                   std::to_string(model.status()) + ")";
        return s;
    }
    if (s.outcome != Outcome::Optimal) return s;
    std::vector<double> x(model.primalColumnSolution(), model.primalColumnSolution() + p.n);
    for (double v : x)
        if (!std::isfinite(v) || std::fabs(v) >= 1e20) {
            s.outcome = Outcome::SolverFailed;
            s.detail = "The quadratic method gave no usable point";
            return s;
        }
    takeOptimum(s, p, model, sign, x);
    if (options.ranges) s.rangeScope = RangeScope::Quadratic;
    return s;
}

}  // namespace oredit::solve
