// What an optimal basis tells beyond the point: the basis status of every variable and
// constraint, and, when asked, how far each cost and each right-hand side may move before
// the basis changes.
#pragma once

#include <ClpSimplex.hpp>
#include <vector>

#include "solve/problem.h"
#include "solve/progress.h"
#include "solve/solve.h"

namespace oredit::solve {

// The basis status of the variables and constraints of `s` from the final basis of `model`,
// whose first p.n columns and p.m rows are those of `p` (a goal's stage adds rows after
// them). Statuses are read against the bounds of `p`, so a column or row that a stage holds
// fixed keeps the status of the bound it sits at.
void setBasis(Solution& s, const Problem& p, const ClpSimplex& model);
// The same from the statuses of the columns and rows.
void setBasis(Solution& s, const Problem& p, const std::vector<ClpSimplex::Status>& columns,
              const std::vector<ClpSimplex::Status>& rows);

// The ranges of the optimal basis of `model`, which optimises `cost` (per column, in the
// model's own sense), and whether that basis is degenerate. Without an optimal basis (a
// stopped run, a failure in the solver) `s` keeps no ranges.
void setRanges(Solution& s, const Problem& p, ClpSimplex& model, const std::vector<double>& cost,
               RangeScope scope);

// Integer models: the linear model with the integer variables fixed at the values of `s`,
// solved, its basis and ranges put into `s`.
void rangeIntegerFixed(Solution& s, const Problem& p, ProgressWatch& watch);

}  // namespace oredit::solve
