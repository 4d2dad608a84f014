// Unbounded models: a direction along which the objective improves without end.
#pragma once

#include <ClpSimplex.hpp>
#include <optional>
#include <vector>

#include "solve/problem.h"
#include "solve/progress.h"
#include "solve/solve.h"

namespace oredit::solve {

// The ray of an unbounded run on `model`, whose first p.n columns are the variables of `p`:
// Clp's ray, from a primal solve when the run gave none it can vouch for, else a direction
// of the rows' recession cone that an LP finds. Every ray given is checked against the
// model's rows, bounds and objective; none when no check passes.
std::optional<std::vector<RayEntry>> unboundedRay(ClpSimplex& model, const Problem& p);

// The linear relaxation of `p` (the first objective) solved for its ray.
std::optional<std::vector<RayEntry>> relaxationRay(const Problem& p, ProgressWatch& watch);

// The direction `d` (per variable of `p`) as reported: scaled so that its largest entry is
// 1 in size, largest entries first, at most 10, entries too small to matter left out.
std::vector<RayEntry> rayEntries(const Problem& p, const std::vector<double>& d);

}  // namespace oredit::solve
