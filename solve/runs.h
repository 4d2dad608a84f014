// One run per kind of model; solveRecord picks the run and adds what every report has.
#pragma once

#include "solve/problem.h"
#include "solve/progress.h"
#include "solve/solve.h"

namespace oredit::solve {

Solution solveLinear(const Problem& p, ProgressWatch& watch, const SolveOptions& options);
Solution solveInteger(const Problem& p, ProgressWatch& watch, const SolveOptions& options);
Solution solveGoals(const Problem& p, ProgressWatch& watch, const SolveOptions& options);
Solution solveQuadratic(const Problem& p, ProgressWatch& watch, const SolveOptions& options);

}  // namespace oredit::solve
