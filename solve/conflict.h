// Infeasible models: a set of constraints and variable bounds that cannot all hold while
// every smaller part of it can.
#pragma once

#include <optional>

#include "solve/problem.h"
#include "solve/progress.h"
#include "solve/solve.h"

namespace oredit::solve {

// The conflict among the rows and bounds of `p` (integer conditions left aside), found by
// linear programs: the dual simplex's certificate of infeasibility, or else an elastic
// filter (the only one without `certificateFirst`), finds a set that cannot hold; a
// deletion filter takes out every member the rest can do without. The watch reports it as
// the stage "conflict"; a stop, the time limit or the end of its own time (as long as the
// solve before it took, by `watch`, and at least `leastSeconds`) ends it with the set known
// so far, not irreducible. An integer model whose relaxation is feasible gets
// `integerConditions`; none when the rows and bounds turn out to hold together after all.
std::optional<Conflict> findConflict(const Problem& p, ProgressWatch& watch,
                                     bool certificateFirst = true,
                                     double leastSeconds = SolveOptions{}.conflictSeconds);

}  // namespace oredit::solve
