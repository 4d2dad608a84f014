// Basis statuses and ranging on Clp's optimal basis. Clp's dual ranging gives the cost
// ranges and its primal ranging the right-hand-side ranges of the binding rows; a row that
// is not binding is ranged here from its activity.
#include "solve/ranging.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "solve/clprun.h"

namespace oredit::solve {

namespace {

// A value within this, relative, of a bound is at the bound; a price within it of 0 is 0.
constexpr double kDegenerate = 1e-9;
// Superbasic values of a quadratic optimum this close (relative) to a bound sit at it.
constexpr double kAtBound = 1e-7;

bool near(double value, double bound, double tolerance) {
    return std::fabs(bound) < 1e30 &&
           std::fabs(value - bound) <= tolerance * std::max(1.0, std::fabs(bound));
}

// The status of a column or row between `lower` and `upper` (infinite: none) at `value`.
BasisStatus statusOf(ClpSimplex::Status clp, double lower, double upper, double value) {
    if (clp == ClpSimplex::basic) return BasisStatus::Basic;
    bool hasLower = lower > -kInfinity, hasUpper = upper < kInfinity;
    if (hasLower && hasUpper && lower == upper) return BasisStatus::Fixed;
    if (!hasLower && !hasUpper) return BasisStatus::Free;
    if (clp == ClpSimplex::superBasic || clp == ClpSimplex::isFree) {
        if (near(value, lower, kAtBound)) return BasisStatus::AtLower;
        if (near(value, upper, kAtBound)) return BasisStatus::AtUpper;
        return BasisStatus::Superbasic;
    }
    if (!hasUpper) return BasisStatus::AtLower;
    if (!hasLower) return BasisStatus::AtUpper;
    // Both bounds: the one the value sits at (a stage may hold a column at either).
    return std::fabs(value - lower) <= std::fabs(value - upper) ? BasisStatus::AtLower
                                                                : BasisStatus::AtUpper;
}

// The name of Clp's sequence `k`: a column by its variable, a row's slack by its
// constraint; rows after the model's are the rows that hold earlier goals, each named by
// the goal it holds when it was added (not every goal adds one).
std::string sequenceName(const Problem& p, const ClpSimplex& model, int k) {
    if (k < p.n) return p.names[k];
    int row = k - p.n;
    if (row < p.m) return p.rowNames[row];
    return model.getRowName(row);
}

// The limit `base` + `delta` (no limit when Clp gives none), entered or left by Clp's
// sequence `sequence`. A limit that cancels to rounding noise around 0 is 0.
RangeLimit limit(const Problem& p, const ClpSimplex& model, double base, double delta,
                 int sequence) {
    RangeLimit r;
    if (std::fabs(delta) >= 1e30) return r;
    double v = base + delta;
    r.value = std::fabs(v) <= 1e-12 * (std::fabs(base) + std::fabs(delta)) ? 0 : v;
    if (sequence >= 0) r.variable = sequenceName(p, model, sequence);
    return r;
}

// A basic variable at a bound, or a non-basic one that could move without changing the
// objective: another optimal basis exists, with other ranges.
bool degenerate(const ClpSimplex& model, int n, int m) {
    auto check = [](bool basic, double lower, double upper, double value, double price) {
        if (basic) return near(value, lower, kDegenerate) || near(value, upper, kDegenerate);
        return lower < upper && std::fabs(price) <= kDegenerate;
    };
    for (int j = 0; j < n; ++j)
        if (check(model.getColumnStatus(j) == ClpSimplex::basic, model.columnLower()[j],
                  model.columnUpper()[j], model.primalColumnSolution()[j],
                  model.dualColumnSolution()[j]))
            return true;
    for (int i = 0; i < m; ++i)
        if (check(model.getRowStatus(i) == ClpSimplex::basic, model.rowLower()[i],
                  model.rowUpper()[i], model.primalRowSolution()[i], model.dualRowSolution()[i]))
            return true;
    return false;
}

struct Ranging {
    std::vector<double> up, down;
    std::vector<int> upSequence, downSequence;
    explicit Ranging(std::size_t n) : up(n), down(n), upSequence(n), downSequence(n) {}
};

std::vector<int> columnsWhere(const ClpSimplex& model, int n, bool basic) {
    std::vector<int> columns;
    for (int j = 0; j < n; ++j)
        if ((model.getColumnStatus(j) == ClpSimplex::basic) == basic) columns.push_back(j);
    return columns;
}

// Clp's ratio test lets each reduced cost pass zero by the dual tolerance, so a basic
// column's cost limit lies a tolerance's worth beyond the exact one. The overshoot is
// linear in the tolerance: a second ranging at twice the tolerance gives the exact limit.
// (Where the second ranging names another variable the two tie at the exact limit, to
// within a tolerance's worth, and the same step still takes the overshoot off.)
void exactBasicLimits(ClpSimplex& model, int n, Ranging& r) {
    std::vector<int> basic = columnsWhere(model, n, true);
    if (basic.empty()) return;
    Ranging twice(basic.size());
    const double tolerance = model.dualTolerance();
    model.setDualTolerance(2 * tolerance);
    int odd =
        model.dualRanging(static_cast<int>(basic.size()), basic.data(), twice.up.data(),
                          twice.upSequence.data(), twice.down.data(), twice.downSequence.data());
    model.setDualTolerance(tolerance);
    if (odd != 0) return;
    auto exact = [](double once, double doubled) {
        if (once >= 1e30 || doubled >= 1e30) return once;
        return std::clamp(2 * once - doubled, 0.0, once);
    };
    for (std::size_t b = 0; b < basic.size(); ++b) {
        int j = basic[b];
        r.up[j] = exact(r.up[j], twice.up[b]);
        r.down[j] = exact(r.down[j], twice.down[b]);
    }
}

// At the cost limit of a non-basic column the column itself enters; what is worth naming
// is the basic variable it drives out, which primal ranging finds, unless the column
// reaches its other bound first (Clp's primal ranging passes over that bound): then it is
// the column itself that leaves.
void leavingAtNonbasicLimits(ClpSimplex& model, int n, Ranging& r) {
    std::vector<int> nonbasic = columnsWhere(model, n, false);
    if (nonbasic.empty()) return;
    Ranging moved(nonbasic.size());
    if (model.primalRanging(static_cast<int>(nonbasic.size()), nonbasic.data(), moved.up.data(),
                            moved.upSequence.data(), moved.down.data(),
                            moved.downSequence.data()) != 0)
        return;
    for (std::size_t b = 0; b < nonbasic.size(); ++b) {
        const int j = nonbasic[b];
        const ClpSimplex::Status st = model.getColumnStatus(j);
        if (st != ClpSimplex::atLowerBound && st != ClpSimplex::atUpperBound) continue;
        // Entering from its lower bound it rises; from its upper bound it falls.
        const bool rises = st == ClpSimplex::atLowerBound;
        const int leaving = rises ? moved.upSequence[b] : moved.downSequence[b];
        const double step = rises ? moved.up[b] : moved.down[b];
        if (leaving < 0 || step >= model.columnUpper()[j] - model.columnLower()[j]) continue;
        if (r.upSequence[j] == j) r.upSequence[j] = leaving;
        if (r.downSequence[j] == j) r.downSequence[j] = leaving;
    }
}

// Clp ranges nothing without rows. Every column then sits at a bound, and its cost may move
// until its reduced cost changes sign, when the column moves to its other bound.
void rangeWithoutRows(const ClpSimplex& model, int n, Ranging& r) {
    const bool maximise = model.optimizationDirection() < 0;
    for (int j = 0; j < n; ++j) {
        const double d = model.dualColumnSolution()[j];
        const bool atLower = model.getColumnStatus(j) != ClpSimplex::atUpperBound;
        const bool other = atLower ? model.columnUpper()[j] < 1e30 : model.columnLower()[j] > -1e30;
        r.up[j] = r.down[j] = COIN_DBL_MAX;
        r.upSequence[j] = r.downSequence[j] = other ? j : -1;
        if (atLower != maximise)
            r.down[j] = d;
        else
            r.up[j] = -d;
    }
}

bool costRanging(ClpSimplex& model, int n, Ranging& r) {
    if (model.numberRows() == 0) {
        rangeWithoutRows(model, n, r);
        return true;
    }
    std::vector<int> columns(n);
    for (int j = 0; j < n; ++j)
        columns[j] = j;
    if (model.dualRanging(n, columns.data(), r.up.data(), r.upSequence.data(), r.down.data(),
                          r.downSequence.data()) != 0)
        return false;
    exactBasicLimits(model, n, r);
    leavingAtNonbasicLimits(model, n, r);
    return true;
}

void setCostRanges(Solution& s, const Problem& p, const ClpSimplex& model,
                   const std::vector<double>& cost, const Ranging& r) {
    for (int j = 0; j < p.n; ++j) {
        VariableValue& v = s.variables[j];
        v.cost = cost[j];
        // A column the ranged model holds fixed stays where it is whatever it costs.
        if (model.columnLower()[j] == model.columnUpper()[j]) continue;
        v.costLower = limit(p, model, cost[j], -r.down[j], r.downSequence[j]);
        v.costUpper = limit(p, model, cost[j], r.up[j], r.upSequence[j]);
    }
}

// A binding row keeps its price while the basic variables stay within their bounds; a row
// that is not binding keeps its price 0 until the right-hand side reaches its activity.
bool setRhsRanges(Solution& s, const Problem& p, ClpSimplex& model) {
    std::vector<int> binding;
    for (int i = 0; i < p.m; ++i) {
        ConstraintValue& c = s.constraints[i];
        if (model.getRowStatus(i) != ClpSimplex::basic) {
            binding.push_back(p.n + i);
            continue;
        }
        RangeLimit atActivity{c.activity, p.rowNames[i]};
        if (c.relation != Relation::Greater) c.rhsLower = atActivity;
        if (c.relation != Relation::Less) c.rhsUpper = atActivity;
    }
    if (binding.empty()) return true;
    Ranging r(binding.size());
    if (model.primalRanging(static_cast<int>(binding.size()), binding.data(), r.up.data(),
                            r.upSequence.data(), r.down.data(), r.downSequence.data()) != 0)
        return false;
    for (std::size_t b = 0; b < binding.size(); ++b) {
        ConstraintValue& c = s.constraints[binding[b] - p.n];
        c.rhsLower = limit(p, model, c.rhs, -r.down[b], r.downSequence[b]);
        c.rhsUpper = limit(p, model, c.rhs, r.up[b], r.upSequence[b]);
    }
    return true;
}

void clearRanges(Solution& s) {
    for (VariableValue& v : s.variables)
        v.costLower = v.costUpper = RangeLimit{};
    for (ConstraintValue& c : s.constraints)
        c.rhsLower = c.rhsUpper = RangeLimit{};
}

}  // namespace

void setBasis(Solution& s, const Problem& p, const std::vector<ClpSimplex::Status>& columns,
              const std::vector<ClpSimplex::Status>& rows) {
    for (int j = 0; j < p.n && j < static_cast<int>(s.variables.size()); ++j)
        s.variables[j].basis =
            statusOf(columns[j], p.colLower[j], p.colUpper[j], s.variables[j].value);
    for (int i = 0; i < p.m && i < static_cast<int>(s.constraints.size()); ++i)
        s.constraints[i].basis =
            statusOf(rows[i], p.rowLower(i), p.rowUpper(i), s.constraints[i].activity);
}

void setBasis(Solution& s, const Problem& p, const ClpSimplex& model) {
    std::vector<ClpSimplex::Status> columns(static_cast<std::size_t>(p.n)),
        rows(static_cast<std::size_t>(p.m));
    for (int j = 0; j < p.n; ++j)
        columns[j] = model.getColumnStatus(j);
    for (int i = 0; i < p.m; ++i)
        rows[i] = model.getRowStatus(i);
    setBasis(s, p, columns, rows);
}

void setRanges(Solution& s, const Problem& p, ClpSimplex& model, const std::vector<double>& cost,
               RangeScope scope) {
    if (static_cast<int>(s.variables.size()) != p.n ||
        static_cast<int>(s.constraints.size()) != p.m)
        return;
    Ranging r(static_cast<std::size_t>(p.n));
    if (!costRanging(model, p.n, r)) return;
    setCostRanges(s, p, model, cost, r);
    if (!setRhsRanges(s, p, model)) {
        clearRanges(s);
        return;
    }
    // Ranging starts with Clp's own check of the optimum, which may pivot where a reduced
    // cost is within the tolerance: the statuses are those of the basis ranged.
    setBasis(s, p, model);
    s.rangeScope = scope;
    s.degenerate = degenerate(model, p.n, p.m);
}

void rangeIntegerFixed(Solution& s, const Problem& p, ProgressWatch& watch) {
    if (static_cast<int>(s.variables.size()) != p.n || p.objectives.empty()) return;
    Problem fixed = p;
    for (int j = 0; j < p.n; ++j)
        if (p.integer[j]) {
            fixed.colLower[j] = fixed.colUpper[j] = s.variables[j].value;
            fixed.integer[j] = 0;
        }
    ClpSimplex model;
    loadFirstObjective(model, fixed);
    WatchHandler handler(watch, s.iterations);
    model.passInEventHandler(&handler);
    model.dual();
    if (model.status() != 0 || watch.stopRequested()) return;
    setRanges(s, fixed, model, p.objectives.front().coef, RangeScope::IntegerFixed);
}

}  // namespace oredit::solve
