// The solution as JSON, for scripts: `HOST --solve --format json`.
#pragma once

#include <string>

#include "solve/solve.h"

namespace oredit::solve {

// One JSON object, ended by a newline. Every key is always there, null where it does not
// apply (README, "Machine-readable output"); numbers are the shortest text that reads back
// to the double, and a value that is NaN or infinite is null. One line per variable,
// constraint, goal and ray entry, so the text diffs and greps as well as it parses.
std::string solutionJson(const Solution& s);

}  // namespace oredit::solve
