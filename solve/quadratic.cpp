// Quadratic models: refused unless convex in their sense; then a feasibility check, a test
// for a direction of unbounded descent, and Clp's methods for a quadratic objective.
#include <algorithm>
#include <cmath>
#include <vector>

#include "solve/clprun.h"
#include "solve/convexity.h"
#include "solve/isolated.h"
#include "solve/optimality.h"
#include "solve/qpmethods.h"
#include "solve/ranging.h"
#include "solve/ray.h"
#include "solve/runs.h"

namespace oredit::solve {

namespace {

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
    // H d = 0, row by row of the full symmetric matrix, added at once.
    int n = p.n;
    std::vector<CoinBigIndex> starts{0};
    std::vector<int> cols;
    std::vector<double> vals;
    for (int i = 0; i < n; ++i) {
        const std::size_t before = cols.size();
        for (int j = 0; j < n; ++j) {
            double h = p.quad[static_cast<std::size_t>(i) * n + j] +
                       p.quad[static_cast<std::size_t>(j) * n + i];
            if (h != 0) {
                cols.push_back(j);
                vals.push_back(h);
            }
        }
        if (cols.size() > before) starts.push_back(static_cast<CoinBigIndex>(cols.size()));
    }
    const int rows = static_cast<int>(starts.size()) - 1;
    const std::vector<double> zero(static_cast<std::size_t>(rows), 0.0);
    if (rows > 0)
        model.addRows(rows, zero.data(), zero.data(), starts.data(), cols.data(), vals.data());
    WatchHandler handler(watch);
    model.passInEventHandler(&handler);
    model.dual();
    if (model.status() != 0 || model.objectiveValue() >= -1e-9 * (1 + largest)) return {};
    return std::vector<double>(model.primalColumnSolution(), model.primalColumnSolution() + p.n);
}

// Clp holds a column non-basic at a bound of its scaled model that can lie off the bound
// of the model itself (a column of tiny coefficients and a wide range): it is superbasic.
ClpSimplex::Status settled(ClpSimplex::Status st, double lower, double upper, double value) {
    auto off = [value](double bound) {
        return !(std::fabs(value - bound) <= 1e-7 * (1 + std::fabs(bound)));
    };
    if ((st == ClpSimplex::atLowerBound && off(lower)) ||
        (st == ClpSimplex::atUpperBound && off(upper)))
        return ClpSimplex::superBasic;
    return st;
}

void setOptimum(Solution& s, const QpModel& q, double sign, QpPoint pt) {
    const Problem& p = *q.p;
    const std::vector<double> d = reducedCosts(q, pt.x, pt.rowDual);
    std::vector<double> rc(p.n), dual(p.m);
    for (int j = 0; j < p.n; ++j) {
        rc[j] = sign * d[j];
        pt.columns[j] = settled(pt.columns[j], p.colLower[j], p.colUpper[j], pt.x[j]);
    }
    const std::vector<double> act = p.activities(pt.x);
    for (int i = 0; i < p.m; ++i) {
        dual[i] = sign * pt.rowDual[i];
        pt.rows[i] = settled(pt.rows[i], p.rowLower(i), p.rowUpper(i), act[i]);
    }
    s.hasSolution = true;
    s.objective = objectiveAt(p, p.objectives.front(), pt.x);
    setValues(s, p, pt.x, rc.data(), dual.data());
    setBasis(s, p, pt.columns, pt.rows);
    // A column or row between its limits has no price at the optimum; the method can leave
    // one of the order of its tolerance, which would read as a price.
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

    // The methods run in a child process: one of them can spend most of a minute in a step
    // without calling back.
    const QpModel q = qpModel(p, sign);
    IsolatedResult run =
        runIsolated([&q](ChildChannel& channel) { return findQpOptimum(q, channel).encode(); },
                    watch, s.iterations);
    QpAnswer answer;
    const bool answered =
        run.end == IsolatedResult::End::Answered && answer.decode(run.answer, p.n, p.m);
    s.iterations = answered ? s.iterations + answer.iterations : run.iterations;
    if (run.end == IsolatedResult::End::Stopped || watch.stopRequested()) {
        s.outcome = Outcome::Stopped;
        return s;
    }
    if (!answered || !answer.found) {
        // Infeasible and unbounded were ruled out above: what is left is the methods' own
        // failure.
        s.outcome = Outcome::SolverFailed;
        s.detail = !answered ? "The quadratic method failed: " +
                                   (run.failure.empty() ? std::string("no answer") : run.failure)
                   : answer.point.x.empty()
                       ? "The quadratic method stopped without an optimum (status " +
                             std::to_string(answer.lastStatus) + ")"
                       : "The quadratic method found no point that meets the optimality "
                         "conditions";
        return s;
    }
    s.outcome = Outcome::Optimal;
    setOptimum(s, q, sign, answer.point);
    if (options.ranges) s.rangeScope = RangeScope::Quadratic;
    return s;
}

}  // namespace oredit::solve
