// A stand-in for the solver in the solution-screen tests: it calls back with the progress
// steps it is given, keeps row 25 as each callback left it, and answers a fixed solution
// (Stopped once a callback asked to stop).
#pragma once

#include <string>
#include <vector>

#include "solution/solution.h"
#include "tests/support/harness.h"

namespace oredit::test {

// A progress report of the run's clock and counts alone.
struct Step {
    double seconds = 0;
    long iterations = 0;
    long nodes = 0;
};

struct FakeSolver {
    std::vector<Step> steps;
    solve::Solution answer;
    std::vector<std::string> rows25;  // row 25 after each callback
    bool stopped = false;             // a callback answered false

    SolveFunction function(Harness& h) {
        return [this, &h](const HostRecord&, const solve::SolveOptions& options) {
            for (const Step& step : steps) {
                solve::Progress p;
                p.seconds = step.seconds;
                p.iterations = step.iterations;
                p.nodes = step.nodes;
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
    for (int j = 1; j <= vars; ++j) {
        solve::VariableValue v;
        v.name = "X" + std::to_string(j);
        v.value = j * 0.5;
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

// `text` centred as the toolkit centres it, trailing blanks dropped.
inline std::string centred(const std::string& text) {
    return std::string(static_cast<std::size_t>(39 - static_cast<int>(text.size()) / 2), ' ') +
           text;
}

}  // namespace oredit::test
