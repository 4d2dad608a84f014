// The solving side of the hosts: the model held in a record in, a solution out.
#pragma once
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/modelcodes.h"
#include "host/record.h"
#include "host/variant.h"

namespace oredit::solve {

enum class Outcome {
    Optimal,
    Infeasible,
    Unbounded,
    Stopped,
    NotConvex,
    NotSolved,  // the model holds a value the solvers cannot take (`detail` says which)
    NoModel,
    SolverFailed
};
// Text as the report shows it: "Optimal", "Infeasible", "Unbounded", "Stopped" (the report
// adds whether a solution was found), "Not convex", "Not solved", "No model", "Solver failed".
const char* outcomeText(Outcome o);

// How a variable or a constraint's row stands at the end of a run, as the solver's basis
// has it. A row is at its lower limit when it is a binding >=, at its upper limit when it
// is a binding <=; `Fixed` is a fixed variable or an equality at its value; `Superbasic`
// (quadratic models) is between its limits but not basic. `None`: the solver gives none.
enum class BasisStatus { None, Basic, AtLower, AtUpper, Free, Fixed, Superbasic };
// "B", "NL", "NU", "NF", "NS", "SB"; nullptr for None.
const char* basisText(BasisStatus b);

// A limit of a range: no value is no limit. `variable` names what enters or leaves the
// basis at the limit (a slack by its constraint's name), where the solver tells it.
struct RangeLimit {
    std::optional<double> value;
    std::optional<std::string> variable;
};

struct VariableValue {
    std::string name;
    double value = 0;
    double reducedCost = 0;
    bool integer = false;
    BasisStatus basis = BasisStatus::None;
    // Ranged solutions only: the cost of the stage reported and the costs over which the
    // reported solution stays optimal.
    double cost = 0;
    RangeLimit costLower, costUpper;
};
struct ConstraintValue {
    int number = 0;    // 1-based, in the store's order
    std::string name;  // the model's own row name, else "R" + number
    double activity = 0;
    Relation relation = Relation::Less;
    double rhs = 0;
    double slack = 0;
    double dual = 0;
    BasisStatus basis = BasisStatus::None;
    // Ranged solutions only: the right-hand sides over which the dual price holds.
    RangeLimit rhsLower, rhsUpper;
};
struct GoalValue {
    int goal = 0;
    bool maximise = false;
    double value = 0;
    bool solved = false;
};

// Which model the ranges of a solution belong to.
enum class RangeScope {
    None,          // no ranges (not optimal, or not asked of this kind of model)
    Linear,        // the model itself
    IntegerFixed,  // the linear model with the integer variables fixed at their values
    GoalStage,     // the stage of goal `rangeGoal`
    Quadratic,     // none: "Ranges are not given for quadratic models."
};

// A member of an infeasible set that is a variable's bound.
struct ConflictBound {
    int variable = 0;  // 1-based
    bool upper = false;
    double value = 0;
};
// Constraints and bounds that cannot all hold together.
struct Conflict {
    std::vector<int> constraints;  // 1-based constraint numbers
    std::vector<ConflictBound> bounds;
    bool irreducible = true;  // false: stopped before the set was reduced to the smallest
    // Integer models whose relaxation is feasible: no set among the constraints alone.
    bool integerConditions = false;
};

// A direction along which the objective improves without end: (variable, entry).
struct RayEntry {
    std::string name;
    double value = 0;
};

struct Solution {
    Outcome outcome = Outcome::NoModel;
    bool hasSolution = false;  // values below are meaningful
    std::string problemName;
    ObjectiveKind objectiveKind = ObjectiveKind::Linear;
    bool maximise = false;         // the objective's sense (goal models: see `goals`)
    double objective = 0;          // linear, integer and quadratic models
    std::vector<GoalValue> goals;  // goal models: one per goal, in priority order
    int stoppedAtGoal = 0;         // goal models: the goal without an optimum, or the goal
                                   // a stopped run was at (0: none)
    int dualsOfGoal = 0;           // goal models: the goal whose stage gave the reduced
                                   // costs and dual prices (0: none)
    bool integerModel = false;
    std::optional<double> relaxation;  // integer models: the linear relaxation's optimum
    double bestBound = 0, gap = 0;     // integer models: bound and relative gap (0 when optimal)
    long iterations = 0, nodes = 0;
    double seconds = 0;
    std::string detail;  // the solver's own failure, in plain words
    std::vector<VariableValue> variables;
    std::vector<ConstraintValue> constraints;

    // Not convex: a direction of negative curvature of the objective in its sense,
    // largest entries first.
    std::vector<RayEntry> curvature;
    // Ranging: which model, at which goal, and whether the basis is degenerate (other
    // ranges hold for other optimal bases).
    RangeScope rangeScope = RangeScope::None;
    int rangeGoal = 0;
    bool degenerate = false;
    std::optional<Conflict> conflict;          // infeasible models
    std::optional<std::vector<RayEntry>> ray;  // unbounded models, largest entries first

    bool goalModel() const { return objectiveKind == ObjectiveKind::Goals; }
};

struct Progress {
    double seconds = 0;
    long iterations = 0;
    long nodes = 0;
    std::optional<double> bestObjective;  // integer models: the best solution found so far
    std::optional<double> gap;            // and its relative gap to the bound
    std::string stage;                    // what the run is at ("goal 3", "conflict"), or empty
};
struct SolveOptions {
    double timeLimit = 0;  // seconds, 0: none
    // Called at least twice a second while a run lasts; return false to stop the run.
    std::function<bool(const Progress&)> progress;
    // Seconds between two calls of `progress` (the first comes at once); tests use 0 to
    // see every iteration and node.
    double reportEvery = 0.25;
    // A count that signal handlers raise (a request to end, a hang-up): when it has moved,
    // `progress` is called at the next event of the run, whatever `reportEvery` says.
    const volatile std::sig_atomic_t* signals = nullptr;
    // Range an optimum (costs and right-hand sides); a run that is not asked for ranges
    // spends no time on them.
    bool ranges = false;
    // The search for an infeasible model's conflict, which nobody asked for, may take as long
    // as the solve before it and at least this many seconds; then it gives the set it knows,
    // not reduced.
    double conflictSeconds = 3;
};

Solution solveRecord(const HostRecord& rec, const SolveOptions& options = {});

// "<=", ">=" or "=", as the reports write a relation.
const char* relationText(Relation r);
// Constraint `number` (1-based) by the name the solution's list gives it; "R" and the
// number beyond the list.
std::string constraintName(const Solution& s, int number);

// The report of a solution: solve/report.h.

}  // namespace oredit::solve
