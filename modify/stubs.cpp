/*
 * Menu and dialogue entry points that throw std::logic_error whenever they are called, without
 * using the session.
 */
#include <stdexcept>

#include "modify/menus.h"

namespace oredit {

void runModifyMenu(Session&) { throw std::logic_error("not built yet"); }
void runOutputMenu(Session&) { throw std::logic_error("not built yet"); }
void addConstraint(Session&) { throw std::logic_error("not built yet"); }
void addGoal(Session&) { throw std::logic_error("not built yet"); }

}  // namespace oredit
