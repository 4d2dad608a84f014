// The conflict of an infeasible model: the set given cannot hold on its own, and every set
// with one member fewer can.
#include "solve/conflict.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>

#include "solvetest.h"

namespace oredit::solve {
namespace {

using test::kNone;
using test::recordWith;
using test::RowSpec;

std::vector<float> rowOf(const HostRecord& rec, int i) {
    std::vector<float> coef;
    for (int j = 1; j <= rec.numVars; ++j)
        coef.push_back(static_cast<float>(rec.getCoefficient(i, j)));
    return coef;
}

// The linear model made of the members of `c` alone, but for member `without` (counting
// the constraints first, then the bounds; -1: none). Bounds outside the set are none.
HostRecord modelOf(const HostRecord& rec, const Conflict& c, int without = -1) {
    std::vector<RowSpec> rows;
    int member = 0;
    for (int i : c.constraints)
        if (member++ != without)
            rows.push_back({rowOf(rec, i), rec.store.conType(i), rec.store.conRhs(i)});
    HostRecord set = recordWith(EditorKind::Orvane, rec.numVars, rows);
    for (int j = 1; j <= rec.numVars; ++j) {
        set.store.varLower(j) = -kNone;
        set.store.varUpper(j) = kNone;
    }
    for (const ConflictBound& b : c.bounds) {
        if (member++ == without) continue;
        if (b.upper)
            set.store.varUpper(b.variable) = static_cast<float>(b.value);
        else
            set.store.varLower(b.variable) = static_cast<float>(b.value);
    }
    return set;
}

// The set cannot hold, and it is the smallest: each member is needed.
void expectIrreducible(const HostRecord& rec, const Conflict& c) {
    EXPECT_TRUE(c.irreducible);
    EXPECT_FALSE(c.integerConditions);
    EXPECT_EQ(solveRecord(modelOf(rec, c)).outcome, Outcome::Infeasible);
    const int members = static_cast<int>(c.constraints.size() + c.bounds.size());
    for (int k = 0; k < members; ++k)
        EXPECT_EQ(solveRecord(modelOf(rec, c, k)).outcome, Outcome::Optimal) << "without " << k;
}

struct Bound {
    int variable;
    bool upper;
};

std::vector<Bound> boundsOf(const Conflict& c) {
    std::vector<Bound> b;
    for (const ConflictBound& e : c.bounds)
        b.push_back({e.variable, e.upper});
    return b;
}

bool operator==(const Bound& a, const Bound& b) {
    return a.variable == b.variable && a.upper == b.upper;
}

// m rows over n variables that hold at a point, and a cycle of `chain` rows
// X(a) - X(b) >= 1 that cannot. The cycle's variables enter the other rows only on the side
// that helps them hold, so those rows hold at the point whatever values >= 0 the cycle's
// variables take, and the cycle is the one set that cannot hold.
HostRecord chainAmongRows(int chain, int m, int n) {
    std::mt19937 random(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<float> point(n);
    for (float& x : point)
        x = static_cast<float>(pick(1, 10));
    std::vector<int> cycle;
    for (int k = 0; k < chain; ++k)
        cycle.push_back(k * 37 % n);  // distinct while chain * 37 < n
    std::vector<char> inCycle(n, 0);
    for (int v : cycle)
        inCycle[v] = 1;
    std::vector<RowSpec> rows;
    for (int i = 0; i < m; ++i) {
        std::vector<float> coef(n, 0);
        const bool atMost = pick(0, 1) == 0;
        double activity = 0;
        for (int t = 0; t < 10; ++t) {
            const int j = pick(0, n - 1);
            float a = static_cast<float>(pick(1, 9) * (pick(0, 1) ? 1 : -1));
            if (inCycle[j]) a = std::fabs(a) * (atMost ? -1 : 1);
            coef[j] += a;
        }
        for (int j = 0; j < n; ++j)
            if (!inCycle[j]) activity += coef[j] * point[j];
        const float slack = static_cast<float>(pick(0, 5));
        if (atMost)
            rows.push_back({coef, 1, static_cast<float>(activity + slack)});
        else
            rows.push_back({coef, -1, static_cast<float>(activity - slack)});
    }
    for (int k = 0; k < chain; ++k) {
        std::vector<float> coef(n, 0);
        coef[cycle[k]] = 1;
        coef[cycle[(k + 1) % chain]] = -1;
        rows.insert(rows.begin() + (k * 131) % static_cast<int>(rows.size()), {coef, -1, 1});
    }
    HostRecord rec = recordWith(EditorKind::Orvane, n, rows);
    std::vector<float> cost(n);
    for (float& c : cost)
        c = static_cast<float>(pick(1, 5));
    test::setObjective(rec, cost, -1);
    return rec;
}

TEST(Conflict, IsTheSmallestSetThatCannotHold) {
    struct Case {
        const char* what;
        int n;
        std::vector<RowSpec> rows;
        void (*bounds)(HostRecord&);
        std::vector<int> constraints;
        std::vector<Bound> bounds_;
    };
    auto none = [](HostRecord&) {};
    const Case cases[] = {
        {"a row that two upper bounds contradict",
         3,
         {{{0, 1, 1}, 1, 50}, {{1, 1, 0}, -1, 10}, {{1, 0, 1}, 1, 9}},
         [](HostRecord& r) {
             r.store.varUpper(1) = 3;
             r.store.varUpper(2) = 4;
         },
         {2},
         {{1, true}, {2, true}}},
        {"rows that contradict each other through a chain of three",
         4,
         {{{1, -1, 0, 0}, -1, 1},
          {{0, 0, 1, 1}, 1, 7},
          {{0, 1, -1, 0}, -1, 1},
          {{1, 1, 1, 1}, 1, 40},
          {{-1, 0, 1, 0}, -1, 1}},
         none,
         {1, 3, 5},
         {}},
        {"a row below what the default lower bounds allow",
         3,
         {{{1, 2, 0}, 1, -1}, {{0, 1, 1}, -1, 2}},
         none,
         {1},
         {{1, false}, {2, false}}},
        {"equalities that pin a variable twice",
         2,
         {{{1, 1}, 2, 5}, {{1, -1}, 2, 1}, {{1, 0}, 2, 2}},
         none,
         {1, 2, 3},
         {}},
        {"a lower bound above the upper bound",
         2,
         {{{1, 1}, 1, 10}},
         [](HostRecord& r) {
             r.store.varLower(1) = 5;
             r.store.varUpper(1) = 3;
         },
         {},
         {{1, false}, {1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostRecord rec = recordWith(EditorKind::Orvane, c.n, c.rows);
        test::setObjective(rec, std::vector<float>(c.n, 1), 1);
        c.bounds(rec);
        Solution s = solveRecord(rec);
        ASSERT_EQ(s.outcome, Outcome::Infeasible);
        ASSERT_TRUE(s.conflict);
        EXPECT_EQ(s.conflict->constraints, c.constraints);
        EXPECT_EQ(boundsOf(*s.conflict), c.bounds_);
        expectIrreducible(rec, *s.conflict);
    }
}

// The elastic filter, which takes over when the certificate's set holds after all, finds
// an irreducible set too.
TEST(Conflict, ElasticFilterFindsTheSmallestSetToo) {
    HostRecord chain = chainAmongRows(6, 300, 250);
    HostRecord bounds = recordWith(EditorKind::Orvane, 3,
                                   {{{0, 1, 1}, 1, 50}, {{1, 1, 0}, -1, 10}, {{1, 0, 1}, 1, 9}});
    bounds.store.varUpper(1) = 3;
    bounds.store.varUpper(2) = 4;
    HostRecord below = recordWith(EditorKind::Orvane, 3, {{{1, 2, 0}, 1, -1}, {{0, 1, 1}, -1, 2}});
    for (const HostRecord* rec : {&chain, &bounds, &below}) {
        SCOPED_TRACE(rec->numCons);
        Problem p;
        std::string error;
        ASSERT_TRUE(buildProblem(*rec, p, error)) << error;
        SolveOptions o;
        ProgressWatch watch(o);
        std::optional<Conflict> c = findConflict(p, watch, false);
        ASSERT_TRUE(c);
        expectIrreducible(*rec, *c);
    }
}

TEST(Conflict, BoundsCarryTheirValues) {
    HostRecord rec = recordWith(EditorKind::Orvane, 2, {{{1, 1}, -1, 10}});
    rec.store.varUpper(1) = 3;
    rec.store.varUpper(2) = 4.5f;
    Solution s = solveRecord(rec);
    ASSERT_TRUE(s.conflict);
    ASSERT_EQ(s.conflict->bounds.size(), 2u);
    EXPECT_EQ(s.conflict->bounds[0].value, 3);
    EXPECT_EQ(s.conflict->bounds[1].value, 4.5);

    HostRecord below = recordWith(EditorKind::Orvane, 1, {{{1}, 1, -2}});
    s = solveRecord(below);
    ASSERT_TRUE(s.conflict);
    ASSERT_EQ(s.conflict->bounds.size(), 1u);
    EXPECT_EQ(s.conflict->bounds[0].value, 0);  // the lower bound no one typed
    EXPECT_FALSE(s.conflict->bounds[0].upper);
}

// Every host: the conflict is among the rows and bounds; an integer model whose
// relaxation holds is infeasible by its integer conditions alone.
TEST(Conflict, EveryKindOfModel) {
    const std::vector<RowSpec> rows = {{{1, 1}, -1, 5}, {{1, 0}, 1, 2}, {{1, 1}, 1, 3}};
    struct Case {
        EditorKind kind;
        bool integer;
    };
    const Case cases[] = {{EditorKind::Orvane, false},
                          {EditorKind::Orvane, true},
                          {EditorKind::Taberin, false},
                          {EditorKind::Muskal, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " integer " << c.integer);
        HostRecord rec = recordWith(c.kind, 2, rows);
        if (c.kind == EditorKind::Taberin)
            test::setGoal(rec, 1, {1, 1}, 1);
        else
            test::setObjective(rec, {1, 1}, 1);
        if (c.kind == EditorKind::Muskal) rec.store.quadCoef(1, 1) = -1;
        if (c.integer) rec.store.varKind(1) = 1;
        Solution s = solveRecord(rec);
        ASSERT_EQ(s.outcome, Outcome::Infeasible);
        ASSERT_TRUE(s.conflict);
        EXPECT_EQ(s.conflict->constraints, (std::vector<int>{1, 3}));
        expectIrreducible(rec, *s.conflict);
    }

    // 2 X1 = 1 with X1 integer: the relaxation holds at X1 = 0.5.
    HostRecord rec = recordWith(EditorKind::Orvane, 2, {{{2, 0}, 2, 1}, {{0, 1}, 1, 4}});
    test::setObjective(rec, {1, 1}, 1);
    rec.store.varKind(1) = 1;
    Solution s = solveRecord(rec);
    ASSERT_EQ(s.outcome, Outcome::Infeasible);
    ASSERT_TRUE(s.conflict);
    EXPECT_TRUE(s.conflict->integerConditions);
    EXPECT_TRUE(s.conflict->constraints.empty());
    EXPECT_TRUE(s.conflict->bounds.empty());
}

TEST(Conflict, LargeModelWithinFiveSeconds) {
    const int chain = 15;
    HostRecord rec = chainAmongRows(chain, 2000, 1000);
    ASSERT_EQ(rec.numCons, 2000 + chain);
    auto start = std::chrono::steady_clock::now();
    Solution s = solveRecord(rec);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(s.outcome, Outcome::Infeasible);
    EXPECT_LT(seconds, 5.0);
    ASSERT_TRUE(s.conflict);
    EXPECT_EQ(s.conflict->constraints.size(), static_cast<std::size_t>(chain));
    EXPECT_TRUE(s.conflict->bounds.empty());
    expectIrreducible(rec, *s.conflict);
}

// A stop (Esc) during the search ends it with a set that cannot hold, not reduced: the
// whole model while the first solve runs, what is left to try during the deletion filter.
TEST(Conflict, StopRequestEndsTheSearchWithWhatIsKnown) {
    HostRecord rec = chainAmongRows(6, 300, 250);
    SolveOptions counting;
    counting.reportEvery = 0;
    int calls = 0;
    counting.progress = [&](const Progress& p) {
        calls += p.stage == "conflict";
        return true;
    };
    Solution full = solveRecord(rec, counting);
    ASSERT_TRUE(full.conflict);
    ASSERT_GT(calls, 3);
    const std::size_t rows = static_cast<std::size_t>(rec.numCons);
    for (int stopAt : {1, calls - 3}) {
        SCOPED_TRACE(testing::Message() << "stopped at report " << stopAt << " of " << calls);
        SolveOptions o;
        o.reportEvery = 0;
        int seen = 0, after = 0;
        o.progress = [&](const Progress& p) {
            if (seen >= stopAt) ++after;
            return p.stage != "conflict" || ++seen < stopAt;
        };
        Solution s = solveRecord(rec, o);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(s.outcome, Outcome::Infeasible);
        ASSERT_TRUE(s.conflict);
        EXPECT_FALSE(s.conflict->irreducible);
        EXPECT_EQ(solveRecord(modelOf(rec, *s.conflict)).outcome, Outcome::Infeasible);
        if (stopAt == 1) {
            EXPECT_EQ(s.conflict->constraints.size(), rows);
        } else {
            EXPECT_LT(s.conflict->constraints.size(), rows);
        }
    }
}

// The search has a time of its own: as long as the solve took, and at least
// `conflictSeconds`. Past it the search ends with a set that cannot hold, not reduced; a
// model whose search is quick is reduced within it.
TEST(Conflict, ItsOwnTimeEndsTheSearchWithWhatIsKnown) {
    // Its search takes some thirty solves of the size of the model's own.
    HostRecord rec = chainAmongRows(25, 2, 1000);
    SolveOptions unhurried;
    Solution reduced = solveRecord(rec, unhurried);
    ASSERT_TRUE(reduced.conflict);
    EXPECT_TRUE(reduced.conflict->irreducible);
    expectIrreducible(rec, *reduced.conflict);

    SolveOptions o;
    o.conflictSeconds = 0;
    Solution s = solveRecord(rec, o);
    EXPECT_EQ(s.outcome, Outcome::Infeasible);
    ASSERT_TRUE(s.conflict);
    EXPECT_FALSE(s.conflict->irreducible);
    EXPECT_GE(s.conflict->constraints.size(), reduced.conflict->constraints.size());
    EXPECT_EQ(solveRecord(modelOf(rec, *s.conflict)).outcome, Outcome::Infeasible);
    const std::vector<std::string> report = reportLines(s);
    EXPECT_NE(std::find(report.begin(), report.end(), "(not reduced to the smallest set)"),
              report.end());
}

// The time limit bounds the search as it bounds the solve: a watch whose time is up stops
// it at its first step, with the whole model as the set that cannot hold.
TEST(Conflict, TimeLimitEndsTheSearch) {
    HostRecord rec = chainAmongRows(6, 300, 250);
    Problem p;
    std::string error;
    ASSERT_TRUE(buildProblem(rec, p, error)) << error;
    SolveOptions o;
    o.timeLimit = 1e-9;
    ProgressWatch watch(o);
    std::optional<Conflict> c = findConflict(p, watch);
    EXPECT_TRUE(watch.timeLimitReached());
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->irreducible);
    EXPECT_EQ(c->constraints.size(), static_cast<std::size_t>(rec.numCons));
}

}  // namespace
}  // namespace oredit::solve
