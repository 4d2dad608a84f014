// The optimum of a convex quadratic model, feasible and bounded, by Clp's methods for a
// quadratic objective, each point checked against the optimality conditions: the first
// method whose point meets them gives the answer. The methods run without their scaling
// first (scaled, the quadratic primal method stops at points far from the optimum on
// models of a hundred variables and more), the barrier method first of all (the primal
// method alone can take most of a minute on a badly scaled 3 x 3 model).
#pragma once

#include <string>
#include <vector>

#include "solve/isolated.h"
#include "solve/optimality.h"

namespace oredit::solve {

struct QpAnswer {
    bool found = false;    // `point` meets the optimality conditions
    long iterations = 0;   // of every method tried
    double violation = 0;  // the point's (the smallest of those tried when none meets them)
    int lastStatus = 0;    // Clp's status of the last method tried
    QpPoint point;

    std::vector<char> encode() const;
    // False when `bytes` are not the answer for n columns and m rows.
    bool decode(const std::vector<char>& bytes, int n, int m);
};

// Stops early, without a point, when `channel` says so.
QpAnswer findQpOptimum(const QpModel& q, ChildChannel& channel);

}  // namespace oredit::solve
