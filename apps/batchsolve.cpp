/*
 * Solves the record's model under the command line's time limit and ranges choice, prints the
 * report line by line, and turns the outcome into an exit status.
 */
#include "apps/batchsolve.h"

#include <ostream>

#include "solution/modelreport.h"
#include "solve/report.h"
#include "solve/solve.h"

namespace oredit {

int runBatchSolve(const HostRecord& rec, const CommandLine& cl, std::ostream& out) {
    solve::SolveOptions options;
    options.timeLimit = cl.timeLimit;
    options.ranges = cl.ranges;
    solve::Solution s = solve::solveRecord(rec, options);
    for (const std::string& line : solve::reportText(solutionReport(rec, s, cl.ranges)))
        out << line << '\n';
    out.flush();
    // A solve that stopped early still gives 0 if it holds a solution; other outcomes give 1.
    bool answered = s.outcome == solve::Outcome::Optimal || s.outcome == solve::Outcome::Stopped;
    return answered && s.hasSolution ? 0 : 1;
}

}  // namespace oredit
