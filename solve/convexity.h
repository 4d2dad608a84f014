// The convexity test of a quadratic objective, and what to tell when it fails.
#pragma once

#include <string>
#include <vector>

#include "solve/solve.h"

namespace oredit::solve {

// True when the symmetric part of the n x n matrix `q` (row-major, ordered pairs) is
// positive semidefinite (`maximise`: negative semidefinite) within a tolerance relative to
// its largest entry. Only the variables that appear in `q` take part.
bool isConvexObjective(const std::vector<double>& q, int n, bool maximise);

// For an objective that is not convex: a direction along which it curves the wrong way
// (downward when minimised, upward when maximised), near the direction of the strongest
// such curvature, scaled so that its largest entry is 1; its entries of some size, largest
// first, at most 10, named by `names` (one per variable). Empty for a convex objective.
std::vector<RayEntry> negativeCurvature(const std::vector<double>& q,
                                        const std::vector<std::string>& names, bool maximise);

}  // namespace oredit::solve
