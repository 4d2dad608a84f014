// The host's --solve: the held model solved and its report printed, for scripts.
#pragma once

#include <iosfwd>

#include "apps/cmdline.h"
#include "host/record.h"

namespace oredit {

// Solves `rec` as the command line asks (--time-limit, --ranges, --format) and prints the
// solution on `out`: the report's text, or one JSON object. Returns the exit status: 0 with
// a solution, 1 without one.
int runBatchSolve(const HostRecord& rec, const CommandLine& cl, std::ostream& out);

}  // namespace oredit
