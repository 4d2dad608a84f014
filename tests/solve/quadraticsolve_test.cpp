// Quadratic models solved to their optimum however they are scaled, and stopped at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "qpmodels.h"
#include "solvetest.h"

namespace oredit::solve {
namespace {

using test::RandomQpShape;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(QuadraticSolve, RandomConvexModelsMeetTheOptimalityConditions) {
    const RandomQpShape shapes[] = {
        {3, 2, 3, 0.0, 1},
        {5, 3, 2, 0.2, 2},
        {10, 5, 5, 0.2, 3, true},
        {20, 10, 10, 0.3, 42},
        {30, 15, 10, 0.3, 45},
        {50, 25, 50, 0.0, 8},
        {50, 25, 17, 0.3, 62, true},
        {100, 50, 33, 0.2, 2},
        {100, 50, 50, 0.5, 3},
        {200, 100, 66, 0.3, 4},
        {200, 100, 200, 0.0, 6, true},
        {300, 150, 100, 0.2, 1},
        {300, 150, 150, 0.5, 5},
        {500, 250, 100, 0.3, 5},
    };
    for (const RandomQpShape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << "n " << shape.n << " m " << shape.m << " rank "
                                        << shape.rank << " seed " << shape.seed);
        const HostRecord rec = test::randomConvexQp(shape);
        const Clock::time_point start = Clock::now();
        const Solution s = solveRecord(rec);
        RecordProperty("seconds", std::to_string(secondsSince(start)));
        test::expectQuadraticOptimum(rec, s);
    }
}

// max 5 X1 - 19 X1^2 + 8 X1 X3 - 2 X3^2 - 4 X3 + c X2 - X2^2 - ...: X3 = 0, X1 = 5/38 and X2 =
// c/2 (c = 0.000126491), whichever units X2 is measured in.
TEST(QuadraticSolve, ABadlyScaledModelIsSolvedAtOnceInAnyUnits) {
    const double c = static_cast<double>(0.000126491f);
    for (double scale : {1.0, 0.01, 100.0}) {
        SCOPED_TRACE(testing::Message() << "X2 in units of 1/" << scale);
        const HostRecord rec = test::badlyScaledQp(scale);
        const Clock::time_point start = Clock::now();
        const Solution s = solveRecord(rec);
        EXPECT_LT(secondsSince(start), 2.0);
        test::expectQuadraticOptimum(rec, s);
        ASSERT_TRUE(s.hasSolution);
        EXPECT_NEAR(test::valueOf(s, "X1"), 5.0 / 38, 1e-9);
        EXPECT_NEAR(test::valueOf(s, "X2") / scale, c / 2, 1e-9);
        EXPECT_NEAR(test::valueOf(s, "X3"), 0, 1e-9);
        EXPECT_NEAR(s.objective, 25.0 / 76 + c * c / 4, 1e-9);
        EXPECT_EQ(s.variables[0].basis, BasisStatus::Superbasic);
        EXPECT_EQ(s.variables[2].basis, BasisStatus::AtLower);
    }
}

// A model of 1000 variables under a full quadratic part runs for seconds; Esc (the progress
// callback saying no) and the time limit end it within half a second, whatever step the
// solver is in.
TEST(QuadraticSolve, EscAndTheTimeLimitEndALongRunAtOnce) {
    const HostRecord rec = test::randomConvexQp({1000, 300, 1000, 0.0, 9});
    {
        SCOPED_TRACE("Esc");
        SolveOptions options;
        const Clock::time_point start = Clock::now();
        std::optional<Clock::time_point> refused;
        options.progress = [&](const Progress&) {
            if (!refused && secondsSince(start) < 1.0) return true;
            if (!refused) refused = Clock::now();
            return false;
        };
        const Solution s = solveRecord(rec, options);
        ASSERT_TRUE(refused.has_value()) << "the run ended within a second";
        EXPECT_EQ(s.outcome, Outcome::Stopped);
        EXPECT_LT(secondsSince(*refused), 0.5);
    }
    {
        SCOPED_TRACE("--time-limit 1");
        SolveOptions options;
        options.timeLimit = 1;
        // The convexity check comes before any solver, unwatched (a fraction of a second,
        // longer under the sanitizers): the limit is kept from the first report on.
        std::optional<double> firstReport;
        const Clock::time_point start = Clock::now();
        options.progress = [&](const Progress&) {
            if (!firstReport) firstReport = secondsSince(start);
            return true;
        };
        const Solution s = solveRecord(rec, options);
        EXPECT_EQ(s.outcome, Outcome::Stopped);
        ASSERT_TRUE(firstReport.has_value());
        EXPECT_LT(secondsSince(start), std::max(1.0, *firstReport) + 0.5);
    }
}

}  // namespace
}  // namespace oredit::solve
