// Values the solvers cannot take: a number beyond the size Clp and Cbc handle reliably, or
// one that is no number at all, is refused before any solver sees the model.
#pragma once

#include <optional>
#include <string>

#include "solve/problem.h"

namespace oredit::solve {

// The largest size of each kind of value a model may hold. Each lies at least ten times
// below the smallest size seen to give a wrong status or end the process, on small models
// whose other values are moderate (solved by Clp and Cbc as the runs here call them, and
// checked against exact arithmetic): costs failed from 2E+14, constraint coefficients from
// 1E+07 (optima off by several per cent from 5E+06), right-hand sides from 2E+10, bounds from
// 1E+11 and quadratic coefficients from 2E+09. A bound at or beyond 1E+20 is no bound.
inline constexpr double kCostLimit = 1e13;        // objective and goal coefficients
inline constexpr double kCoefficientLimit = 1e6;  // constraint coefficients
inline constexpr double kRhsLimit = 1e9;          // right-hand sides
inline constexpr double kBoundLimit = 1e10;       // bounds that are bounds
inline constexpr double kQuadraticLimit = 1e8;    // quadratic objective coefficients

// The first value of `p` that is no number or beyond its limit, in words, for the status
// "Not solved: ..." ("the objective coefficient of X1, 1E+26, is beyond 1E+13."); nullopt
// when the solvers can take every value.
std::optional<std::string> valueBeyondLimits(const Problem& p);

}  // namespace oredit::solve
