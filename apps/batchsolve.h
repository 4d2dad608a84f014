// The host's --solve: the held model solved and its report printed, for scripts.
#pragma once

#include <iosfwd>

#include "host/record.h"

namespace oredit {

// Prints the solution report of `rec` on `out`; returns the exit status: 0 with a
// solution, 1 without one.
int runBatchSolve(const HostRecord& rec, double timeLimit, std::ostream& out);

}  // namespace oredit
