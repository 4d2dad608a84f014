/*
 * Solves the model once, without a menu, and prints the result as JSON or as report lines; the
 * outcome then becomes the exit status.
 */
#include "hostprogram/batchsolve.h"

#include <ostream>

#include "hostprogram/modelreport.h"
#include "solve/report.h"
#include "solve/solutionjson.h"
#include "solve/solve.h"

namespace oredit {

int runBatchSolve(const HostRecord& rec, const CommandLine& cl, std::ostream& out) {
    solve::SolveOptions options;
    options.timeLimit = cl.timeLimit;
    // JSON always carries the ranges where the model has them.
    const bool json = cl.format == ReportFormat::Json;
    options.ranges = cl.ranges || json;
    solve::Solution s = solve::solveRecord(rec, options);
    if (json) {
        out << solve::solutionJson(s);
    } else {
        for (const std::string& line : solve::reportText(solutionReport(rec, s, cl.ranges)))
            out << line << '\n';
    }
    out.flush();
    bool answered = s.outcome == solve::Outcome::Optimal || s.outcome == solve::Outcome::Stopped;
    // A stopped run that holds a solution still gives 0; an optimal outcome without one gives 1.
    return answered && s.hasSolution ? 0 : 1;
}

}  // namespace oredit
