// The convexity test of a quadratic objective.
#pragma once

#include <vector>

namespace oredit::solve {

// True when the symmetric part of the n x n matrix `q` (row-major, ordered pairs) is
// positive semidefinite (`maximise`: negative semidefinite) within a tolerance relative to
// its largest entry. Only the variables that appear in `q` take part.
bool isConvexObjective(const std::vector<double>& q, int n, bool maximise);

}  // namespace oredit::solve
