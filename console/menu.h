// The menu bar: a framed header and numbered items, chosen with the bar, an item key or
// Esc for the last item. The choice is handed to Ui::keepMenuChoice.
#pragma once

#include <string>
#include <vector>

#include "console/ui.h"

namespace oredit {

int runMenu(Ui& s, const std::vector<std::string>& headerLines,
            const std::vector<std::string>& items);

}  // namespace oredit
