// Integer and binary variables: Cbc's branch and cut over Clp, with the usual cut
// generators and rounding heuristics. A run cut short keeps its best solution and gap.
#include <CbcEventHandler.hpp>
#include <CbcHeuristic.hpp>
#include <CbcHeuristicFPump.hpp>
#include <CbcModel.hpp>
#include <CglClique.hpp>
#include <CglFlowCover.hpp>
#include <CglGomory.hpp>
#include <CglKnapsackCover.hpp>
#include <CglMixedIntegerRounding2.hpp>
#include <CglProbing.hpp>
#include <OsiClpSolverInterface.hpp>
#include <cmath>

#include "solve/clprun.h"
#include "solve/runs.h"

namespace oredit::solve {

namespace {

class NodeWatch : public CbcEventHandler {
  public:
    explicit NodeWatch(ProgressWatch& watch) : watch_(watch) {}
    CbcAction event(CbcEvent) override {
        const CbcModel* m = getModel();
        long iterations = m ? m->getIterationCount() : 0;
        long nodes = m ? m->getNodeCount() : 0;
        return watch_.poll(iterations, nodes) ? noAction : stop;
    }
    CbcEventHandler* clone() const override { return new NodeWatch(*this); }

  private:
    ProgressWatch& watch_;
};

void endSearch(void* model) {
    static_cast<CbcModel*>(model)->sayEventHappened();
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

    // The relaxation first: Cbc reads an unbounded relaxation as an infeasible search. An
    // unbounded relaxation of a feasible integer model leaves the model unbounded (its
    // data are rational); one whose integer points are all infeasible is not told apart.
    {
        WatchHandler relaxWatch(watch);
        solver.getModelPtr()->passInEventHandler(&relaxWatch);
        solver.initialSolve();
        s.iterations = solver.getIterationCount();
        Outcome relaxed = clpOutcome(solver.getModelPtr()->status(), watch.stopRequested());
        if (relaxed != Outcome::Optimal) {
            s.outcome = relaxed;
            if (relaxed == Outcome::SolverFailed)
                s.detail = "The simplex method stopped on numerical difficulties";
            return s;
        }
    }

    CbcModel model(solver);
    model.setLogLevel(0);
    model.messageHandler()->setLogLevel(0);
    model.solver()->messageHandler()->setLogLevel(0);
    if (options.timeLimit > 0) model.setMaximumSeconds(options.timeLimit);

    CglProbing probing;
    probing.setUsingObjective(1);
    probing.setMaxPass(1);
    probing.setMaxPassRoot(5);
    probing.setMaxProbe(10);
    probing.setMaxLook(50);
    CglGomory gomory;
    gomory.setLimit(300);
    CglKnapsackCover knapsack;
    CglClique clique;
    // The clique finder reports to standard output unless told not to.
    clique.setStarCliqueReport(false);
    clique.setRowCliqueReport(false);
    CglMixedIntegerRounding2 mir;
    CglFlowCover flow;
    model.addCutGenerator(&probing, -1, "Probing");
    model.addCutGenerator(&gomory, -1, "Gomory");
    model.addCutGenerator(&knapsack, -1, "Knapsack");
    model.addCutGenerator(&clique, -1, "Clique");
    model.addCutGenerator(&mir, -1, "MixedIntegerRounding2");
    model.addCutGenerator(&flow, -1, "FlowCover");
    CbcRounding rounding(model);
    model.addHeuristic(&rounding);
    CbcHeuristicFPump pump(model);
    model.addHeuristic(&pump);

    NodeWatch nodeWatch(watch);
    model.passInEventHandler(&nodeWatch);
    WatchHandler lpWatch(watch);
    lpWatch.reportOnly(endSearch, &model);
    // The handler goes to the solver Cbc works on, which is its own copy.
    if (auto* clp = dynamic_cast<OsiClpSolverInterface*>(model.solver()))
        clp->getModelPtr()->passInEventHandler(&lpWatch);

    model.branchAndBound();
    s.iterations = model.getIterationCount();
    s.nodes = model.getNodeCount();

    const double* best = model.bestSolution();
    bool stopped = watch.stopRequested() || model.isSecondsLimitReached() ||
                   model.isNodeLimitReached() || model.isSolutionLimitReached();
    if (model.isProvenOptimal() && !stopped)
        s.outcome = Outcome::Optimal;
    else if (model.isContinuousUnbounded() || model.isProvenDualInfeasible())
        s.outcome = Outcome::Unbounded;
    else if (model.isProvenInfeasible() && !stopped)
        s.outcome = Outcome::Infeasible;
    else if (stopped || model.status() == 1)
        s.outcome = Outcome::Stopped;
    else {
        s.outcome = Outcome::SolverFailed;
        s.detail = "Branch and bound ended without an answer (status " +
                   std::to_string(model.status()) + ")";
    }
    if (best == nullptr || (s.outcome != Outcome::Optimal && s.outcome != Outcome::Stopped))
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
    double gap = std::fabs(s.objective - s.bestBound);
    s.gap = gap == 0 ? 0 : gap / std::max(std::fabs(s.objective), 1e-10);
    return s;
}

}  // namespace oredit::solve
