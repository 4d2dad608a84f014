// The solving side of the hosts: the model held in a record in, a solution out.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/modelcodes.h"
#include "host/record.h"

namespace oredit::solve {

enum class Outcome { Optimal, Infeasible, Unbounded, Stopped, NotConvex, NoModel, SolverFailed };
// Text as the report shows it: "Optimal", "Infeasible", "Unbounded", "Stopped" (the report
// adds whether a solution was found), "Not convex", "No model", "Solver failed".
const char* outcomeText(Outcome o);

struct VariableValue {
    std::string name;
    double value = 0;
    double reducedCost = 0;
    bool integer = false;
};
struct ConstraintValue {
    int number = 0;
    double activity = 0;
    Relation relation = Relation::Less;
    double rhs = 0;
    double slack = 0;
    double dual = 0;
};
struct GoalValue {
    int goal = 0;
    bool maximise = false;
    double value = 0;
    bool solved = false;
};

struct Solution {
    Outcome outcome = Outcome::NoModel;
    bool hasSolution = false;  // values below are meaningful
    std::string problemName;
    double objective = 0;          // linear, integer and quadratic models
    bool goalModel = false;        // goals instead of one objective (there may be none)
    std::vector<GoalValue> goals;  // goal models: one per goal, in priority order
    int stoppedAtGoal = 0;         // goal models: the goal without an optimum, or the goal
                                   // a stopped run was at (0: none)
    bool integerModel = false;
    double bestBound = 0, gap = 0;  // integer models: bound and relative gap (0 when optimal)
    long iterations = 0, nodes = 0;
    double seconds = 0;
    std::string detail;  // the solver's own failure, in plain words
    std::vector<VariableValue> variables;
    std::vector<ConstraintValue> constraints;
};

struct Progress {
    double seconds = 0;
    long iterations = 0;
    long nodes = 0;
};
struct SolveOptions {
    double timeLimit = 0;  // seconds, 0: none
    // Called at least twice a second while a run lasts; return false to stop the run.
    std::function<bool(const Progress&)> progress;
    // Seconds between two calls of `progress` (the first comes at once); tests use 0 to
    // see every iteration and node.
    double reportEvery = 0.25;
};

Solution solveRecord(const HostRecord& rec, const SolveOptions& options = {});

// The report as plain text lines, the same for --solve, the screens, the printer and a saved
// file: "Problem: NAME", "Status: ...", "Objective value: V" (goal models:
// "Goal g (MAX|MIN): V" per goal), then "Variables" and "Constraints" sections; values in full
// precision (shortest text that reads back to the double).
std::vector<std::string> reportLines(const Solution& s);

}  // namespace oredit::solve
