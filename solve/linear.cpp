// Linear models: Clp's dual simplex after presolve, the optimum in the model's own sense.
#include <vector>

#include "solve/clprun.h"
#include "solve/ranging.h"
#include "solve/ray.h"
#include "solve/runs.h"

namespace oredit::solve {

Solution solveLinear(const Problem& p, ProgressWatch& watch, const SolveOptions& options) {
    Solution s;
    const LinearObjective& o = p.objectives.front();
    ClpSimplex model;
    loadFirstObjective(model, p);
    WatchHandler handler(watch);
    model.passInEventHandler(&handler);
    model.initialSolve();
    s.iterations = model.numberIterations();
    s.outcome = clpOutcome(model.status(), watch.stopRequested());
    if (s.outcome == Outcome::SolverFailed)
        s.detail = "The simplex method stopped on numerical difficulties";
    if (s.outcome == Outcome::Unbounded) s.ray = unboundedRay(model, p);
    if (s.outcome != Outcome::Optimal) return s;
    // Clp's duals and reduced costs are already the change of the objective in its own
    // direction per unit of right-hand side or variable.
    std::vector<double> x(model.primalColumnSolution(), model.primalColumnSolution() + p.n);
    s.hasSolution = true;
    s.objective = model.objectiveValue();
    setValues(s, p, x, model.dualColumnSolution(), model.dualRowSolution());
    setBasis(s, p, model);
    if (options.ranges) setRanges(s, p, model, o.coef, RangeScope::Linear);
    return s;
}

}  // namespace oredit::solve
