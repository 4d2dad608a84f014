// The conflict of an infeasible model. Members are the rows and the finite bounds of the
// variables (the default lower bound 0 among them). A first set that cannot hold comes from
// the dual simplex's certificate of infeasibility (the rows it combines and the bounds of
// the variables the combination keeps), or, when that set turns out to hold, from the
// elastic filter: every member may give way at a cost, and each member that gives way is
// made hard, round after round, until the hard members alone cannot hold. The deletion
// filter then tries each member without it and leaves out the ones the rest cannot do
// without. Every step is a dual simplex carrying on from the basis before.
#include "solve/conflict.h"

#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "solve/clprun.h"

namespace oredit::solve {

namespace {

// An elastic column above this gives way; an elastic optimum at most this is feasible.
constexpr double kGivesWay = 1e-9;
constexpr double kFeasible = 1e-7;
// A certificate's multiplier (relative to its largest) or a column of its combination
// (relative to the column's terms) beyond this takes part.
constexpr double kTakesPart = 1e-9;

enum class Kind { Row, Lower, Upper };
struct Member {
    Kind kind;
    int index;  // the row or the column, 0-based
};

std::vector<Member> membersOf(const Problem& p) {
    std::vector<Member> all;
    for (int i = 0; i < p.m; ++i)
        all.push_back({Kind::Row, i});
    for (int j = 0; j < p.n; ++j) {
        if (p.colLower[j] > -kInfinity) all.push_back({Kind::Lower, j});
        if (p.colUpper[j] < kInfinity) all.push_back({Kind::Upper, j});
    }
    return all;
}

Conflict conflictOf(const Problem& p, const std::vector<Member>& set, bool irreducible) {
    Conflict c;
    c.irreducible = irreducible;
    for (const Member& e : set) {
        if (e.kind == Kind::Row)
            c.constraints.push_back(e.index + 1);
        else if (e.kind == Kind::Lower)
            c.bounds.push_back({e.index + 1, false, p.colLower[e.index]});
        else
            c.bounds.push_back({e.index + 1, true, p.colUpper[e.index]});
    }
    std::sort(c.constraints.begin(), c.constraints.end());
    std::sort(c.bounds.begin(), c.bounds.end(), [](const ConflictBound& a, const ConflictBound& b) {
        return a.variable != b.variable ? a.variable < b.variable : !a.upper && b.upper;
    });
    return c;
}

// Runs the LPs of the search on one watch: each reports as the stage "conflict", which
// counts its iterations from 0. The search was not asked for: it may take as long as the
// solve before it did, and at least a few seconds, and then ends with what it knows.
class Search {
  public:
    using Clock = std::chrono::steady_clock;
    Search(ProgressWatch& watch, Clock::duration budget)
        : watch_(watch), deadline_(Clock::now() + budget) {
        watch_.setStage("conflict");
    }
    ~Search() { watch_.setStage(""); }
    // 0 optimal, 1 infeasible, -1 stopped, out of time or failed.
    int solve(ClpSimplex& model, bool first) {
        WatchHandler handler(watch_, iterations_);
        model.passInEventHandler(&handler);
        if (first)
            model.initialSolve();
        else
            model.dual();
        iterations_ += model.numberIterations();
        // A step of a few iterations may not reach the handler: the watch hears of it here.
        bool go = watch_.poll(iterations_, 0);
        if (!go || watch_.stopRequested()) return -1;
        if (Clock::now() > deadline_) {
            outOfTime_ = true;
            return -1;
        }
        return model.status() == 0 || model.status() == 1 ? model.status() : -1;
    }
    // Stopped by the caller or by its budget: what is known so far still cannot hold.
    bool ended() const { return watch_.stopRequested() || outOfTime_; }

  private:
    ProgressWatch& watch_;
    Clock::time_point deadline_;
    bool outOfTime_ = false;
    long iterations_ = 0;
};

// The model with each member elastic: a row gets a column per side it may pass, a bound a
// copy of its variable's column (negated for a lower bound) that moves the variable past it.
struct Elastic {
    ClpSimplex model;
    std::vector<std::vector<int>> columns;  // per member
};

void buildElastic(Elastic& e, const Problem& p, const std::vector<Member>& members) {
    ClpSimplex& model = e.model;
    loadClp(model, p, std::vector<double>(p.n, 0.0));
    e.columns.assign(members.size(), {});
    std::vector<int> rows;
    std::vector<double> values;
    auto add = [&](std::size_t member) {
        double one = 1;
        model.addColumn(static_cast<int>(rows.size()), rows.data(), values.data(), 0.0,
                        COIN_DBL_MAX, one);
        e.columns[member].push_back(model.numberColumns() - 1);
    };
    for (std::size_t k = 0; k < members.size(); ++k) {
        const Member& m = members[k];
        if (m.kind == Kind::Row) {
            const int i = m.index;
            const Relation r = p.relation[i];
            rows.assign(1, i);
            if (r != Relation::Greater) {
                values.assign(1, -1.0);
                add(k);
            }
            if (r != Relation::Less) {
                values.assign(1, 1.0);
                add(k);
            }
            continue;
        }
        const int j = m.index;
        const double sign = m.kind == Kind::Lower ? -1.0 : 1.0;
        rows.assign(p.rowIndex.begin() + p.colStart[j], p.rowIndex.begin() + p.colStart[j + 1]);
        values.assign(p.value.begin() + p.colStart[j], p.value.begin() + p.colStart[j + 1]);
        for (double& v : values)
            v *= sign;
        add(k);
    }
}

// The elastic filter. Returns 1 with `set` the hard members that cannot hold, 0 when
// the rows and bounds hold together, -1 when stopped or failed.
int elasticFilter(const Problem& p, const std::vector<Member>& members, Search& search,
                  std::vector<Member>& set) {
    Elastic e;
    buildElastic(e, p, members);
    set.clear();
    for (bool first = true;; first = false) {
        int status = search.solve(e.model, first);
        if (status == 1) return 1;
        if (status < 0) return -1;
        if (e.model.objectiveValue() <= kFeasible) return set.empty() ? 0 : -1;
        const double* x = e.model.primalColumnSolution();
        bool hardened = false;
        for (std::size_t k = 0; k < members.size(); ++k) {
            bool givesWay = false;
            for (int c : e.columns[k])
                givesWay = givesWay || x[c] > kGivesWay;
            if (!givesWay) continue;
            for (int c : e.columns[k])
                e.model.setColumnUpper(c, 0.0);
            set.push_back(members[k]);
            hardened = true;
        }
        if (!hardened) return -1;
    }
}

// `p`'s columns (free but for the bounds in `set`) under the rows in `set`.
void loadSet(ClpSimplex& model, const Problem& p, const std::vector<Member>& set) {
    std::vector<int> rowAt(p.m, -1);
    int rows = 0;
    std::vector<double> cl(p.n, -COIN_DBL_MAX), cu(p.n, COIN_DBL_MAX), rl, ru;
    for (const Member& e : set) {
        if (e.kind == Kind::Row) {
            rowAt[e.index] = rows++;
            rl.push_back(clpBound(p.rowLower(e.index)));
            ru.push_back(clpBound(p.rowUpper(e.index)));
        } else if (e.kind == Kind::Lower) {
            cl[e.index] = p.colLower[e.index];
        } else {
            cu[e.index] = p.colUpper[e.index];
        }
    }
    std::vector<CoinBigIndex> start(1, 0);
    std::vector<int> index;
    std::vector<double> value;
    for (int j = 0; j < p.n; ++j) {
        for (int k = p.colStart[j]; k < p.colStart[j + 1]; ++k)
            if (rowAt[p.rowIndex[k]] >= 0) {
                index.push_back(rowAt[p.rowIndex[k]]);
                value.push_back(p.value[k]);
            }
        start.push_back(static_cast<CoinBigIndex>(index.size()));
    }
    CoinPackedMatrix matrix(true, rows, p.n, start.back(), value.data(), index.data(), start.data(),
                            nullptr);
    std::vector<double> zero(p.n, 0.0);
    model.setLogLevel(0);
    model.messageHandler()->setLogLevel(0);
    model.loadProblem(matrix, cl.data(), cu.data(), zero.data(), rl.data(), ru.data());
}

// The rows with a multiplier in the dual simplex's certificate of infeasibility, and the
// bounds of the variables their combination does not cancel. Empty when the solve gives no
// certificate.
std::vector<Member> certificateSet(const Problem& p, const ClpSimplex& model) {
    std::unique_ptr<double[]> ray(model.infeasibilityRay(false));
    if (!ray) return {};
    double largest = 0;
    for (int i = 0; i < p.m; ++i)
        largest = std::max(largest, std::fabs(ray[i]));
    if (!(largest > 0) || !std::isfinite(largest)) return {};
    std::vector<Member> set;
    std::vector<double> keep(p.n, 0.0), size(p.n, 0.0);
    std::vector<char> inSet(p.m, 0);
    for (int i = 0; i < p.m; ++i)
        if (std::fabs(ray[i]) > kTakesPart * largest) {
            inSet[i] = 1;
            set.push_back({Kind::Row, i});
        }
    for (int j = 0; j < p.n; ++j)
        for (int k = p.colStart[j]; k < p.colStart[j + 1]; ++k)
            if (inSet[p.rowIndex[k]]) {
                keep[j] += ray[p.rowIndex[k]] * p.value[k];
                size[j] += std::fabs(ray[p.rowIndex[k]] * p.value[k]);
            }
    for (int j = 0; j < p.n; ++j) {
        if (std::fabs(keep[j]) <= kTakesPart * size[j]) continue;
        if (p.colLower[j] > -kInfinity) set.push_back({Kind::Lower, j});
        if (p.colUpper[j] < kInfinity) set.push_back({Kind::Upper, j});
    }
    return set;
}

// The certificate filter. Returns 1 with `set` a set that cannot hold, 0 when the rows and
// bounds hold together, -1 when stopped or failed, 2 when the certificate gives no set.
int certificateFilter(const Problem& p, Search& search, std::vector<Member>& set) {
    ClpSimplex model;
    loadClp(model, p, std::vector<double>(p.n, 0.0));
    int status = search.solve(model, false);
    if (status != 1) return status;
    set = certificateSet(p, model);
    if (set.empty()) return 2;
    ClpSimplex check;
    loadSet(check, p, set);
    status = search.solve(check, false);
    return status == 1 ? 1 : status < 0 ? -1 : 2;
}

// Frees member `e` (row `row` of the model when it is a row), or puts it back.
void relaxMember(ClpSimplex& model, const Problem& p, const Member& e, int row, bool relax) {
    if (e.kind == Kind::Row)
        model.setRowBounds(row, relax ? -COIN_DBL_MAX : clpBound(p.rowLower(e.index)),
                           relax ? COIN_DBL_MAX : clpBound(p.rowUpper(e.index)));
    else if (e.kind == Kind::Lower)
        model.setColumnLower(e.index, relax ? -COIN_DBL_MAX : p.colLower[e.index]);
    else
        model.setColumnUpper(e.index, relax ? COIN_DBL_MAX : p.colUpper[e.index]);
}

// The deletion filter over the infeasible `set`: bounds first, so that a set keeps the
// constraints it can. Returns false when stopped before every member was tried.
bool deletionFilter(const Problem& p, std::vector<Member>& set, Search& search) {
    std::stable_partition(set.begin(), set.end(),
                          [](const Member& e) { return e.kind != Kind::Row; });
    ClpSimplex model;
    loadSet(model, p, set);
    std::vector<Member> left;
    bool complete = true;
    for (std::size_t k = 0, row = 0; k < set.size(); ++k) {
        const Member& e = set[k];
        const int at = e.kind == Kind::Row ? static_cast<int>(row++) : -1;
        if (!complete) {
            left.push_back(e);
            continue;
        }
        relaxMember(model, p, e, at, true);
        int status = search.solve(model, k == 0);
        // Infeasible without it: the others cannot hold either, and it stays out.
        if (status == 1) continue;
        relaxMember(model, p, e, at, false);
        left.push_back(e);
        complete = status == 0;
    }
    set = left;
    return complete;
}

}  // namespace

std::optional<Conflict> findConflict(const Problem& p, ProgressWatch& watch, bool certificateFirst,
                                     double leastSeconds) {
    // Bounds that contradict each other need no solver.
    for (int j = 0; j < p.n; ++j)
        if (p.colLower[j] > p.colUpper[j])
            return conflictOf(p, {{Kind::Lower, j}, {Kind::Upper, j}}, true);
    std::vector<Member> members = membersOf(p);
    const double budget = std::max(leastSeconds, watch.seconds());
    Search search(watch, std::chrono::duration_cast<Search::Clock::duration>(
                             std::chrono::duration<double>(budget)));
    std::vector<Member> set;
    int found = certificateFirst ? certificateFilter(p, search, set) : 2;
    if (found == 2) found = elasticFilter(p, members, search, set);
    if (found == 0) {
        if (!p.hasIntegers()) return std::nullopt;
        Conflict c;
        c.integerConditions = true;
        return c;
    }
    if (found < 0) {
        // Stopped before a smaller set was known: the whole model is what cannot hold.
        if (search.ended()) return conflictOf(p, members, false);
        return std::nullopt;
    }
    bool reduced = deletionFilter(p, set, search);
    return conflictOf(p, set, reduced);
}

}  // namespace oredit::solve
