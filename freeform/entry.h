// Free-format entry: the "?= " command loop over the model language.
#pragma once

#include "session/session.h"

namespace oredit {

// Runs free-format entry until the user confirms quitting.
void runFreeFormatEntry(Session& s);

}  // namespace oredit
