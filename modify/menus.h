// The modification menu and the output menu, with the additions that end in the
// coefficient pages.
#pragma once

#include "session/session.h"

namespace oredit {

void runModifyMenu(Session& s);
void runOutputMenu(Session& s);
void addConstraint(Session& s);
void addGoal(Session& s);  // taberin

}  // namespace oredit
