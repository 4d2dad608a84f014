#include "apps/batchsolve.h"

#include <ostream>

#include "solve/solve.h"

namespace oredit {

int runBatchSolve(const HostRecord& rec, double timeLimit, std::ostream& out) {
    solve::SolveOptions options;
    options.timeLimit = timeLimit;
    solve::Solution s = solve::solveRecord(rec, options);
    for (const std::string& line : solve::reportLines(s))
        out << line << '\n';
    out.flush();
    bool answered = s.outcome == solve::Outcome::Optimal || s.outcome == solve::Outcome::Stopped;
    return answered && s.hasSolution ? 0 : 1;
}

}  // namespace oredit
