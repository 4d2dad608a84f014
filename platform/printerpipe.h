// A printer that is a command: the lines are piped into it. The command runs without a
// shell, its words split at blanks; its own output goes to /dev/null so that it cannot
// disturb the screen.
#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace oredit {

// nullptr when the command cannot be started.
std::unique_ptr<std::ostream> openPrinterPipe(const std::string& commandLine);

}  // namespace oredit
