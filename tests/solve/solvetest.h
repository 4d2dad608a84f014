// Small models for the solver tests, written into a record the way the editors hold them.
#pragma once

#include <string>
#include <vector>

#include "host/record.h"
#include "solve/report.h"
#include "solve/solve.h"
#include "tests/support/programpath.h"

namespace oredit::test {

constexpr float kNone = 1e30f;  // the store's "no bound"

struct RowSpec {
    std::vector<float> coef;  // one per variable
    int relation;             // 1 <=, -1 >=, 2 =
    float rhs;
};

// A sized record of `kind` with n variables X1..Xn and the given rows; objective and goals
// are set by the caller.
HostRecord recordWith(EditorKind kind, int n, const std::vector<RowSpec>& rows, int goals = 1);

// Sets goal g (1-based) of a goal record: coefficients and sense (1 maximise, -1 minimise).
void setGoal(HostRecord& rec, int g, const std::vector<float>& coef, int sense);
// Sets the linear objective of an orvane or muskal record.
void setObjective(HostRecord& rec, const std::vector<float>& coef, int sense);

// max 3 X1 + 5 X2: X1 <= 4, 2 X2 <= 12, 3 X1 + 2 X2 <= 18 (problem MIX); optimum (2, 6), 36,
// with the dual prices 0, 1.5, 1 of the three rows.
HostRecord productMix();

// 40 binary variables in three knapsack rows of scattered weights, maximised. With
// `tight` Cbc branches over a few nodes; without, its cut generators run several rounds
// at the root.
HostRecord multiKnapsack(bool tight);

// The model of an MPS file read by orvane's MPS reader into a record that holds it.
HostRecord readMpsModel(const std::string& file);

// The value of the variable named `name`, failing the test when there is none.
double valueOf(const solve::Solution& s, const std::string& name);

}  // namespace oredit::test
