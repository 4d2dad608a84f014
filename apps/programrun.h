// What the editor programs and the host stand-in share around their one screen run: the
// command line and the record on the way in, the terminal, and on the way out the record
// written back and the process replaced by the next program of the package.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/cmdline.h"
#include "host/record.h"
#include "platform/terminal.h"
#include "session/session.h"

namespace oredit {

// One program's start: its name (for messages), its command line and its record.
struct ProgramStart {
    std::string program;
    CommandLine commandLine;
    std::optional<HostRecord> record;
};

// Parses the arguments and loads the record. Returns an exit status when the program is
// done already: --help or --version (0), or a bad argument or record file (2, after a
// one-line message on standard error); otherwise nullopt with `start` filled.
std::optional<int> beginProgram(int argc, char** argv, ProgramRole role, EditorKind kind,
                                ProgramStart& start);

// Runs a program's main line. Memory that runs out where no screen can report it (loading
// the record, the dump, the hand-back's last steps) ends the program with the one line
// "PROGRAM: Not enough memory" on standard error and status 1, the terminal given back.
int runGuarded(const std::string& program, const std::function<int()>& body);

// Opens the terminal; nullptr after a one-line message on standard error.
std::unique_ptr<TerminalBackend> openTerminal(const std::string& program);

// Writes the record back (atomically), gives the terminal back and replaces the process by
// `nextProgram` with the same record file; with `nextProgram` empty prints `noHostLine`
// instead and returns 0. When the record cannot be written and `session` is given, the
// user is asked on the screen (try again, another record file, save the model as a model
// file, or end); without a session, or when the user ends, returns 1 after a message on
// standard error, the old record file left as it was. After a request to end (a signal,
// see endSignal) the record is written but no program started: returns 128 + the signal.
// Returns 1 when the next program cannot be started.
int handOver(const ProgramStart& start, const HostRecord& rec, TerminalBackend& terminal,
             const std::string& nextProgram, const std::string& noHostLine,
             Session* session = nullptr);

}  // namespace oredit
