// Puts the terminal back on every way out of the program: the termination signals and
// the fatal ones (the handler restores, then lets the signal do what it would have
// done) and an uncaught exception.
#pragma once

namespace oredit {

void installTerminalRestore(void (*restore)());

}  // namespace oredit
