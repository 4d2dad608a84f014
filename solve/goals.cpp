// Goal models: preemptive priorities. Each goal in turn is optimised over the constraints
// and the goals before it, each of those held at its optimum by one added row.
#include <algorithm>
#include <cmath>
#include <vector>

#include "solve/clprun.h"
#include "solve/ranging.h"
#include "solve/ray.h"
#include "solve/runs.h"

namespace oredit::solve {

namespace {

// How far a held goal may give way: relative, so that large goals keep the same digits.
constexpr double kHoldTolerance = 1e-7;
// A reduced cost or dual price beyond this is taken for non-zero.
constexpr double kPriceNonZero = 1e-9;

double dot(const std::vector<double>& c, const double* x, int n) {
    double f = 0;
    for (int j = 0; j < n; ++j)
        f += c[j] * x[j];
    return f;
}

// Keeps the later goals on the optimal face of the goal just solved: every optimal point
// meets complementary slackness with every optimal dual solution, so a column with a
// non-zero reduced cost stays at its bound and a row with a non-zero dual price stays tight.
// The goal then keeps its optimum exactly; the hold row only covers prices too small to tell.
void keepOptimalFace(ClpSimplex& model) {
    const double* x = model.primalColumnSolution();
    const double* reduced = model.dualColumnSolution();
    for (int j = 0; j < model.numberColumns(); ++j)
        if (std::fabs(reduced[j]) > kPriceNonZero) model.setColumnBounds(j, x[j], x[j]);
    const double* activity = model.primalRowSolution();
    const double* dual = model.dualRowSolution();
    for (int i = 0; i < model.numberRows(); ++i)
        if (std::fabs(dual[i]) > kPriceNonZero) model.setRowBounds(i, activity[i], activity[i]);
}

}  // namespace

Solution solveGoals(const Problem& p, ProgressWatch& watch, const SolveOptions& options) {
    Solution s;
    int count = static_cast<int>(p.objectives.size());
    for (int g = 0; g < count; ++g)
        s.goals.push_back({g + 1, p.objectives[g].maximise, 0, false});

    ClpSimplex model;
    // With no goals the model is a question of feasibility.
    std::vector<double> zero(p.n, 0.0);
    loadClp(model, p, count > 0 ? p.objectives[0].coef : zero);
    WatchHandler handler(watch);
    model.passInEventHandler(&handler);
    std::vector<int> columns(p.n);
    for (int j = 0; j < p.n; ++j)
        columns[j] = j;

    int solved = 0;
    for (int g = 0; g < std::max(count, 1); ++g) {
        if (g > 0) {
            keepOptimalFace(model);
            const LinearObjective& held = p.objectives[g - 1];
            double v = s.goals[g - 1].value;
            double slack = kHoldTolerance * std::max(1.0, std::fabs(v));
            model.addRow(p.n, columns.data(), held.coef.data(),
                         held.maximise ? v - slack : -COIN_DBL_MAX,
                         held.maximise ? COIN_DBL_MAX : v + slack);
            for (int j = 0; j < p.n; ++j)
                model.setObjectiveCoefficient(j, p.objectives[g].coef[j]);
        }
        model.setOptimizationDirection(count > 0 && p.objectives[g].maximise ? -1 : 1);
        // The point of the goal before stays feasible: the primal simplex carries on from it.
        handler.setIterationBase(s.iterations);
        model.passInEventHandler(&handler);
        if (g == 0)
            model.dual();
        else
            model.primal(1);
        s.iterations += model.numberIterations();
        Outcome o = clpOutcome(model.status(), watch.stopRequested());
        if (o != Outcome::Optimal) {
            s.outcome = o;
            if (o == Outcome::Unbounded || o == Outcome::Stopped) s.stoppedAtGoal = g + 1;
            if (o == Outcome::Unbounded) s.ray = unboundedRay(model, p);
            if (o == Outcome::Infeasible && g > 0) {
                s.outcome = Outcome::SolverFailed;
                s.detail = "Goal " + std::to_string(g) + " could not be held at its optimum";
            }
            if (o == Outcome::SolverFailed)
                s.detail = "The simplex method stopped on numerical difficulties at goal " +
                           std::to_string(g + 1);
            break;
        }
        if (count > 0) {
            s.goals[g].value = dot(p.objectives[g].coef, model.primalColumnSolution(), p.n);
            s.goals[g].solved = true;
            s.dualsOfGoal = g + 1;
        }
        solved = g + 1;
        // The values of the last goal optimised are the ones reported.
        std::vector<double> x(model.primalColumnSolution(), model.primalColumnSolution() + p.n);
        setValues(s, p, x, model.dualColumnSolution(), model.dualRowSolution());
        setBasis(s, p, model);
        s.hasSolution = true;
    }
    if (solved == std::max(count, 1)) s.outcome = Outcome::Optimal;
    if (s.outcome == Outcome::Optimal && count > 0 && options.ranges) {
        setRanges(s, p, model, p.objectives[count - 1].coef, RangeScope::GoalStage);
        if (s.rangeScope == RangeScope::GoalStage) s.rangeGoal = count;
    }
    if (s.hasSolution) {
        // Every goal's value at the point reported (later goals may move earlier ones
        // within the tolerance).
        std::vector<double> x(p.n);
        for (int j = 0; j < p.n; ++j)
            x[j] = s.variables[j].value;
        for (int g = 0; g < solved && g < count; ++g)
            s.goals[g].value = dot(p.objectives[g].coef, x.data(), p.n);
    }
    return s;
}

}  // namespace oredit::solve
