// A stand-in for the solver in the solution-screen tests: it calls back with the progress
// steps it is given, keeps row 25 as each callback left it, and answers a fixed solution
// (Stopped once a callback asked to stop).
#pragma once

#include <string>
#include <vector>

#include "solution/solution.h"
#include "tests/support/harness.h"

namespace oredit::test {

struct FakeSolver {
    std::vector<solve::Progress> steps;
    solve::Solution answer;
    std::vector<std::string> rows25;  // row 25 after each callback
    bool stopped = false;             // a callback answered false

    SolveFunction function(Harness& h) {
        return [this, &h](const HostRecord&, const solve::SolveOptions& options) {
            for (const solve::Progress& p : steps) {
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
    for (int j = 1; j <= vars; ++j)
        s.variables.push_back({"X" + std::to_string(j), j * 0.5, j % 3 == 0 ? -1.0 : 0.0, false});
    for (int i = 1; i <= cons; ++i)
        s.constraints.push_back(
            {i, i * 2.0, i % 2 == 0 ? Relation::Greater : Relation::Less, i * 2.0 + 1, 1, 0.25});
    return s;
}

// `text` centred as the toolkit centres it, trailing blanks dropped.
inline std::string centred(const std::string& text) {
    return std::string(static_cast<std::size_t>(39 - static_cast<int>(text.size()) / 2), ' ') +
           text;
}

}  // namespace oredit::test
