// Rays of unbounded models, each checked against the model before it is reported.
#include "solve/ray.h"

#include <CoinPackedMatrix.hpp>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "solve/clprun.h"

namespace oredit::solve {

namespace {

constexpr int kRayEntries = 10;
// Entries below this share of the largest are left out of a reported ray.
constexpr double kRaySmall = 1e-9;
// How far a ray scaled to largest entry 1 may leave a row or bound it is to keep.
constexpr double kRayFeasible = 1e-7;

bool finite(double bound) {
    return std::fabs(bound) < 1e30;
}

// `d` scaled to largest entry 1, or empty when it is no direction at all.
std::vector<double> scaled(std::vector<double> d) {
    double largest = 0;
    for (double v : d) {
        if (!std::isfinite(v)) return {};
        largest = std::max(largest, std::fabs(v));
    }
    if (largest == 0) return {};
    for (double& v : d)
        v /= largest;
    return d;
}

// A direction along which every row and bound of `model` keeps holding and its objective
// (in its sense) improves.
bool isRay(const ClpSimplex& model, const std::vector<double>& d) {
    const int n = model.numberColumns(), m = model.numberRows();
    double direction = model.optimizationDirection(), gain = 0, costSize = 0;
    for (int j = 0; j < n; ++j) {
        if (finite(model.columnLower()[j]) && d[j] < -kRayFeasible) return false;
        if (finite(model.columnUpper()[j]) && d[j] > kRayFeasible) return false;
        gain -= direction * model.objective()[j] * d[j];
        costSize = std::max(costSize, std::fabs(model.objective()[j]));
    }
    if (gain <= kRaySmall * (1 + costSize)) return false;
    std::vector<double> along(m, 0.0), size(m, 0.0);
    const CoinPackedMatrix& a = *model.matrix();
    for (int j = 0; j < n; ++j)
        for (CoinBigIndex k = a.getVectorFirst(j); k < a.getVectorLast(j); ++k) {
            along[a.getIndices()[k]] += a.getElements()[k] * d[j];
            size[a.getIndices()[k]] += std::fabs(a.getElements()[k] * d[j]);
        }
    for (int i = 0; i < m; ++i) {
        double tolerance = kRayFeasible * (1 + size[i]);
        if (finite(model.rowUpper()[i]) && along[i] > tolerance) return false;
        if (finite(model.rowLower()[i]) && along[i] < -tolerance) return false;
    }
    return true;
}

// Clp's ray of the model's last run, scaled, if it passes the check.
std::vector<double> clpRay(const ClpSimplex& model) {
    if (model.status() != 2) return {};
    std::unique_ptr<double[]> ray(model.unboundedRay());
    if (!ray) return {};
    std::vector<double> d =
        scaled(std::vector<double>(ray.get(), ray.get() + model.numberColumns()));
    return !d.empty() && isRay(model, d) ? d : std::vector<double>{};
}

// The recession cone of the rows and bounds cut to the unit box: where the objective falls
// inside it, the point that falls furthest is a ray.
std::vector<double> recessionRay(const ClpSimplex& model) {
    const int n = model.numberColumns(), m = model.numberRows();
    std::vector<double> cl(n), cu(n), rl(m), ru(m);
    for (int j = 0; j < n; ++j) {
        cl[j] = finite(model.columnLower()[j]) ? 0 : -1;
        cu[j] = finite(model.columnUpper()[j]) ? 0 : 1;
    }
    for (int i = 0; i < m; ++i) {
        rl[i] = finite(model.rowLower()[i]) ? 0 : -COIN_DBL_MAX;
        ru[i] = finite(model.rowUpper()[i]) ? 0 : COIN_DBL_MAX;
    }
    ClpSimplex cone;
    cone.setLogLevel(0);
    cone.messageHandler()->setLogLevel(0);
    cone.loadProblem(*model.matrix(), cl.data(), cu.data(), model.objective(), rl.data(),
                     ru.data());
    cone.setOptimizationDirection(model.optimizationDirection());
    cone.dual();
    if (cone.status() != 0) return {};
    std::vector<double> d =
        scaled(std::vector<double>(cone.primalColumnSolution(), cone.primalColumnSolution() + n));
    return !d.empty() && isRay(model, d) ? d : std::vector<double>{};
}

}  // namespace

std::vector<RayEntry> rayEntries(const Problem& p, const std::vector<double>& d) {
    std::vector<double> e = scaled(d);
    std::vector<int> order;
    for (int j = 0; j < p.n && j < static_cast<int>(e.size()); ++j)
        if (std::fabs(e[j]) > kRaySmall) order.push_back(j);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return std::fabs(e[a]) > std::fabs(e[b]); });
    if (order.size() > static_cast<std::size_t>(kRayEntries)) order.resize(kRayEntries);
    std::vector<RayEntry> entries;
    for (int j : order)
        entries.push_back({p.names[j], e[j]});
    return entries;
}

std::optional<std::vector<RayEntry>> unboundedRay(ClpSimplex& model, const Problem& p) {
    std::vector<double> d = clpRay(model);
    if (d.empty()) {
        // The dual simplex finds a model unbounded without a ray of the primal; the primal
        // simplex ends on the ray it followed.
        model.primal();
        d = clpRay(model);
    }
    if (d.empty()) d = recessionRay(model);
    if (d.empty()) return std::nullopt;
    return rayEntries(p, d);
}

std::optional<std::vector<RayEntry>> relaxationRay(const Problem& p, ProgressWatch& watch) {
    if (p.objectives.empty()) return std::nullopt;
    ClpSimplex model;
    loadFirstObjective(model, p);
    WatchHandler handler(watch);
    model.passInEventHandler(&handler);
    model.primal();
    if (watch.stopRequested()) return std::nullopt;
    return unboundedRay(model, p);
}

}  // namespace oredit::solve
