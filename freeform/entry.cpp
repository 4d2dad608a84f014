#include "freeform/entry.h"

#include <stdexcept>

namespace oredit {

void runFreeFormatEntry(Session&) { throw std::logic_error("free-format entry is not built yet"); }

}  // namespace oredit
