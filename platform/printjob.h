// The printer's jobs on Linux: a file (or device) to append to, or a command the lines are
// piped into. Every wait is bounded: a write that makes no progress for `writeMs` fails, and
// a command gets `finishMs` after its input ends to exit before it is stopped. A job that
// failed, timed out, or whose command exited with a status other than 0 has not printed
// (PrintJob::finish answers false). No child process is left behind.
#pragma once

#include <memory>
#include <string>

#include "files/platform.h"

namespace oredit {

struct PrintTimeouts {
    int writeMs = 5000;
    int finishMs = 3000;
};

// The command runs without a shell, its words split at blanks; its own output goes to
// /dev/null so that it cannot disturb the screen. nullptr when it cannot be started.
std::unique_ptr<PrintJob> openPrinterPipe(const std::string& commandLine, PrintTimeouts timeouts);

// Opened without blocking (a FIFO nobody reads is refused at once); nullptr when the file
// cannot be opened for appending.
std::unique_ptr<PrintJob> openPrinterFile(const std::string& path, PrintTimeouts timeouts);

}  // namespace oredit
