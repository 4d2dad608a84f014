// Cost and right-hand-side ranges, checked by what the model does when a cost or a
// right-hand side is moved to either side of each limit and solved again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "host/text.h"
#include "solvetest.h"

namespace oredit::solve {
namespace {

using test::kNone;
using test::productMix;  // max 3 X1 + 5 X2 under three rows; optimum (2, 6)
using test::recordWith;
using test::RowSpec;
using test::setObjective;

SolveOptions withRanges() {
    SolveOptions o;
    o.ranges = true;
    return o;
}

// Both are optima, and the values `of` picks from them agree.
template <class Item, class Pick>
bool agree(const Solution& a, const Solution& b, const std::vector<Item> Solution::*items,
           Pick of) {
    if (a.outcome != Outcome::Optimal || b.outcome != Outcome::Optimal) return false;
    for (std::size_t k = 0; k < (a.*items).size(); ++k) {
        double x = of((a.*items)[k]), y = of((b.*items)[k]);
        if (std::fabs(x - y) > 1e-7 * (1 + std::fabs(y))) return false;
    }
    return true;
}

bool samePoint(const Solution& a, const Solution& b) {
    return agree(a, b, &Solution::variables, [](const VariableValue& v) { return v.value; });
}

bool sameDuals(const Solution& a, const Solution& b) {
    return agree(a, b, &Solution::constraints, [](const ConstraintValue& c) { return c.dual; });
}

// The basis status of the variable or constraint called `name`.
BasisStatus statusNamed(const Solution& s, const std::string& name) {
    for (const VariableValue& v : s.variables)
        if (v.name == name) return v.basis;
    for (const ConstraintValue& c : s.constraints)
        if (c.name == name) return c.basis;
    ADD_FAILURE() << "nothing is called " << name;
    return BasisStatus::None;
}

// How far inside or outside a limit the model is moved: well above the precision of a
// stored single, well below the width of the range.
double stepAt(double limit, const RangeLimit& other) {
    double step = 1e-4 * std::max(1.0, std::fabs(limit));
    if (other.value) step = std::min(step, std::fabs(limit - *other.value) / 4);
    return step;
}

// Moves one number of the model (a cost, a right-hand side) to `v` and solves again.
using Move = std::function<Solution(double v)>;
// Whether the solution moved to holds what the range says it holds.
using Holds = std::function<bool(const Solution&)>;

// Each finite limit: the property holds just inside and fails just outside, where the
// named variable changes its basis status (when the basis past the limit is the only one);
// no limit: it holds far out.
void checkLimit(const char* side, double at, const RangeLimit& limit, const RangeLimit& other,
                int outward, const Solution& s, const Move& move, const Holds& holds) {
    SCOPED_TRACE(side);
    if (!limit.value) {
        double far = at + outward * 1000 * (1 + std::fabs(at));
        EXPECT_TRUE(holds(move(far))) << "far out at " << far;
        return;
    }
    EXPECT_LE(outward * (at - *limit.value), 1e-12 * (1 + std::fabs(at)));
    double step = stepAt(*limit.value, other);
    ASSERT_GT(step, 0) << "a range of no width";
    EXPECT_TRUE(holds(move(*limit.value - outward * step))) << "inside " << *limit.value;
    Solution outside = move(*limit.value + outward * step);
    EXPECT_FALSE(holds(outside)) << "outside " << *limit.value;
    ASSERT_TRUE(limit.variable) << "no variable named at " << *limit.value;
    if (outside.outcome == Outcome::Optimal && !outside.degenerate) {
        EXPECT_NE(statusNamed(outside, *limit.variable), statusNamed(s, *limit.variable))
            << *limit.variable << " keeps its status past " << *limit.value;
    }
}

// Sets the cost of variable j (1-based) in the objective that is ranged.
using CostSetter = std::function<void(HostRecord&, int j, float v)>;

void setLinearCost(HostRecord& rec, int j, float v) {
    rec.store.objCoef(j) = v;
}

// The optimum of `rec` with its ranges, which the checks below need non-degenerate.
Solution rangedOptimum(const HostRecord& rec) {
    Solution s = solveRecord(rec, withRanges());
    EXPECT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_FALSE(s.degenerate);
    return s;
}

// `rec` changed by `change`, solved again.
Solution solveChanged(const HostRecord& rec, const std::function<void(HostRecord&)>& change) {
    HostRecord r = rec;
    change(r);
    return solveRecord(r, withRanges());
}

// Each limit of the cost of each variable (`costs`) or of the right-hand side of each
// constraint of the optimum of `rec`.
void checkRanges(const HostRecord& rec, bool costs, const CostSetter& setCost) {
    const Solution s = rangedOptimum(rec);
    if (s.outcome != Outcome::Optimal || s.degenerate) return;
    Holds holds = [&](const Solution& t) { return costs ? samePoint(t, s) : sameDuals(t, s); };
    for (int k = 1; k <= (costs ? rec.numVars : rec.numCons); ++k) {
        Move move = [&](double x) {
            return solveChanged(rec, [&](HostRecord& r) {
                if (costs)
                    setCost(r, k, static_cast<float>(x));
                else
                    r.store.conRhs(k) = static_cast<float>(x);
            });
        };
        if (costs) {
            const VariableValue& v = s.variables[k - 1];
            SCOPED_TRACE(v.name);
            checkLimit("cost lower", v.cost, v.costLower, v.costUpper, -1, s, move, holds);
            checkLimit("cost upper", v.cost, v.costUpper, v.costLower, 1, s, move, holds);
        } else {
            const ConstraintValue& c = s.constraints[k - 1];
            SCOPED_TRACE(c.name);
            checkLimit("rhs lower", c.rhs, c.rhsLower, c.rhsUpper, -1, s, move, holds);
            checkLimit("rhs upper", c.rhs, c.rhsUpper, c.rhsLower, 1, s, move, holds);
        }
    }
}

void checkCostRanges(const HostRecord& rec, const CostSetter& setCost = setLinearCost) {
    checkRanges(rec, true, setCost);
}

void checkRhsRanges(const HostRecord& rec) {
    checkRanges(rec, false, setLinearCost);
}

// min 2.5 X1 + 3 X2 + X3 - X4: X1 + X2 >= 3, X2 + X3 + X4 = 6, X1 - X3 <= 1, X4 <= 2.
// Optimum X2 = 3, X3 = 1 with X1 at its lower and X4 at its upper bound.
HostRecord mixedRows() {
    HostRecord rec =
        recordWith(EditorKind::Orvane, 4,
                   {{{1, 1, 0, 0}, -1, 3}, {{0, 1, 1, 1}, 2, 6}, {{1, 0, -1, 0}, 1, 1}});
    setObjective(rec, {2.5f, 3, 1, -1}, -1);
    rec.store.varUpper(4) = 2;
    return rec;
}

// No constraints, only bounds: each variable sits at the bound its cost favours.
HostRecord boundsOnly() {
    HostRecord rec = recordWith(EditorKind::Orvane, 2, {});
    setObjective(rec, {1, -1}, 1);
    rec.store.varUpper(1) = 5;
    rec.store.varUpper(2) = 3;
    return rec;
}

// Small models of random whole numbers: a product mix (max, <=) or a diet (min, >=), one
// variable with an upper bound. Those that come out degenerate are passed over.
HostRecord randomModel(unsigned seed) {
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const bool diet = seed % 2 == 1;
    const int n = pick(3, 6), m = pick(2, 5);
    std::vector<RowSpec> rows;
    for (int i = 0; i < m; ++i) {
        std::vector<float> coef;
        for (int j = 0; j < n; ++j)
            coef.push_back(static_cast<float>(pick(0, 3) == 0 ? 0 : pick(1, 9)));
        rows.push_back({coef, diet ? -1 : 1, static_cast<float>(pick(20, 90))});
    }
    HostRecord rec = recordWith(EditorKind::Orvane, n, rows);
    std::vector<float> cost;
    for (int j = 0; j < n; ++j)
        cost.push_back(static_cast<float>(pick(1, 12)));
    setObjective(rec, cost, diet ? -1 : 1);
    rec.store.varUpper(pick(1, n)) = static_cast<float>(pick(2, 8));
    return rec;
}

std::vector<HostRecord> nonDegenerateModels() {
    std::vector<HostRecord> models{productMix(), mixedRows(), boundsOnly()};
    for (unsigned seed = 1; models.size() < 8 && seed < 200; ++seed) {
        HostRecord rec = randomModel(seed);
        Solution s = solveRecord(rec, withRanges());
        if (s.outcome == Outcome::Optimal && !s.degenerate) models.push_back(rec);
    }
    return models;
}

TEST(Ranging, CostLimitsKeepTheSolutionInsideAndChangeItOutside) {
    std::vector<HostRecord> models = nonDegenerateModels();
    ASSERT_EQ(models.size(), 8u);
    for (std::size_t k = 0; k < models.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "model " << k);
        checkCostRanges(models[k]);
    }
}

TEST(Ranging, RhsLimitsKeepTheDualPricesInsideAndChangeThemOutside) {
    std::vector<HostRecord> models = nonDegenerateModels();
    for (std::size_t k = 0; k < models.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "model " << k);
        checkRhsRanges(models[k]);
    }
}

// The figures of the product mix, which a textbook works by hand: X1's cost may go from 0
// to 7.5, X2's from 2 up; R2's right-hand side from 6 to 18, R3's from 12 to 24; R1 is not
// binding and may go down to its activity 2.
TEST(Ranging, ProductMixHasItsTextbookRanges) {
    Solution s = solveRecord(productMix(), withRanges());
    ASSERT_EQ(s.rangeScope, RangeScope::Linear);
    struct Expected {
        const RangeLimit& got;
        std::optional<double> value;
        std::optional<std::string> variable;
    };
    const Expected cases[] = {
        {s.variables[0].costLower, 0, "R3"},   {s.variables[0].costUpper, 7.5, "R2"},
        {s.variables[1].costLower, 2, "R2"},   {s.variables[1].costUpper, {}, {}},
        {s.constraints[0].rhsLower, 2, "R1"},  {s.constraints[0].rhsUpper, {}, {}},
        {s.constraints[1].rhsLower, 6, "R1"},  {s.constraints[1].rhsUpper, 18, "X1"},
        {s.constraints[2].rhsLower, 12, "X1"}, {s.constraints[2].rhsUpper, 24, "R1"},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(testing::Message() << (e.value ? *e.value : -1));
        ASSERT_EQ(e.got.value.has_value(), e.value.has_value());
        if (e.value) {
            EXPECT_NEAR(*e.got.value, *e.value, 1e-12);
        }
        EXPECT_EQ(e.got.variable, e.variable);
    }
    EXPECT_EQ(s.variables[0].cost, 3);
    EXPECT_EQ(s.variables[1].cost, 5);
}

// A run not asked for ranges has the basis statuses but no ranges.
TEST(Ranging, OnlyWhenAsked) {
    Solution s = solveRecord(productMix());
    EXPECT_EQ(s.rangeScope, RangeScope::None);
    for (const VariableValue& v : s.variables) {
        EXPECT_NE(v.basis, BasisStatus::None);
        EXPECT_FALSE(v.costLower.value || v.costUpper.value);
    }
    for (const ConstraintValue& c : s.constraints)
        EXPECT_FALSE(c.rhsLower.value || c.rhsUpper.value);
}

// Degenerate solutions are told apart: a basic variable at a bound, or a non-basic one
// whose reduced cost is 0 (another optimum along it).
TEST(Ranging, TellsDegenerateSolutions) {
    struct Case {
        const char* what;
        std::vector<RowSpec> rows;
        std::vector<float> cost;
        bool degenerate;
    };
    const Case cases[] = {
        {"one vertex", {{{1, 0}, 1, 4}, {{0, 1}, 1, 6}}, {3, 5}, false},
        {"three rows through the optimum",
         {{{1, 0}, 1, 4}, {{0, 1}, 1, 6}, {{1, 1}, 1, 10}},
         {3, 5},
         true},
        {"a cost parallel to a row", {{{1, 1}, 1, 10}, {{1, 0}, 1, 6}}, {2, 2}, true},
        {"a row that touches the optimum from outside",
         {{{1, 0}, 1, 4}, {{0, 1}, 1, 6}, {{1, -1}, 1, -2}},
         {3, 5},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostRecord rec = recordWith(EditorKind::Orvane, 2, c.rows);
        setObjective(rec, c.cost, 1);
        Solution s = solveRecord(rec, withRanges());
        ASSERT_EQ(s.outcome, Outcome::Optimal);
        EXPECT_EQ(s.degenerate, c.degenerate);
    }
}

// The ranges of an integer model are those of its linear model with the integer variables
// fixed at their values: they hold there, and the integer variables have none.
TEST(Ranging, IntegerModelsAreRangedWithTheIntegersFixed) {
    // max 5 X1 + 4 X2 + 3 X3, X1 and X2 integer: 6 X1 + 4 X2 + 2 X3 <= 25,
    // X1 + 2 X2 + X3 <= 8, X3 - X1 <= 4.5.
    HostRecord rec = recordWith(EditorKind::Orvane, 3,
                                {{{6, 4, 2}, 1, 25}, {{1, 2, 1}, 1, 8}, {{-1, 0, 1}, 1, 4.5f}});
    setObjective(rec, {5, 4, 3}, 1);
    rec.store.varKind(1) = rec.store.varKind(2) = 1;
    Solution s = solveRecord(rec, withRanges());
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    ASSERT_EQ(s.rangeScope, RangeScope::IntegerFixed);

    HostRecord fixed = rec;
    for (int j = 1; j <= 2; ++j) {
        fixed.store.varKind(j) = 0;
        fixed.store.varLower(j) = fixed.store.varUpper(j) =
            static_cast<float>(s.variables[j - 1].value);
    }
    Solution linear = solveRecord(fixed, withRanges());
    ASSERT_EQ(linear.rangeScope, RangeScope::Linear);
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(s.variables[j].name);
        EXPECT_EQ(s.variables[j].basis, linear.variables[j].basis);
        EXPECT_EQ(s.variables[j].costLower.value, linear.variables[j].costLower.value);
        EXPECT_EQ(s.variables[j].costUpper.value, linear.variables[j].costUpper.value);
    }
    for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(s.variables[j].basis, BasisStatus::Fixed);
        EXPECT_FALSE(s.variables[j].costLower.value || s.variables[j].costUpper.value);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.constraints[i].rhsLower.value, linear.constraints[i].rhsLower.value);
        EXPECT_EQ(s.constraints[i].rhsUpper.value, linear.constraints[i].rhsUpper.value);
    }
    checkCostRanges(fixed);
    checkRhsRanges(fixed);
}

// Goal models are ranged at the stage of the last goal, the earlier goals held: moving the
// last goal's coefficient inside its range leaves the solution, outside changes it.
TEST(Ranging, GoalModelsAreRangedAtTheLastGoal) {
    // Goal 1: max X1 + X2 (optimum 10 on X1 + X2 <= 10); goal 2: max 3 X1 + X2 within it,
    // X1 <= 6 by a row.
    HostRecord rec = recordWith(EditorKind::Taberin, 2, {{{1, 1}, 1, 10}, {{1, 0}, 1, 6}}, 2);
    test::setGoal(rec, 1, {1, 1}, 1);
    test::setGoal(rec, 2, {3, 1}, 1);
    Solution s = solveRecord(rec, withRanges());
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_EQ(s.rangeScope, RangeScope::GoalStage);
    EXPECT_EQ(s.rangeGoal, 2);
    EXPECT_EQ(s.variables[0].cost, 3);
    checkCostRanges(rec, [](HostRecord& r, int j, float v) { r.store.goalCoef(2, j) = v; });
}

TEST(Ranging, QuadraticModelsAreNotRangedUnlessTheirQuadraticPartIsZero) {
    HostRecord rec = recordWith(EditorKind::Muskal, 2, {{{1, 1}, 1, 4}});
    setObjective(rec, {1, 2}, 1);
    rec.store.quadCoef(1, 1) = -1;
    Solution s = solveRecord(rec, withRanges());
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_EQ(s.rangeScope, RangeScope::Quadratic);
    EXPECT_FALSE(s.variables[0].costLower.value || s.variables[0].costUpper.value);

    // max X1 + 2 X2 on X1 + X2 <= 4: X2 takes all of it while its cost is above X1's.
    rec.store.quadCoef(1, 1) = 0;
    s = solveRecord(rec, withRanges());
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    EXPECT_EQ(s.rangeScope, RangeScope::Linear);
    ASSERT_TRUE(s.variables[1].costLower.value);
    EXPECT_NEAR(*s.variables[1].costLower.value, 1, 1e-12);
}

// Only a goal whose optimum could give way gets a row that holds it, so the rows after the
// model's are not goal 1, 2, ... in turn: each is named by the goal it holds. Goal 1 (X1 at
// 4) is held by its prices alone; goal 2 (X3 at 6, X2 priced 5E-10) needs a row; in goal
// 3's stage that row is what ends the range of X3 <= 6 below.
TEST(Ranging, TheRowsThatHoldEarlierGoalsAreNamedByTheirGoal) {
    HostRecord rec = recordWith(EditorKind::Taberin, 3,
                                {{{1, 0, 0}, 1, 4}, {{0, 1, 1}, 1, 10}, {{0, 0, 1}, 1, 6}}, 3);
    test::setGoal(rec, 1, {1, 0, 0}, 1);
    test::setGoal(rec, 2, {0, -5e-10f, 1}, 1);
    test::setGoal(rec, 3, {0, 1, 0}, 1);
    Solution s = solveRecord(rec, withRanges());
    ASSERT_EQ(s.outcome, Outcome::Optimal);
    ASSERT_EQ(s.rangeScope, RangeScope::GoalStage);
    EXPECT_NEAR(test::valueOf(s, "X2"), 4, 1e-9);
    EXPECT_NEAR(test::valueOf(s, "X3"), 6, 1e-6);
    const ConstraintValue& c = s.constraints[2];
    ASSERT_TRUE(c.rhsLower.value.has_value());
    EXPECT_EQ(c.rhsLower.variable.value_or(""), "Goal 2");
}

}  // namespace
}  // namespace oredit::solve
