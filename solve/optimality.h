// The optimality conditions of a convex quadratic model, checked at a point whatever found
// it, and a point made exact on the active set that its solver found.
#pragma once

#include <ClpSimplex.hpp>
#include <vector>

#include "solve/problem.h"

namespace oredit::solve {

// Minimise c'x + x'Hx / 2 over the constraints of `p`: the model's objective turned to a
// minimum, H = sign (Q + Q') dense.
struct QpModel {
    const Problem* p = nullptr;
    std::vector<double> c;
    std::vector<double> h;
    double hAt(int i, int j) const { return h[static_cast<std::size_t>(i) * p->n + j]; }
};
QpModel qpModel(const Problem& p, double sign);

// A point, the row duals (the change of the objective per unit of a row's activity) and
// the statuses its solver gave the columns and rows.
struct QpPoint {
    std::vector<double> x, rowDual;
    std::vector<ClpSimplex::Status> columns, rows;
};

// c + Hx - A'y: the change of the objective per unit of each column, the rows held.
std::vector<double> reducedCosts(const QpModel& q, const std::vector<double>& x,
                                 const std::vector<double>& rowDual);

// The largest violation at `pt` of the conditions that make it the minimum: the bounds and
// rows hold, and each reduced cost and row dual is 0 off its limits and points into the
// feasible side at them. Bound violations are relative to the bound, prices to the largest
// term of the gradient, so that 1e-9 is exact and 1 is far off.
double optimalityViolation(const QpModel& q, const QpPoint& pt);

// Replaces the point by the exact solution of the equations of the active set its statuses
// give (the columns and rows its solver holds at a limit stay there, the others are free,
// their prices 0 on the rows): the gradient of the free columns is met by the active
// rows' duals. False, with `pt` unchanged, when those equations have no single solution
// or are too many to solve here.
bool polishOnActiveSet(const QpModel& q, QpPoint& pt);

}  // namespace oredit::solve
