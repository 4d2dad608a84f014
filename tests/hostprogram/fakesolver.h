// A stand-in for the solver in the solution-screen tests: it calls back with the progress
// steps it is given, keeps row 25 as each callback left it, and answers a fixed solution
// (Stopped once a callback asked to stop).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hostprogram/solution.h"
#include "tests/support/harness.h"

namespace oredit::test {

// A progress report: the run's clock and counts, an integer run's best objective and gap,
// and what the run is at.
struct Step {
    double seconds = 0;
    long iterations = 0;
    long nodes = 0;
    std::optional<double> bestObjective = std::nullopt;
    std::optional<double> gap = std::nullopt;
    std::string stage = "";
};

struct FakeSolver {
    std::vector<Step> steps;
    solve::Solution answer;
    std::vector<std::string> rows25;  // row 25 after each callback
    bool stopped = false;             // a callback answered false
    bool rangesAsked = false;         // the run was asked for ranges

    SolveFunction function(Harness& h) {
        return [this, &h](const HostRecord&, const solve::SolveOptions& options) {
            rangesAsked = options.ranges;
            for (const Step& step : steps) {
                solve::Progress p;
                p.seconds = step.seconds;
                p.iterations = step.iterations;
                p.nodes = step.nodes;
                p.bestObjective = step.bestObjective;
                p.gap = step.gap;
                p.stage = step.stage;
                bool goOn = options.progress(p);
                rows25.push_back(h.row(25));
                if (!goOn) {
                    stopped = true;
                    solve::Solution s = answer;
                    s.outcome = solve::Outcome::Stopped;
                    return s;
                }
            }
            return answer;
        };
    }
};

// An optimal solution with `vars` variables and `cons` constraints of simple values.
inline solve::Solution sampleSolution(const std::string& name, int vars, int cons) {
    solve::Solution s;
    s.outcome = solve::Outcome::Optimal;
    s.hasSolution = true;
    s.problemName = name;
    s.objective = 12.5;
    s.iterations = 7;
    s.seconds = 1.25;
    for (int j = 1; j <= vars; ++j) {
        solve::VariableValue v;
        v.name = "X" + std::to_string(j);
        v.value = j % 4 == 0 ? 0 : j * 0.5;
        v.reducedCost = j % 3 == 0 ? -1.0 : 0.0;
        s.variables.push_back(v);
    }
    for (int i = 1; i <= cons; ++i) {
        solve::ConstraintValue c;
        c.number = i;
        c.name = "R" + std::to_string(i);
        c.activity = i * 2.0;
        c.relation = i % 2 == 0 ? Relation::Greater : Relation::Less;
        c.rhs = i * 2.0 + 1;
        c.slack = 1;
        c.dual = 0.25;
        s.constraints.push_back(c);
    }
    return s;
}

// The ranges of a linear optimum, filled in as a solver would: every variable at its lower
// bound or basic, limits on both sides or on one, the limiting variable where there is one.
inline void addRanges(solve::Solution& s) {
    s.rangeScope = solve::RangeScope::Linear;
    for (std::size_t j = 0; j < s.variables.size(); ++j) {
        solve::VariableValue& v = s.variables[j];
        const bool basic = v.value != 0;
        v.basis = basic ? solve::BasisStatus::Basic : solve::BasisStatus::AtLower;
        v.cost = static_cast<double>(j + 1);
        v.costLower = {v.cost - 0.5, "X" + std::to_string(j + 2)};
        if (basic) v.costUpper = {v.cost * 4, "R1"};
    }
    for (solve::ConstraintValue& c : s.constraints) {
        c.basis = c.number % 2 == 0 ? solve::BasisStatus::AtLower : solve::BasisStatus::AtUpper;
        c.rhsLower = {c.rhs - 1.5, "X1"};
        if (c.number % 3 != 0) c.rhsUpper = {c.rhs + 20, "X2"};
    }
}

// `text` centred as the toolkit centres it, trailing blanks dropped.
inline std::string centred(const std::string& text) {
    return std::string(static_cast<std::size_t>(39 - static_cast<int>(text.size()) / 2), ' ') +
           text;
}

}  // namespace oredit::test
