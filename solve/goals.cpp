// Goal models: preemptive priorities. Each goal in turn is optimised over the constraints
// and the goals before it, each of those held on its optimal face. A stage costs what the
// model's own size costs, whatever the number of goals: the goals touch only their non-zero
// coefficients, and a goal is held by a row only while it could still move.
#include <algorithm>
#include <cmath>
#include <string>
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

// A goal's non-zero coefficients: its stage's objective and its hold row.
struct SparseGoal {
    std::vector<int> column;
    std::vector<double> value;
    bool maximise = false;

    double at(const double* x) const {
        double f = 0;
        for (std::size_t k = 0; k < column.size(); ++k)
            f += value[k] * x[column[k]];
        return f;
    }
};

SparseGoal sparseGoal(const LinearObjective& o) {
    SparseGoal g;
    g.maximise = o.maximise;
    for (std::size_t j = 0; j < o.coef.size(); ++j)
        if (o.coef[j] != 0) {
            g.column.push_back(static_cast<int>(j));
            g.value.push_back(o.coef[j]);
        }
    return g;
}

// Keeps the later goals on the optimal face of the goal just solved: every optimal point
// meets complementary slackness with every optimal dual solution, so a column with a
// non-zero reduced cost stays at its bound and a row with a non-zero dual price stays tight.
// The goal then keeps its optimum exactly. Returns whether a column or row that may still
// move has a price too small to tell from zero: only then can the goal give way, and a
// hold row is needed.
bool keepOptimalFace(ClpSimplex& model) {
    bool unsure = false;
    auto keep = [&](double price, bool movable, auto fix) {
        if (!movable || price == 0) return;
        if (std::fabs(price) > kPriceNonZero)
            fix();
        else
            unsure = true;
    };
    const double* x = model.primalColumnSolution();
    const double* reduced = model.dualColumnSolution();
    for (int j = 0; j < model.numberColumns(); ++j) {
        const bool movable = model.getColumnStatus(j) != ClpSimplex::basic &&
                             model.columnLower()[j] < model.columnUpper()[j];
        keep(reduced[j], movable, [&] { model.setColumnBounds(j, x[j], x[j]); });
    }
    const double* activity = model.primalRowSolution();
    const double* dual = model.dualRowSolution();
    for (int i = 0; i < model.numberRows(); ++i) {
        const bool movable =
            model.getRowStatus(i) != ClpSimplex::basic && model.rowLower()[i] < model.rowUpper()[i];
        keep(dual[i], movable, [&] { model.setRowBounds(i, activity[i], activity[i]); });
    }
    return unsure;
}

// From the stage of `held`, goal number `heldGoal` (optimal at `value`), to the stage of
// `next`. A hold row carries the name of its goal, which the ranges name it by.
void nextStage(ClpSimplex& model, const SparseGoal& held, int heldGoal, double value,
               const SparseGoal& next) {
    if (keepOptimalFace(model) && !held.column.empty()) {
        const double slack = kHoldTolerance * std::max(1.0, std::fabs(value));
        model.addRow(static_cast<int>(held.column.size()), held.column.data(), held.value.data(),
                     held.maximise ? value - slack : -COIN_DBL_MAX,
                     held.maximise ? COIN_DBL_MAX : value + slack);
        std::string name = "Goal " + std::to_string(heldGoal);
        model.setRowName(model.numberRows() - 1, name);
    }
    for (int j : held.column)
        model.setObjectiveCoefficient(j, 0.0);
    for (std::size_t k = 0; k < next.column.size(); ++k)
        model.setObjectiveCoefficient(next.column[k], next.value[k]);
}

// The point of the last goal optimised, with the prices and the basis statuses of its stage
// (the columns and the constraints' rows, not the hold rows).
struct StagePoint {
    std::vector<double> x, reducedCost, rowDual;
    std::vector<unsigned char> status;

    void take(ClpSimplex& model, const Problem& p) {
        const double* px = model.primalColumnSolution();
        const double* rc = model.dualColumnSolution();
        const double* dual = model.dualRowSolution();
        x.assign(px, px + p.n);
        reducedCost.assign(rc, rc + p.n);
        rowDual.assign(dual, dual + p.m);
        // Clp keeps the columns' statuses first, then the rows' in their order.
        status.assign(model.statusArray(), model.statusArray() + p.n + p.m);
    }

    // The solution at this point, its basis statuses given by the model's (a stage after
    // this one may have ended without an optimum and left others).
    void report(Solution& s, const Problem& p, ClpSimplex& model) const {
        setValues(s, p, x, reducedCost.data(), rowDual.data());
        std::copy(status.begin(), status.end(), model.statusArray());
        setBasis(s, p, model);
    }
};

// What a stage that ended without an optimum makes of the run.
void stageFailed(Solution& s, Outcome o, int g) {
    s.outcome = o;
    if (o == Outcome::Unbounded || o == Outcome::Stopped) s.stoppedAtGoal = g + 1;
    if (o == Outcome::Infeasible && g > 0) {
        s.outcome = Outcome::SolverFailed;
        s.detail = "Goal " + std::to_string(g) + " could not be held at its optimum";
    }
    if (o == Outcome::SolverFailed)
        s.detail =
            "The simplex method stopped on numerical difficulties at goal " + std::to_string(g + 1);
}

}  // namespace

Solution solveGoals(const Problem& p, ProgressWatch& watch, const SolveOptions& options) {
    Solution s;
    const int count = static_cast<int>(p.objectives.size());
    std::vector<SparseGoal> goals;
    for (int g = 0; g < count; ++g) {
        s.goals.push_back({g + 1, p.objectives[g].maximise, 0, false});
        goals.push_back(sparseGoal(p.objectives[g]));
    }

    ClpSimplex model;
    // With no goals the model is a question of feasibility.
    loadClp(model, p, count > 0 ? p.objectives[0].coef : std::vector<double>(p.n, 0.0));
    WatchHandler handler(watch);
    StagePoint point;
    int solved = 0;
    for (int g = 0; g < std::max(count, 1); ++g) {
        // A stage may end without one iteration: the clock and the caller are asked here.
        watch.setStage(count > 0 ? "goal " + std::to_string(g + 1) : std::string());
        if (!watch.poll(s.iterations, 0)) {
            stageFailed(s, Outcome::Stopped, g);
            break;
        }
        if (g > 0) nextStage(model, goals[g - 1], g, s.goals[g - 1].value, goals[g]);
        model.setOptimizationDirection(count > 0 && goals[g].maximise ? -1 : 1);
        // The handler is copied in: the copy counts on from the iterations so far.
        handler.setIterationBase(s.iterations);
        model.passInEventHandler(&handler);
        // The point of the goal before stays feasible: the primal simplex carries on from it.
        if (g == 0)
            model.dual();
        else
            model.primal(1);
        s.iterations += model.numberIterations();
        Outcome o = clpOutcome(model.status(), watch.stopRequested());
        if (o != Outcome::Optimal) {
            stageFailed(s, o, g);
            if (o == Outcome::Unbounded) s.ray = unboundedRay(model, p);
            break;
        }
        if (count > 0) {
            s.goals[g].value = goals[g].at(model.primalColumnSolution());
            s.goals[g].solved = true;
            s.dualsOfGoal = g + 1;
        }
        solved = g + 1;
        point.take(model, p);
    }
    watch.setStage({});
    if (solved == std::max(count, 1)) s.outcome = Outcome::Optimal;
    if (solved > 0) {
        // The values of the last goal optimised are the ones reported, and every goal's
        // value at that point (later goals may move earlier ones within the tolerance).
        s.hasSolution = true;
        point.report(s, p, model);
        for (int g = 0; g < solved && g < count; ++g)
            s.goals[g].value = goals[g].at(point.x.data());
    }
    if (s.outcome == Outcome::Optimal && count > 0 && options.ranges) {
        setRanges(s, p, model, p.objectives[count - 1].coef, RangeScope::GoalStage);
        if (s.rangeScope == RangeScope::GoalStage) s.rangeGoal = count;
    }
    return s;
}

}  // namespace oredit::solve
