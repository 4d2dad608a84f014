// Runs a program of the build as a child process: with plain pipes, or on a
// pseudo-terminal of a chosen size (the editors refuse to start without a terminal).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace oredit::test {

struct ProcessResult {
    int status = -1;  // exit status, or 128 + signal
    std::string out;  // standard output (on a terminal: everything the terminal got)
    std::string err;  // standard error (pipes only)
};

std::string binPath(const std::string& program);

// Standard input from /dev/null.
ProcessResult runPiped(const std::vector<std::string>& argv, const std::string& workDir,
                       const std::map<std::string, std::string>& env = {});

// On a pseudo-terminal of rows x cols with TERM=xterm; `keys` are written to the terminal
// after a short pause. Gives up (and kills the child) after `timeoutMs`.
ProcessResult runOnTerminal(const std::vector<std::string>& argv, const std::string& workDir,
                            int rows = 25, int cols = 80, const std::string& keys = {},
                            int timeoutMs = 5000);

}  // namespace oredit::test
