/*
 * Turns a host record into the column-ordered Problem the solvers work on. buildProblem drives it:
 * it checks the sizes and arrays, resets the target, then fills in variables, rows and objectives
 * in turn, and stops with a message at the first thing it refuses. The record counts variables,
 * constraints and goals from 1 and the Problem from 0, so the copies shift each index by one.
 */
#include "solve/problem.h"

#include <cmath>

#include "host/objective.h"
#include "host/rownodes.h"
#include "host/storecodes.h"
#include "host/text.h"

namespace oredit::solve {

namespace {

// Users write 1E+20, 1E+25 or 1E+30 for no bound.
constexpr double kNoBoundSize = 1e20;

bool inRange(int i, int n) {
    return i >= 1 && i <= n;
}

// Every array the model is read from holds the places it is read at.
bool arraysHold(const HostRecord& rec, std::string& error) {
    const ModelStore& s = rec.store;
    int n = rec.numVars, m = rec.numCons;
    bool ok = s.varLower.size() >= n && s.varUpper.size() >= n && s.conRhs.size() >= m &&
              s.conType.size() >= m && s.rowHead.size() >= m &&
              static_cast<int>(s.varName.raw().size()) >= n && objectiveArraysHold(rec);
    // A variant without variable kinds may leave that array short and still pass.
    if (rec.variant().hasVarKinds) ok = ok && s.varKind.size() >= n;
    if (!ok) error = "The arrays of the record are smaller than its model";
    return ok;
}

}  // namespace

double lowerBound(float v) {
    const double d = asWritten(v);
    return d <= -kNoBoundSize ? -kInfinity : d;
}

double upperBound(float v) {
    const double d = asWritten(v);
    return d >= kNoBoundSize ? kInfinity : d;
}

// With 3 variables, constraint 2 looks at name 5. A place outside the table, or a name that is
// empty once its trailing spaces are cut, gives "R2" instead.
std::string constraintName(const HostRecord& rec, int i) {
    const ModelStore& s = rec.store;
    const int at = rec.numVars + i;
    if (at >= 1 && at <= s.varName.size()) {
        std::string name = s.varName(at);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (!name.empty()) return name;
    }
    return "R" + std::to_string(i);
}

// Binary variables count too: takeVariables sets the same flag for both kinds.
bool Problem::hasIntegers() const {
    for (char c : integer)
        if (c) return true;
    return false;
}

// Adds each column's share to the rows it touches: a coefficient 2 in row 1 with x[j] = 3 adds 6
// to a[1]. `x` needs at least n values.
std::vector<double> Problem::activities(const std::vector<double>& x) const {
    std::vector<double> a(static_cast<std::size_t>(m), 0.0);
    for (int j = 0; j < n; ++j)
        for (int k = colStart[j]; k < colStart[j + 1]; ++k)
            a[rowIndex[k]] += value[k] * x[j];
    return a;
}

namespace {

void takeVariables(const HostRecord& rec, Problem& p) {
    const ModelStore& s = rec.store;
    const int n = rec.numVars;
    p.names.resize(n);
    p.colLower.resize(n);
    p.colUpper.resize(n);
    p.integer.assign(n, 0);
    for (int j = 1; j <= n; ++j) {
        p.names[j - 1] = s.varName(j);
        p.colLower[j - 1] = lowerBound(s.varLower(j));
        p.colUpper[j - 1] = upperBound(s.varUpper(j));
        const VarKind kind = effectiveKindOf(rec, j);
        if (kind == VarKind::Integer || kind == VarKind::Binary) p.integer[j - 1] = 1;
        // The stored bounds of a binary variable are overridden: whatever the record holds, the
        // solver gets 0 to 1.
        if (kind == VarKind::Binary) {
            p.colLower[j - 1] = 0;
            p.colUpper[j - 1] = 1;
        }
    }
}

// The rows and their coefficients, column by column; each node list is walked once,
// guarded against links out of range, cycles and columns outside the model.
bool takeRows(const HostRecord& rec, Problem& p, std::string& error) {
    const ModelStore& s = rec.store;
    const int n = rec.numVars, m = rec.numCons;
    p.relation.resize(m);
    p.rhs.resize(m);
    // Gathered row by row first, since a column's place in the final layout is known only once
    // every row has been counted.
    std::vector<int> rowOf, colOf;
    std::vector<double> valOf;
    for (int i = 1; i <= m; ++i) {
        const Relation relation = relationOf(s, i);
        if (relation != Relation::Less && relation != Relation::Greater &&
            relation != Relation::Equal) {
            error = "Constraint " + std::to_string(i) + " has the relation code " +
                    std::to_string(s.conType(i)) + ", not 1 (<=), -1 (>=) or 2 (=)";
            return false;
        }
        p.relation[i - 1] = relation;
        p.rhs[i - 1] = asWritten(s.conRhs(i));
        CheckedRowNodes walk(s, i);
        bool columnsHold = true;
        for (int k : walk) {
            if (!inRange(s.nodeCol(k), n)) {
                columnsHold = false;
                break;
            }
            // Zeros are dropped only after the column test, so a node with a bad column refuses
            // the record even when its coefficient is 0.
            if (s.nodeValue(k) == 0.0f) continue;
            rowOf.push_back(i - 1);
            colOf.push_back(s.nodeCol(k) - 1);
            valOf.push_back(asWritten(s.nodeValue(k)));
        }
        if (walk.damaged() || !columnsHold) {
            error = "The coefficient list of constraint " + std::to_string(i) + " is damaged";
            return false;
        }
    }
    // Counting sort by column. Each count goes one place late, so that the running sum turns it
    // into a start: entries in columns 0, 2, 0 of three give 0 2 0 1, then 0 2 2 3, with column 1
    // empty.
    p.colStart.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int c : colOf)
        ++p.colStart[static_cast<std::size_t>(c) + 1];
    for (int j = 0; j < n; ++j)
        p.colStart[j + 1] += p.colStart[j];
    p.rowIndex.resize(rowOf.size());
    p.value.resize(rowOf.size());
    std::vector<int> fill(p.colStart.begin(), p.colStart.end() - 1);
    // Rows were walked in ascending order, so each column's rows ascend too.
    for (std::size_t e = 0; e < rowOf.size(); ++e) {
        int at = fill[colOf[e]]++;
        p.rowIndex[at] = rowOf[e];
        p.value[at] = valOf[e];
    }
    p.rowNames.resize(m);
    for (int i = 1; i <= m; ++i)
        p.rowNames[i - 1] = constraintName(rec, i);
    return true;
}

void takeObjective(const HostRecord& rec, Problem& p) {
    const int n = rec.numVars;
    p.objectiveKind = rec.variant().objective;
    for (int g = 1; g <= objectiveRowCount(rec); ++g) {
        LinearObjective o;
        // Any sense other than 1 is taken as minimising.
        o.maximise = objectiveSense(rec, g) == 1;
        o.coef.resize(n);
        for (int j = 1; j <= n; ++j)
            o.coef[j - 1] = asWritten(objectiveCoef(rec, g, j));
        p.objectives.push_back(std::move(o));
    }
    const int q = quadraticOrder(rec);
    if (q > 0) {
        p.quad.assign(static_cast<std::size_t>(q) * q, 0.0);
        for (int i = 1; i <= q; ++i)
            for (int j = 1; j <= q; ++j)
                p.quad[static_cast<std::size_t>(i - 1) * q + (j - 1)] =
                    asWritten(rec.store.quadCoef(i, j));
    }
}

}  // namespace

bool buildProblem(const HostRecord& rec, Problem& p, std::string& error) {
    // Has to come before any resize: a negative int converted to a size would ask for an enormous
    // vector.
    if (rec.numVars < 0 || rec.numCons < 0 || objectiveRowCount(rec) < 0) {
        error = "The record's model sizes are negative";
        return false;
    }
    if (!arraysHold(rec, error)) return false;
    // The refusals above leave `p` as it was; one in takeRows leaves it part filled, so `p` is for
    // use only when the result is true. The reset also matters to takeObjective, which appends its
    // objectives.
    p = Problem{};
    p.n = rec.numVars;
    p.m = rec.numCons;
    takeVariables(rec, p);
    if (!takeRows(rec, p, error)) return false;
    takeObjective(rec, p);
    return true;
}

}  // namespace oredit::solve
