// The model in the notation it is typed in: number texts, objective and constraint lines,
// and the whole listing written to the output channel.
#pragma once

#include <string>

#include "session/session.h"

namespace oredit {

// The upper bound of a variable without one, and the value from which an upper bound is
// taken as none (not listed, and no reason for the bounds flag).
constexpr float kNoBound = 1e30f;
constexpr float kBoundLimit = 1e15f;

std::string plainNumberText(double value);
// "Max  ..." or "Min  ..."; in taberin the objective of goal `goal`.
std::string formatObjectiveLine(const HostRecord& rec, int goal = 1);
std::string formatConstraintLine(const HostRecord& rec, int j);
// Counts one listing line (on "CON" one screen row of it); every 21 the listing pauses for a
// key on "CON".
void countListingLine(Session& s, int& lineCounter);
// taberin: one counted line ">> " + goal line + " " per goal, the counter restarted first.
void writeGoalLines(Session& s, int& lineCounter);
void writeFreeFormatListing(Session& s);

}  // namespace oredit
