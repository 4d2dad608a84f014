// What the linear, goal and quadratic runs share: a Problem loaded into Clp, an event
// handler that feeds the ProgressWatch, and the values of a finished run put into a
// Solution.
#pragma once

#include <ClpEventHandler.hpp>
#include <ClpSimplex.hpp>
#include <vector>

#include "solve/problem.h"
#include "solve/progress.h"
#include "solve/solve.h"

namespace oredit::solve {

// A quiet Clp model of `p` with the objective `obj` (not yet the direction).
// A bound or a row limit as Clp takes it: no limit is COIN_DBL_MAX in size.
double clpBound(double v);
void loadClp(ClpSimplex& model, const Problem& p, const std::vector<double>& obj);
// The same with the first objective of `p`, in its sense.
void loadFirstObjective(ClpSimplex& model, const Problem& p);

// Feeds the watch from every iteration and stops Clp (status 5) when the watch says so.
// `iterationBase` counts the iterations of earlier runs of the same solve (goal models
// solve one problem after another).
class WatchHandler : public ClpEventHandler {
  public:
    explicit WatchHandler(ProgressWatch& watch, long iterationBase = 0)
        : watch_(watch), iterationBase_(iterationBase) {}
    int event(Event whichEvent) override;
    ClpEventHandler* clone() const override { return new WatchHandler(*this); }
    void setIterationBase(long base) { iterationBase_ = base; }

  private:
    ProgressWatch& watch_;
    long iterationBase_;
};

// Outcome of a Clp status; `stopped` when the watch ended the run.
Outcome clpOutcome(int status, bool stopped);

// Fills the variable and constraint values of `s` from a point and, when given, the
// reduced costs and row duals (already in the model's own sense).
void setValues(Solution& s, const Problem& p, const std::vector<double>& x,
               const double* reducedCost, const double* rowDual);

// x'Qx of the ordered pairs plus c'x.
double objectiveAt(const Problem& p, const LinearObjective& o, const std::vector<double>& x);

}  // namespace oredit::solve
