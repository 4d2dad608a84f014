// Values the solvers cannot take: a number beyond the size Clp and Cbc handle reliably, or
// one that is no number at all, is refused before any solver sees the model.
#pragma once

#include <optional>
#include <string>

#include "solve/problem.h"

namespace oredit::solve {

// The largest size of each kind of value a model may hold: below the size at which a value
// alone makes Clp or Cbc give a wrong status or end the process, on small models whose other
// values are moderate (checked against exact arithmetic). Costs failed from 2E+14 and end the
// process from 1E+25; bounds failed from 1E+11 (the dual simplex method's artificial bounds),
// right-hand sides, which bound a row as a bound does a column, from 2E+10; quadratic
// coefficients from 2E+09. A constraint coefficient has no such edge: wrong answers grow
// slowly with its distance from the other values (about 1 model in 100 of 3 x 3 models with
// one coefficient of 1E+07 to 1E+10, as for Clp's own command line), while real models hold
// big-M coefficients of a million and more that the solvers take well; 1E+09 refuses only
// sizes no such model needs. A bound at or beyond 1E+20 is no bound.
inline constexpr double kCostLimit = 1e13;        // objective and goal coefficients
inline constexpr double kCoefficientLimit = 1e9;  // constraint coefficients
inline constexpr double kRhsLimit = 1e10;         // right-hand sides
inline constexpr double kBoundLimit = 1e10;       // bounds that are bounds
inline constexpr double kQuadraticLimit = 1e8;    // quadratic objective coefficients

// The first value of `p` that is no number or beyond its limit, in words, for the status
// "Not solved: ..." ("the objective coefficient of X1, 1E+26, is beyond 1E+13."); nullopt
// when the solvers can take every value.
std::optional<std::string> valueBeyondLimits(const Problem& p);

}  // namespace oredit::solve
