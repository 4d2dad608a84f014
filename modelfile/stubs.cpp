/*
 * Each of these four functions throws std::logic_error as soon as it is called, without touching
 * the session it is given.
 */
#include <stdexcept>

#include "modelfile/prompts.h"
#include "modelfile/screens.h"

namespace oredit {

std::string askModelFileName(Session&) { throw std::logic_error("not built yet"); }
void askOutputFileName(Session&) { throw std::logic_error("not built yet"); }
void readModelFile(Session&) { throw std::logic_error("not built yet"); }
void writeModelFile(Session&) { throw std::logic_error("not built yet"); }

}  // namespace oredit
