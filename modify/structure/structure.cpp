/*
 * Four dialogue entry points for structural changes; each throws std::logic_error on every call
 * and leaves the session it is given untouched.
 */
#include "modify/structure/structure.h"

#include <stdexcept>

namespace oredit {

void deleteConstraint(Session&, DialogueEntry) { throw std::logic_error("not built yet"); }
void deleteVariable(Session&, DialogueEntry) { throw std::logic_error("not built yet"); }
void deleteGoal(Session&, DialogueEntry) { throw std::logic_error("not built yet"); }
void addVariable(Session&, DialogueEntry) { throw std::logic_error("not built yet"); }

}  // namespace oredit
