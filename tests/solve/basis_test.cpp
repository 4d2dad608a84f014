// Basis statuses against the values, bounds and prices of the solution they describe.
#include <gtest/gtest.h>

#include <cmath>

#include "host/text.h"
#include "publicmodels.h"
#include "solvetest.h"

namespace oredit::solve {
namespace {

using test::kNone;
using test::recordWith;

bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-7 * std::max(1.0, std::fabs(b));
}

// The statuses say where each variable and row sits; with `prices`, a non-basic member's
// price has the sign that makes it stay there (in the objective's sense, moving off its
// bound into its range does not improve it); with `wholeBasis`, there is one basic member
// per row.
void expectStatusesFit(const HostRecord& rec, const Solution& s, bool prices, bool wholeBasis) {
    // Prices as a minimisation sees them (goal models: the last goal's stage).
    const bool maximise = s.goalModel() ? s.goals.back().maximise : s.maximise;
    const double sense = maximise ? -1 : 1;
    int basic = 0;
    for (int j = 1; j <= rec.numVars; ++j) {
        const VariableValue& v = s.variables[j - 1];
        SCOPED_TRACE(v.name);
        const double lower =
            rec.store.varLower(j) <= -1e30f ? -INFINITY : asWritten(rec.store.varLower(j));
        const double upper =
            rec.store.varUpper(j) >= 1e30f ? INFINITY : asWritten(rec.store.varUpper(j));
        const double d = sense * v.reducedCost;
        switch (v.basis) {
            case BasisStatus::Basic:
                ++basic;
                EXPECT_GE(v.value, lower - 1e-7);
                EXPECT_LE(v.value, upper + 1e-7);
                break;
            case BasisStatus::AtLower:
                EXPECT_TRUE(near(v.value, lower)) << v.value;
                EXPECT_LT(lower, upper);
                if (prices) {
                    EXPECT_GE(d, -1e-7);
                }
                break;
            case BasisStatus::AtUpper:
                EXPECT_TRUE(near(v.value, upper)) << v.value;
                EXPECT_LT(lower, upper);
                if (prices) {
                    EXPECT_LE(d, 1e-7);
                }
                break;
            case BasisStatus::Fixed:
                EXPECT_EQ(lower, upper);
                EXPECT_TRUE(near(v.value, lower));
                break;
            case BasisStatus::Free:
                EXPECT_TRUE(std::isinf(lower) && std::isinf(upper));
                EXPECT_NEAR(v.value, 0, 1e-9);
                break;
            case BasisStatus::Superbasic:
                EXPECT_GT(v.value, lower);
                EXPECT_LT(v.value, upper);
                break;
            case BasisStatus::None:
                ADD_FAILURE() << "no status";
        }
    }
    for (const ConstraintValue& c : s.constraints) {
        SCOPED_TRACE(c.name);
        const double y = sense * c.dual;
        switch (c.basis) {
            case BasisStatus::Basic:
                ++basic;
                EXPECT_GE(c.slack, -1e-7 * std::max(1.0, std::fabs(c.rhs)));
                break;
            case BasisStatus::AtLower:  // a binding >=: more right-hand side costs more
                EXPECT_EQ(c.relation, Relation::Greater);
                EXPECT_TRUE(near(c.activity, c.rhs));
                if (prices) {
                    EXPECT_GE(y, -1e-7);
                }
                break;
            case BasisStatus::AtUpper:  // a binding <=: more right-hand side costs less
                EXPECT_EQ(c.relation, Relation::Less);
                EXPECT_TRUE(near(c.activity, c.rhs));
                if (prices) {
                    EXPECT_LE(y, 1e-7);
                }
                break;
            case BasisStatus::Fixed:
                EXPECT_EQ(c.relation, Relation::Equal);
                EXPECT_TRUE(near(c.activity, c.rhs));
                break;
            default:
                ADD_FAILURE() << "row status " << static_cast<int>(c.basis);
        }
    }
    if (wholeBasis) {
        EXPECT_EQ(basic, rec.numCons);
    }
}

// Asked for ranges or not, the statuses are those of the basis reported.
TEST(BasisStatus, FitsTheSolutionOfEveryPublicModel) {
    for (bool ranges : {false, true})
        for (const test::PublicModel& m : test::kPublicModels) {
            SCOPED_TRACE(testing::Message() << m.file << (ranges ? " ranged" : ""));
            SolveOptions o;
            o.ranges = ranges;
            HostRecord rec = test::readPublicModel(m.file);
            Solution s = solveRecord(rec, o);
            EXPECT_EQ(s.outcome, Outcome::Optimal);
            expectStatusesFit(rec, s, true, true);
        }
}

TEST(BasisStatus, FitsTheSolutionOfEveryKindOfModel) {
    struct Case {
        const char* what;
        HostRecord (*build)();
        bool prices;      // the prices reported are those of the basis
        bool wholeBasis;  // the basis is over the model's rows alone
        std::vector<const char*> variables;
    };
    const Case cases[] = {
        {"max with a bound at its upper and a free variable",
         [] {
             HostRecord r =
                 recordWith(EditorKind::Orvane, 3,
                            {{{1, 1, 1}, 1, 8}, {{1, -1, 0}, -1, -2}, {{0, 0, 1}, 2, 1}});
             test::setObjective(r, {2, 1, 0}, 1);
             r.store.varUpper(1) = 3;
             r.store.varLower(3) = -kNone;
             return r;
         },
         true,
         true,
         {"NU", "B", "B"}},
        {"min with a fixed variable",
         [] {
             HostRecord r =
                 recordWith(EditorKind::Orvane, 3, {{{1, 1, 1}, -1, 4}, {{1, 0, 0}, 1, 3}});
             test::setObjective(r, {1, 2, 3}, -1);
             r.store.varLower(2) = r.store.varUpper(2) = 0.5f;
             return r;
         },
         true,
         true,
         {"B", "NS", "B"}},
        {"integer, ranged with the integers fixed",
         [] {
             HostRecord r =
                 recordWith(EditorKind::Orvane, 3, {{{6, 4, 2}, 1, 25}, {{1, 2, 1}, 1, 8}});
             test::setObjective(r, {5, 4, 3}, 1);
             r.store.varKind(1) = r.store.varKind(2) = 1;
             return r;
         },
         false,  // an integer model reports no prices
         true,
         {"NS", "NS", "B"}},
        {"goals, at the last goal's stage",
         [] {
             HostRecord r =
                 recordWith(EditorKind::Taberin, 2, {{{1, 1}, 1, 10}, {{1, 0}, 1, 6}}, 2);
             test::setGoal(r, 1, {1, 1}, 1);
             test::setGoal(r, 2, {3, 1}, 1);
             return r;
         },
         true,
         false,  // the stage holds goal 1 by a row of its own
         {"B", "B"}},
        {"quadratic with an optimum inside its bounds",
         [] {
             // min X1^2 + X2^2 - 2 X1 - 4 X2 on X1 + X2 <= 10: (1, 2).
             HostRecord r = recordWith(EditorKind::Muskal, 2, {{{1, 1}, 1, 10}});
             test::setObjective(r, {-2, -4}, -1);
             r.store.quadCoef(1, 1) = r.store.quadCoef(2, 2) = 1;
             return r;
         },
         false,
         false,
         {"SB", "SB"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostRecord rec = c.build();
        SolveOptions o;
        o.ranges = true;
        Solution s = solveRecord(rec, o);
        ASSERT_EQ(s.outcome, Outcome::Optimal);
        if (s.integerModel) {
            // The integer variables are fixed in the model the statuses belong to.
            for (int j = 1; j <= rec.numVars; ++j)
                if (rec.store.varKind(j) == 1) {
                    EXPECT_EQ(s.variables[j - 1].basis, BasisStatus::Fixed);
                    rec.store.varLower(j) = rec.store.varUpper(j) =
                        static_cast<float>(s.variables[j - 1].value);
                }
        }
        expectStatusesFit(rec, s, c.prices, c.wholeBasis);
        for (std::size_t j = 0; j < c.variables.size(); ++j)
            EXPECT_STREQ(basisText(s.variables[j].basis), c.variables[j]) << j + 1;
    }
}

}  // namespace
}  // namespace oredit::solve
