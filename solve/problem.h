// The model held in a record, widened to double and laid out by columns for the solvers.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "host/modelcodes.h"
#include "host/record.h"
#include "host/variant.h"

namespace oredit::solve {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One linear objective (a goal model has several).
struct LinearObjective {
    std::vector<double> coef;  // per variable
    bool maximise = false;
};

struct Problem {
    int n = 0, m = 0;
    std::vector<std::string> names;          // per variable
    std::vector<std::string> rowNames;       // per row: the model's own, else "R" + number
    std::vector<double> colLower, colUpper;  // -inf / +inf for no bound
    std::vector<char> integer;               // integer or binary
    std::vector<Relation> relation;          // per row
    std::vector<double> rhs;
    // The constraint matrix by columns: entries colStart[j] .. colStart[j + 1] - 1.
    std::vector<int> colStart, rowIndex;
    std::vector<double> value;

    std::vector<LinearObjective> objectives;  // one, or one per goal
    ObjectiveKind objectiveKind = ObjectiveKind::Linear;
    // Quadratic models: the full n x n matrix of the ordered pairs, row-major; empty otherwise.
    std::vector<double> quad;

    bool hasIntegers() const;
    double rowLower(int i) const { return relation[i] == Relation::Less ? -kInfinity : rhs[i]; }
    double rowUpper(int i) const { return relation[i] == Relation::Greater ? kInfinity : rhs[i]; }
    // Row activities of `x`.
    std::vector<double> activities(const std::vector<double>& x) const;
};

// Reads the model of `rec`. Returns false with `error` set when the record holds something
// no solver can take (a relation code outside 1, -1, 2; a broken coefficient list).
bool buildProblem(const HostRecord& rec, Problem& p, std::string& error);

// The name constraint i (1-based) is shown by: the name the model holds for it in the name
// table (at numVars + i, where an MPS read keeps row names), else "R" + i.
std::string constraintName(const HostRecord& rec, int i);

// A bound as the solver takes it, the stored single as written: a lower bound at or below
// -1E+20 and an upper bound at or above 1E+20 are none.
double lowerBound(float v);
double upperBound(float v);

}  // namespace oredit::solve
