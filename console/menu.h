// The menu bar: a framed header and numbered items, chosen with the bar, an item key or
// Esc for the last item. The choice is stored in EntryMode.
#pragma once

#include <string>
#include <vector>

#include "console/session.h"

namespace oredit {

int runMenu(Session& s, const std::vector<std::string>& headerLines,
            const std::vector<std::string>& items);

}  // namespace oredit
