#include "solve/solve.h"

#include <CoinError.hpp>
#include <exception>

#include "host/objective.h"
#include "solve/clprun.h"
#include "solve/conflict.h"
#include "solve/guard.h"
#include "solve/problem.h"
#include "solve/progress.h"
#include "solve/quiet.h"
#include "solve/ranging.h"
#include "solve/ray.h"
#include "solve/runs.h"

namespace oredit::solve {

namespace {

std::string trimmedName(std::string name) {
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

bool hasQuadraticTerms(const Problem& p) {
    for (double q : p.quad)
        if (q != 0) return true;
    return false;
}

Solution run(const Problem& p, const SolveOptions& options, ProgressWatch& watch) {
    if (p.objectiveKind == ObjectiveKind::Goals) return solveGoals(p, watch, options);
    if (hasQuadraticTerms(p)) return solveQuadratic(p, watch, options);
    if (p.hasIntegers()) return solveInteger(p, watch, options);
    return solveLinear(p, watch, options);
}

// What the run of an integer model leaves to its linear model: the ranges of the model with
// the integer variables fixed, the ray of an unbounded relaxation. Every infeasible model
// gets its conflict.
void explain(Solution& s, const Problem& p, const SolveOptions& options, ProgressWatch& watch) {
    const bool integerRun =
        p.hasIntegers() && p.objectiveKind != ObjectiveKind::Goals && !hasQuadraticTerms(p);
    if (integerRun && s.outcome == Outcome::Optimal && options.ranges)
        rangeIntegerFixed(s, p, watch);
    if (integerRun && s.outcome == Outcome::Unbounded && !s.ray) s.ray = relaxationRay(p, watch);
    if (s.outcome == Outcome::Infeasible)
        s.conflict = findConflict(p, watch, true, options.conflictSeconds);
}

// Without a solution the lists still name every variable and constraint, with the relation
// and right-hand side the model holds (an infeasible model's conflict is told by them);
// their values mean nothing then.
void listModel(Solution& s, const Problem& p) {
    if (s.hasSolution || !s.variables.empty() || !s.constraints.empty()) return;
    setValues(s, p, std::vector<double>(static_cast<std::size_t>(p.n), 0.0), nullptr, nullptr);
}

}  // namespace

Solution solveRecord(const HostRecord& rec, const SolveOptions& options) {
    Solution s;
    std::string problemName = trimmedName(rec.problemName);
    if (rec.modelPresent == 0 || rec.numVars <= 0 || !rec.isSized()) {
        s.problemName = problemName;
        s.outcome = Outcome::NoModel;
        return s;
    }
    Problem p;
    std::string error;
    ProgressWatch watch(options);
    if (!buildProblem(rec, p, error)) {
        s.outcome = Outcome::SolverFailed;
        s.detail = error;
    } else if (std::optional<std::string> refused = valueBeyondLimits(p)) {
        s.outcome = Outcome::NotSolved;
        s.detail = *refused;
        listModel(s, p);
    } else {
        try {
            QuietOutput quiet;
            s = run(p, options, watch);
            explain(s, p, options, watch);
        } catch (const CoinError& e) {
            s = Solution{};
            s.outcome = Outcome::SolverFailed;
            s.detail = e.message();
        } catch (const std::exception& e) {
            s = Solution{};
            s.outcome = Outcome::SolverFailed;
            s.detail = e.what();
        }
        listModel(s, p);
    }
    s.problemName = problemName;
    s.objectiveKind = rec.variant().objective;
    if (s.objectiveKind != ObjectiveKind::Goals) s.maximise = objectiveSense(rec, 1) == 1;
    s.integerModel = s.integerModel || p.hasIntegers();
    s.seconds = watch.seconds();
    return s;
}

}  // namespace oredit::solve
