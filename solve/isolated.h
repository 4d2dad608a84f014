// A library call that can run a long time without calling back (Clp's quadratic method can
// spend most of a minute in one step) runs in a child process: the watch is fed from the
// child's reports and looked at twenty times a second whatever the child does, and a stop
// (Esc, the time limit, a signal) ends the child at once. Where no process can be started
// the call runs in this one.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "solve/progress.h"

namespace oredit::solve {

// What the call sees of its caller: where its iterations go.
class ChildChannel {
  public:
    // Reports the iterations so far; false once the run is to stop (in a child process
    // always true: the caller ends the child instead). Cheap between reports.
    bool progress(long iterations);

  private:
    friend class IsolatedRunner;
    using Clock = std::chrono::steady_clock;
    int fd_ = -1;                     // the pipe to the caller, in a child process
    ProgressWatch* watch_ = nullptr;  // in this process
    long base_ = 0;
    Clock::time_point nextReport_{};
};

struct IsolatedResult {
    enum class End { Answered, Stopped, Failed };
    End end = End::Failed;
    std::vector<char> answer;  // Answered: what the call returned
    long iterations = 0;       // the last count reported
    std::string failure;       // Failed: why there is no answer
};

// Runs `call` (which may throw) and returns its answer, its count of iterations as reported
// and how it ended. `iterationBase` counts the iterations of the run before it.
IsolatedResult runIsolated(const std::function<std::vector<char>(ChildChannel&)>& call,
                           ProgressWatch& watch, long iterationBase);

}  // namespace oredit::solve
