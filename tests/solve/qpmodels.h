// Quadratic models for the solver tests: random convex ones in a muskal record, feasible
// and bounded by construction, a badly scaled one, and the optimality conditions of a
// solution checked against the record alone.
#pragma once

#include "host/record.h"
#include "solve/solve.h"

namespace oredit::test {

struct RandomQpShape {
    int n = 10, m = 5;
    int rank = 5;              // of the quadratic part B'B (plus a small diagonal)
    double linearShare = 0.2;  // the part of the variables outside the quadratic part
    unsigned seed = 1;
    bool maximise = false;  // the objective turned round: a concave maximum
};

// Feasible at a point of the box (every row holds there, with room where it is an
// inequality); every variable outside the quadratic part has both bounds, so that the
// model has an optimum. Values have at most 3 digits, as typed.
HostRecord randomConvexQp(const RandomQpShape& shape);

// A concave maximum over 3 variables whose second variable has coefficients of 1E-4 and
// an upper bound of 316228 (its cost, its row coefficients and its quadratic terms those
// of a variable scaled by 1/3162.28). `scale` > 1 measures that variable in units
// `scale` times smaller: the same model, its optimum at `scale` times the second value.
// Clp's quadratic primal method spends most of a minute on it, in one step.
HostRecord badlyScaledQp(double scale = 1);

// Expects `s` to be an optimum of the quadratic model of `rec` by the model alone: within
// the bounds and rows, each reduced cost the gradient less the rows' duals, 0 off the
// bounds and of the right sign at them, each row's dual 0 where it has room and of the
// right sign where it binds, and each basis status as the value stands. `tolerance` is
// relative to the largest term of the gradient.
void expectQuadraticOptimum(const HostRecord& rec, const solve::Solution& s,
                            double tolerance = 1e-6);

}  // namespace oredit::test
