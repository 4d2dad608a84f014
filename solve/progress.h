// The clock of one solver run: reports progress to the caller at least twice a second and
// says when the run is to stop (the caller asked, or the time limit passed).
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "solve/solve.h"

namespace oredit::solve {

class ProgressWatch {
  public:
    explicit ProgressWatch(const SolveOptions& options);

    // Called by the solver's event handlers as often as they like; false once the run is
    // to stop. Cheap between reports: a clock read and a comparison.
    bool poll(long iterations, long nodes);
    // Integer models: asked at each report (not at each poll) for the best objective found
    // so far and its relative gap, nothing while there is none.
    struct Incumbent {
        double objective = 0, gap = 0;
    };
    void askIncumbent(std::function<std::optional<Incumbent>()> source) {
        incumbent_ = std::move(source);
    }
    bool stopRequested() const { return stop_; }
    bool timeLimitReached() const { return timedOut_; }
    double seconds() const;
    // What the run is at, given with every report from now on ("goal 3", "conflict"; empty: the
    // solve).
    void setStage(std::string stage) { stage_ = std::move(stage); }

  private:
    using Clock = std::chrono::steady_clock;
    const SolveOptions& options_;
    Clock::time_point start_;
    Clock::time_point nextReport_;
    Clock::duration every_;
    bool stop_ = false;
    bool timedOut_ = false;
    std::sig_atomic_t signalsSeen_ = 0;
    std::string stage_;
    std::function<std::optional<Incumbent>()> incumbent_;
};

}  // namespace oredit::solve
