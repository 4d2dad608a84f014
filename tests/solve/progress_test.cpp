// The progress calls of a run: the first at once, then at the interval asked for.
#include "solve/progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

namespace oredit::solve {
namespace {

TEST(ProgressWatch, ReportsAtLeastTwiceASecondAndNotAtEveryEvent) {
    SolveOptions o;
    std::vector<Progress> seen;
    o.progress = [&](const Progress& p) {
        seen.push_back(p);
        return true;
    };
    ProgressWatch watch(o);
    long events = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1100);
    while (std::chrono::steady_clock::now() < end) {
        ++events;
        ASSERT_TRUE(watch.poll(events, events / 7));
    }
    // At once, then every quarter of a second: 5 in 1.1 s (4 would still be twice a second).
    EXPECT_GE(seen.size(), 4u);
    EXPECT_LE(seen.size(), 6u);
    EXPECT_LT(seen.size(), static_cast<std::size_t>(events));
    EXPECT_EQ(seen.front().iterations, 1);
    for (std::size_t k = 1; k < seen.size(); ++k) {
        EXPECT_GT(seen[k].seconds - seen[k - 1].seconds, 0.2);
        EXPECT_GT(seen[k].iterations, seen[k - 1].iterations);
        EXPECT_EQ(seen[k].nodes, seen[k].iterations / 7);
    }
}

TEST(ProgressWatch, FalseFromTheCallerOrThePassedLimitStopsForGood) {
    SolveOptions o;
    o.reportEvery = 0;
    int calls = 0;
    o.progress = [&](const Progress&) { return ++calls < 3; };
    ProgressWatch asked(o);
    EXPECT_TRUE(asked.poll(1, 0));
    EXPECT_TRUE(asked.poll(2, 0));
    EXPECT_FALSE(asked.poll(3, 0));
    EXPECT_FALSE(asked.poll(4, 0));
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(asked.stopRequested());
    EXPECT_FALSE(asked.timeLimitReached());

    SolveOptions limited;
    limited.timeLimit = 1e-9;
    ProgressWatch timed(limited);
    EXPECT_FALSE(timed.poll(1, 0));
    EXPECT_TRUE(timed.timeLimitReached());
}

// A signal counted by the host makes the next event report at once, long before the next
// report is due, so that the host can stop the run there.
TEST(ProgressWatch, ASignalReportsAtTheNextEvent) {
    volatile std::sig_atomic_t signals = 3;
    SolveOptions o;
    o.reportEvery = 3600;
    o.signals = &signals;
    int reports = 0;
    o.progress = [&](const Progress&) { return ++reports < 3; };
    ProgressWatch watch(o);
    EXPECT_TRUE(watch.poll(1, 0));  // the first report comes at once
    EXPECT_TRUE(watch.poll(2, 0));
    EXPECT_EQ(reports, 1);
    signals = 4;
    EXPECT_TRUE(watch.poll(3, 0));
    EXPECT_TRUE(watch.poll(4, 0));
    EXPECT_EQ(reports, 2);
    signals = 5;
    EXPECT_FALSE(watch.poll(5, 0));  // the caller's answer stops the run
    EXPECT_TRUE(watch.stopRequested());
}

}  // namespace
}  // namespace oredit::solve
