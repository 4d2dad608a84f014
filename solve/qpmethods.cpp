/*
 * Tries up to three ways of running Clp on a quadratic model and keeps the best point. For each
 * method findQpOptimum loads a fresh model, runs it, copies out the point, tries to polish it and
 * measures its violation of the optimality conditions, ending once that is small enough. The
 * channel hears the iteration count as the runs go on and can end the search. encode and decode
 * carry the answer as flat bytes and must agree field by field.
 */
#include "solve/qpmethods.h"

#include <ClpEventHandler.hpp>
#include <ClpSolve.hpp>
#include <algorithm>
#include <cstring>

#include "solve/clprun.h"

namespace oredit::solve {

namespace {

// A point this close to the conditions is the optimum (the data are singles: 7 digits).
constexpr double kMeetsConditions = 1e-7;

enum class Method { BarrierThenPrimal, Primal, ScaledPrimal };
constexpr Method kMethods[] = {Method::BarrierThenPrimal, Method::Primal, Method::ScaledPrimal};

// Reports the iterations to the channel and stops the run when it says so. The barrier
// method calls back once an iteration without a simplex model to ask for the count
// (`countCalls`).
class ChannelHandler : public ClpEventHandler {
  public:
    // `base` is the count of the runs before this one, so the reported total keeps growing: after
    // 40 iterations the next run starts at 41.
    ChannelHandler(ChildChannel& channel, long base, bool countCalls)
        : channel_(channel), base_(base), countCalls_(countCalls) {}
    // Clp carries on at -1 and stops the run at 0.
    int event(Event) override {
        const long done = countCalls_ || model_ == nullptr ? ++calls_ : model_->numberIterations();
        return channel_.progress(base_ + done) ? -1 : 0;
    }
    // Clp keeps a clone of the handler passed in, so the handlers in `run` may go out of scope
    // before the model does. The clone shares the channel, which must outlive it.
    ClpEventHandler* clone() const override { return new ChannelHandler(*this); }

  private:
    ChildChannel& channel_;
    long base_;
    bool countCalls_;
    long calls_ = 0;
};

void loadModel(ClpSimplex& model, const QpModel& q) {
    const Problem& p = *q.p;
    loadClp(model, p, q.c);
    // The upper triangle by rows; Clp mirrors it.
    std::vector<CoinBigIndex> start{0};
    std::vector<int> column;
    std::vector<double> element;
    for (int i = 0; i < p.n; ++i) {
        for (int j = i; j < p.n; ++j)
            if (q.hAt(i, j) != 0) {
                column.push_back(j);
                element.push_back(q.hAt(i, j));
            }
        // Closes row i. H = (2 1; 1 4) gives start 0 2 3, column 0 1 1 and element 2 1 4.
        start.push_back(static_cast<CoinBigIndex>(column.size()));
    }
    model.loadQuadraticObjective(p.n, start.data(), column.data(), element.data());
}

// Runs `method`; true when the run was not stopped. Counts its iterations into `iterations`.
bool run(ClpSimplex& model, Method method, ChildChannel& channel, long& iterations) {
    // Scaling is not switched back on afterwards, so each method needs a model of its own.
    if (method != Method::ScaledPrimal) model.scaling(0);
    if (method == Method::BarrierThenPrimal) {
        ChannelHandler handler(channel, iterations, true);
        model.passInEventHandler(&handler);
        ClpSolve barrier;
        barrier.setSolveType(ClpSolve::useBarrierNoCross);
        barrier.setPresolveType(ClpSolve::presolveOff);
        model.initialSolve(barrier);
        iterations += model.numberIterations();
        if (!channel.progress(iterations)) return false;
    }
    ChannelHandler handler(channel, iterations, false);
    model.passInEventHandler(&handler);
    // From the barrier's point, a pass over its values first.
    model.primal(method == Method::BarrierThenPrimal ? 1 : 0);
    iterations += model.numberIterations();
    // A stop seen here counts even when primal has just finished; its point is then not used.
    return channel.progress(iterations);
}

QpPoint pointOf(const ClpSimplex& model, int n, int m) {
    QpPoint pt;
    pt.x.assign(static_cast<std::size_t>(n), 0.0);
    pt.rowDual.assign(static_cast<std::size_t>(m), 0.0);
    if (n > 0)
        std::copy(model.primalColumnSolution(), model.primalColumnSolution() + n, pt.x.begin());
    if (m > 0) std::copy(model.dualRowSolution(), model.dualRowSolution() + m, pt.rowDual.begin());
    for (int j = 0; j < n; ++j)
        pt.columns.push_back(model.getColumnStatus(j));
    for (int i = 0; i < m; ++i)
        pt.rows.push_back(model.getRowStatus(i));
    return pt;
}

// Raw bytes in the machine's own layout: T must be trivially copyable, and decode must take the
// same types in the same order.
template <typename T>
void put(std::vector<char>& out, const T* data, std::size_t count) {
    if (count == 0) return;
    const char* bytes = reinterpret_cast<const char*>(data);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

// `at` moves only past bytes known to be there, so it never exceeds the size and the subtraction
// below cannot wrap.
template <typename T>
bool take(const std::vector<char>& in, std::size_t& at, T* data, std::size_t count) {
    const std::size_t size = count * sizeof(T);
    if (size == 0) return true;
    if (in.size() - at < size) return false;
    std::memcpy(data, in.data() + at, size);
    at += size;
    return true;
}

}  // namespace

QpAnswer findQpOptimum(const QpModel& q, ChildChannel& channel) {
    const int n = q.p->n, m = q.p->m;
    QpAnswer best;
    bool tried = false;
    for (Method method : kMethods) {
        ClpSimplex model;
        loadModel(model, q);
        // On a stop `found` is still false, though `best` may hold an earlier method's point that
        // missed the conditions.
        if (!run(model, method, channel, best.iterations)) return best;
        best.lastStatus = model.status();
        if (model.status() != 0) continue;
        QpPoint pt = pointOf(model, n, m);
        double violation = optimalityViolation(q, pt);
        QpPoint polished = pt;
        if (polishOnActiveSet(q, polished)) {
            const double after = optimalityViolation(q, polished);
            // A polished point worse than the raw one still wins if it meets the conditions: going
            // from 2e-9 to 5e-8 it is taken, from 3e-4 to 2e-3 it is not.
            if (after <= violation || after <= kMeetsConditions) {
                pt = std::move(polished);
                violation = after;
            }
        }
        // `tried` lets the first point in: best.violation starts at 0, and a violation of 3e-4
        // would not be below that.
        if (!tried || violation < best.violation) {
            best.point = std::move(pt);
            best.violation = violation;
            tried = true;
        }
        if (best.violation <= kMeetsConditions) {
            best.found = true;
            return best;
        }
    }
    return best;
}

std::vector<char> QpAnswer::encode() const {
    std::vector<char> out;
    const char flag = found ? 1 : 0;
    put(out, &flag, 1);
    put(out, &iterations, 1);
    put(out, &violation, 1);
    put(out, &lastStatus, 1);
    const char hasPoint = point.x.empty() ? 0 : 1;
    put(out, &hasPoint, 1);
    if (!hasPoint) return out;
    put(out, point.x.data(), point.x.size());
    put(out, point.rowDual.data(), point.rowDual.size());
    put(out, point.columns.data(), point.columns.size());
    put(out, point.rows.data(), point.rows.size());
    return out;
}

// Fields are overwritten as they are read, so the answer is for use only when this returns true.
bool QpAnswer::decode(const std::vector<char>& bytes, int n, int m) {
    std::size_t at = 0;
    char flag = 0, hasPoint = 0;
    if (!take(bytes, at, &flag, 1) || !take(bytes, at, &iterations, 1) ||
        !take(bytes, at, &violation, 1) || !take(bytes, at, &lastStatus, 1) ||
        !take(bytes, at, &hasPoint, 1))
        return false;
    found = flag != 0;
    point = QpPoint{};
    if (!hasPoint) return !found && at == bytes.size();
    point.x.resize(static_cast<std::size_t>(n));
    point.rowDual.resize(static_cast<std::size_t>(m));
    point.columns.resize(static_cast<std::size_t>(n));
    point.rows.resize(static_cast<std::size_t>(m));
    // Bytes left over refuse the answer just as missing ones do, which catches a point of another
    // size.
    return take(bytes, at, point.x.data(), point.x.size()) &&
           take(bytes, at, point.rowDual.data(), point.rowDual.size()) &&
           take(bytes, at, point.columns.data(), point.columns.size()) &&
           take(bytes, at, point.rows.data(), point.rows.size()) && at == bytes.size();
}

}  // namespace oredit::solve
