// Integer and binary variables: Cbc driven the way its own command line drives it by
// default (`-solve`: the relaxation, preprocessing, its default strategy of cuts and
// heuristics), with the host's progress, stop and time limit around it and nothing
// printed. A run cut short keeps its best solution, bound and gap.
#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <ClpEventHandler.hpp>
#include <OsiClpSolverInterface.hpp>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "solve/clprun.h"
#include "solve/runs.h"

namespace oredit::solve {

namespace {

// The points at which the library's driver calls back (its `whereFrom`).
constexpr int kAfterRelaxation = 1;
constexpr int kAfterPreprocessing = 2;
constexpr int kBeforeSearch = 3;
constexpr int kAfterSearch = 4;

double relativeGap(double objective, double bound) {
    double gap = std::fabs(objective - bound);
    return gap == 0 ? 0 : gap / std::max(std::fabs(objective), 1e-10);
}

// What the driver's callback and the two event handlers share. The driver copies the
// model it is given (and the search copies it again for its heuristics' small searches),
// so the handlers reach the model being searched through here.
class IntegerRun {
  public:
    // `sense`: 1 minimise, -1 maximise.
    IntegerRun(ProgressWatch& watch, double sense) : watch_(watch), sense_(sense) {
        watch_.askIncumbent([this]() -> std::optional<ProgressWatch::Incumbent> {
            if (search_ == nullptr || search_->bestSolution() == nullptr) return std::nullopt;
            // The driver may search a maximisation as the minimisation of the negated
            // costs: its values are turned back to the model's sense.
            double toModel = search_->solver()->getObjSense() * sense_;
            double best = toModel * search_->getObjValue();
            double bound = toModel * search_->getBestPossibleObjValue();
            return ProgressWatch::Incumbent{best, relativeGap(best, bound)};
        });
    }
    ~IntegerRun() { watch_.askIncumbent(nullptr); }

    // The relaxation as the driver solved it first; false ends the run.
    bool takeRelaxation(const OsiSolverInterface& lp) {
        if (lp.isProvenOptimal()) {
            relaxation = lp.getObjValue();
            return !watch_.stopRequested();
        }
        relaxed = watch_.stopRequested()          ? Outcome::Stopped
                  : lp.isProvenDualInfeasible()   ? Outcome::Unbounded
                  : lp.isProvenPrimalInfeasible() ? Outcome::Infeasible
                                                  : Outcome::SolverFailed;
        return false;
    }
    void searchBegins(CbcModel* search) {
        search_ = search;
        phase_ = Phase::Search;
    }
    // The driver goes on to map the solution back to the model, with LPs of its own.
    void searchEnds() {
        search_ = nullptr;
        phase_ = Phase::After;
    }
    // Before the search an LP may be cut short: the run ends without a solution anyway.
    bool lpMayStop() const { return phase_ == Phase::Before; }

    // Feeds the watch with the search's counts; false once the run is to stop, and from
    // then on the search is told to end at its next check.
    bool poll(long lpIterations) {
        long iterations = lpIterations, nodes = 0;
        if (search_) {
            iterations += search_->getIterationCount();
            nodes = search_->getNodeCount();
        }
        if (watch_.poll(iterations, nodes)) return true;
        endSearch();
        return false;
    }
    bool stopRequested() const { return watch_.stopRequested(); }

    Outcome relaxed = Outcome::Optimal;
    std::optional<double> relaxation;

  private:
    // The search looks at its time limit in its cut rounds and heuristics too, not only
    // between nodes: a limit that has passed ends it soonest.
    void endSearch() {
        if (search_ == nullptr) return;
        search_->sayEventHappened();
        search_->setMaximumSeconds(0);
    }

    enum class Phase { Before, Search, After };
    ProgressWatch& watch_;
    double sense_;
    CbcModel* search_ = nullptr;
    Phase phase_ = Phase::Before;
};

// The driver's callback takes no context: the run it reports to, set while it runs.
thread_local IntegerRun* activeRun = nullptr;

struct ActiveRun {
    explicit ActiveRun(IntegerRun& run) { activeRun = &run; }
    ~ActiveRun() { activeRun = nullptr; }
    ActiveRun(const ActiveRun&) = delete;
    ActiveRun& operator=(const ActiveRun&) = delete;
};

int driverCallback(CbcModel* model, int whereFrom) {
    IntegerRun& run = *activeRun;
    switch (whereFrom) {
        case kAfterRelaxation:
            return run.takeRelaxation(*model->solver()) ? 0 : 1;
        case kAfterPreprocessing:
            return run.stopRequested() ? 1 : 0;
        case kBeforeSearch:
            run.searchBegins(model);
            return run.stopRequested() ? 1 : 0;
        case kAfterSearch:
            run.searchEnds();
            return 0;
        default:
            return 0;
    }
}

class NodeWatch : public CbcEventHandler {
  public:
    explicit NodeWatch(IntegerRun& run) : run_(run) {}
    CbcAction event(CbcEvent e) override {
        bool goOn = run_.poll(0);
        // Only the node and tree events take "stop" to mean the end of the search.
        return goOn || (e != node && e != treeStatus) ? noAction : stop;
    }
    CbcEventHandler* clone() const override { return new NodeWatch(*this); }

  private:
    IntegerRun& run_;
};

// Inside the search an LP cut short would read as infeasible and its node be dropped, so
// there the handler only reports (the run's poll ends the search instead), and after it
// the solution is being mapped back; before it, the relaxation and the preprocessing's
// LPs stop at once.
class LpWatch : public ClpEventHandler {
  public:
    explicit LpWatch(IntegerRun& run) : run_(run) {}
    int event(Event e) override {
        if (e != endOfIteration && e != endOfFactorization) return -1;
        bool goOn = run_.poll(model_->numberIterations());
        return goOn || !run_.lpMayStop() ? -1 : 0;
    }
    ClpEventHandler* clone() const override { return new LpWatch(*this); }

  private:
    IntegerRun& run_;
};

// The driver's arguments: its defaults, silent, and the time limit left when one is set.
std::vector<std::string> driverArguments(const ProgressWatch& watch, double timeLimit) {
    std::vector<std::string> args = {"oredit", "-log", "0"};
    if (timeLimit > 0) {
        double left = std::max(timeLimit - watch.seconds(), 0.0);
        args.insert(args.end(), {"-timeMode", "elapsed", "-sec", std::to_string(left)});
    }
    args.insert(args.end(), {"-solve", "-quit"});
    return args;
}

Outcome searchOutcome(const CbcModel& model, bool stopped) {
    if (stopped) return Outcome::Stopped;
    if (model.isProvenOptimal()) return Outcome::Optimal;
    if (model.isContinuousUnbounded() || model.isProvenDualInfeasible()) return Outcome::Unbounded;
    if (model.isProvenInfeasible()) return Outcome::Infeasible;
    if (model.status() == 1) return Outcome::Stopped;
    return Outcome::SolverFailed;
}

}  // namespace

Solution solveInteger(const Problem& p, ProgressWatch& watch, const SolveOptions& options) {
    Solution s;
    s.integerModel = true;
    const LinearObjective& o = p.objectives.front();
    OsiClpSolverInterface solver;
    loadClp(*solver.getModelPtr(), p, o.coef);
    solver.messageHandler()->setLogLevel(0);
    solver.setObjSense(o.maximise ? -1 : 1);
    for (int j = 0; j < p.n; ++j)
        if (p.integer[j]) solver.setInteger(j);

    IntegerRun run(watch, o.maximise ? -1 : 1);
    LpWatch lpWatch(run);
    solver.getModelPtr()->passInEventHandler(&lpWatch);
    CbcModel model(solver);
    NodeWatch nodeWatch(run);
    model.passInEventHandler(&nodeWatch);

    CbcSolverUsefulData data;
    CbcMain0(model, data);
    data.noPrinting_ = true;
    data.useSignalHandler_ = false;  // the host keeps its own signal handling
    std::vector<std::string> args = driverArguments(watch, options.timeLimit);
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    {
        ActiveRun active(run);
        CbcMain1(static_cast<int>(argv.size()), argv.data(), model, driverCallback, data);
    }

    s.relaxation = run.relaxation;
    s.iterations = model.getIterationCount();
    s.nodes = model.getNodeCount();
    // The relaxation is solved first: Cbc reads an unbounded relaxation as an infeasible
    // search. An unbounded relaxation of a feasible integer model leaves the model
    // unbounded (its data are rational); one whose integer points are all infeasible is
    // not told apart.
    if (run.relaxed != Outcome::Optimal) {
        s.outcome = run.relaxed;
        if (s.outcome == Outcome::SolverFailed)
            s.detail = "The simplex method stopped on numerical difficulties";
        return s;
    }
    bool stopped = watch.stopRequested() || model.isSecondsLimitReached() ||
                   model.isNodeLimitReached() || model.isSolutionLimitReached();
    s.outcome = searchOutcome(model, stopped);
    if (s.outcome == Outcome::SolverFailed)
        s.detail = "Branch and bound ended without an answer (status " +
                   std::to_string(model.status()) + ")";
    const double* best = model.bestSolution();
    if (best == nullptr || model.getNumCols() != p.n ||
        (s.outcome != Outcome::Optimal && s.outcome != Outcome::Stopped))
        return s;

    // Integer values are whole within Cbc's tolerance: report them whole, and the
    // objective and activities of the values reported.
    std::vector<double> x(best, best + p.n);
    for (int j = 0; j < p.n; ++j)
        if (p.integer[j]) x[j] = std::round(x[j]);
    s.hasSolution = true;
    s.objective = objectiveAt(p, o, x);
    setValues(s, p, x, nullptr, nullptr);
    s.bestBound = s.outcome == Outcome::Optimal ? s.objective : model.getBestPossibleObjValue();
    s.gap = relativeGap(s.objective, s.bestBound);
    return s;
}

}  // namespace oredit::solve
