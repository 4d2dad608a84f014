#include "solve/progress.h"

#include <algorithm>

namespace oredit::solve {

// The first report comes at the first event, then one every `reportEvery` (by default
// four a second, so that one late report still keeps two a second).
ProgressWatch::ProgressWatch(const SolveOptions& options)
    : options_(options),
      start_(Clock::now()),
      nextReport_(start_),
      every_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(std::max(0.0, options.reportEvery)))),
      signalsSeen_(options.signals != nullptr ? *options.signals : 0) {}

double ProgressWatch::seconds() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

bool ProgressWatch::poll(long iterations, long nodes) {
    if (stop_) return false;
    Clock::time_point now = Clock::now();
    double elapsed = std::chrono::duration<double>(now - start_).count();
    if (options_.timeLimit > 0 && elapsed >= options_.timeLimit) {
        timedOut_ = stop_ = true;
        return false;
    }
    // A signal is for the caller to judge at once.
    const bool signalled = options_.signals != nullptr && *options_.signals != signalsSeen_;
    if (signalled) signalsSeen_ = *options_.signals;
    if (now < nextReport_ && !signalled) return true;
    nextReport_ = now + every_;
    Progress report;
    report.seconds = elapsed;
    report.iterations = iterations;
    report.nodes = nodes;
    report.stage = stage_;
    if (incumbent_)
        if (std::optional<Incumbent> best = incumbent_()) {
            report.bestObjective = best->objective;
            report.gap = best->gap;
        }
    if (options_.progress && !options_.progress(report)) {
        stop_ = true;
        return false;
    }
    return true;
}

}  // namespace oredit::solve
