// The report of a solution for the model it came from: what only the model can tell, the
// members of a conflict as the listing writes them. The batch run and the screens build
// their reports here, so they show the same texts.
#pragma once

#include <string>
#include <vector>

#include "host/record.h"
#include "solve/report.h"

namespace oredit {

// The conflict's members as they read in the listing, constraints first, then bounds:
// "R3: 2X1+ X2 >= 10", "upper bound of X2: 4". Empty without a conflict.
std::vector<std::string> conflictMemberTexts(const HostRecord& rec, const solve::Solution& s);

// The report of `s`, solved from the model of `rec`; `ranges` adds the section "Ranges".
solve::Report solutionReport(const HostRecord& rec, const solve::Solution& s, bool ranges);

}  // namespace oredit
