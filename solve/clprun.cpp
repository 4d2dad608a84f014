/*
 * Carries a Problem into Clp and brings the result back. The loaders fill a model with bounds,
 * matrix and objective; while it runs, WatchHandler reports the iterations to the ProgressWatch
 * and can end the run. Afterwards clpOutcome turns the status into an Outcome, and setValues and
 * objectiveAt work out the figures from the point and the Problem, not from the model.
 */
#include "solve/clprun.h"

#include <CoinMessageHandler.hpp>
#include <CoinPackedMatrix.hpp>

namespace oredit::solve {

double clpBound(double v) {
    // Only the two infinities are exchanged; a finite bound passes unchanged.
    return v == kInfinity ? COIN_DBL_MAX : v == -kInfinity ? -COIN_DBL_MAX : v;
}

void loadClp(ClpSimplex& model, const Problem& p, const std::vector<double>& obj) {
    model.setLogLevel(0);
    model.messageHandler()->setLogLevel(0);
    std::vector<double> cl(p.n), cu(p.n), rl(p.m), ru(p.m);
    for (int j = 0; j < p.n; ++j) {
        cl[j] = clpBound(p.colLower[j]);
        cu[j] = clpBound(p.colUpper[j]);
    }
    for (int i = 0; i < p.m; ++i) {
        rl[i] = clpBound(p.rowLower(i));
        ru[i] = clpBound(p.rowUpper(i));
    }
    // The matrix is stored by column, and with no lengths given they follow from colStart, which
    // therefore needs p.n + 1 entries.
    CoinPackedMatrix matrix(true, p.m, p.n, static_cast<CoinBigIndex>(p.value.size()),
                            p.value.data(), p.rowIndex.data(), p.colStart.data(), nullptr);
    model.loadProblem(matrix, cl.data(), cu.data(), obj.data(), rl.data(), ru.data());
}

void loadFirstObjective(ClpSimplex& model, const Problem& p) {
    const LinearObjective& o = p.objectives.front();
    loadClp(model, p, o.coef);
    // Clp takes -1 for maximising, so the coefficients are loaded with their own signs.
    model.setOptimizationDirection(o.maximise ? -1 : 1);
}

int WatchHandler::event(Event whichEvent) {
    if (whichEvent != endOfIteration && whichEvent != endOfFactorization) return -1;
    // Clp goes on at -1 and stops at 0. Its count covers this run only: with a base of 120,
    // iteration 30 is reported as 150.
    return watch_.poll(iterationBase_ + model_->numberIterations(), 0) ? -1 : 0;
}

Outcome clpOutcome(int status, bool stopped) {
    // Tested first, so a run the watch ended is Stopped whatever status Clp left.
    if (stopped) return Outcome::Stopped;
    switch (status) {
        case 0:
            return Outcome::Optimal;
        case 1:
            return Outcome::Infeasible;
        case 2:
            return Outcome::Unbounded;
        case 3:
        case 5:
            return Outcome::Stopped;
        default:
            return Outcome::SolverFailed;
    }
}

void setValues(Solution& s, const Problem& p, const std::vector<double>& x,
               const double* reducedCost, const double* rowDual) {
    s.variables.clear();
    s.constraints.clear();
    for (int j = 0; j < p.n; ++j) {
        VariableValue v;
        v.name = p.names[j];
        v.value = x[j];
        v.integer = p.integer[j] != 0;
        if (reducedCost) v.reducedCost = reducedCost[j];
        s.variables.push_back(v);
    }
    std::vector<double> act = p.activities(x);
    for (int i = 0; i < p.m; ++i) {
        ConstraintValue c;
        c.number = i + 1;
        c.name = p.rowNames[i];
        c.activity = act[i];
        c.relation = p.relation[i];
        c.rhs = p.rhs[i];
        // Slack is the room left: never negative for a satisfied row.
        c.slack = p.relation[i] == Relation::Greater ? act[i] - p.rhs[i] : p.rhs[i] - act[i];
        if (rowDual) c.dual = rowDual[i];
        s.constraints.push_back(c);
    }
}

double objectiveAt(const Problem& p, const LinearObjective& o, const std::vector<double>& x) {
    double f = 0;
    for (int j = 0; j < p.n; ++j)
        f += o.coef[j] * x[j];
    // Each ordered pair counts: entries of 1 at (0,1) and (1,0) with x = (2, 3) add 6 + 6 = 12.
    if (!p.quad.empty())
        for (int i = 0; i < p.n; ++i)
            for (int j = 0; j < p.n; ++j)
                f += p.quad[static_cast<std::size_t>(i) * p.n + j] * x[i] * x[j];
    return f;
}

}  // namespace oredit::solve
