#include "console/menu.h"

namespace oredit {

int runMenu(Session&, const std::vector<std::string>&, const std::vector<std::string>&) {
    throw std::logic_error("runMenu is not built yet");
}

}  // namespace oredit
