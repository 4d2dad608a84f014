#include "solve/solve.h"

namespace oredit::solve {

const char* outcomeText(Outcome o) {
    switch (o) {
        case Outcome::Optimal:
            return "Optimal";
        case Outcome::Infeasible:
            return "Infeasible";
        case Outcome::Unbounded:
            return "Unbounded";
        case Outcome::Stopped:
            return "Stopped";
        case Outcome::NotConvex:
            return "Not convex";
        case Outcome::NoModel:
            return "No model";
        case Outcome::SolverFailed:
            return "Solver failed";
    }
    return "Solver failed";
}

Solution solveRecord(const HostRecord&, const SolveOptions&) {
    return {};
}

std::vector<std::string> reportLines(const Solution& s) {
    return {"Status: " + std::string(outcomeText(s.outcome))};
}

}  // namespace oredit::solve
