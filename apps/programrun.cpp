/*
 * Takes a program from its arguments to its exit status or to the next program. The start step
 * returns a status when the program should stop and an empty optional when it should go on, with
 * the record and command line left in the shared start structure. The last step saves the record
 * while the screen is still up, because a failed save may need an answer from the user, and only
 * then restores the terminal. Errors go to standard error after the program's name.
 */
#include "apps/programrun.h"

#include <csignal>
#include <iostream>
#include <vector>

#include "apps/process.h"
#include "apps/recordwrite.h"
#include "files/recordsave.h"
#include "host/recordfile.h"

namespace oredit {

// start.program must be set by the caller: it is read for the messages here and never filled.
std::optional<int> beginProgram(int argc, char** argv, ProgramRole role, EditorKind kind,
                                ProgramStart& start) {
    // Under a file-size limit a write past it then fails (the disk-full path) instead of
    // ending the program with the signal.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    const std::string defaultRecord = variantFor(kind).defaultRecordFile;
    auto cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), role, defaultRecord,
                               error);
    if (!cl) {
        std::cerr << start.program << ": " << error << "\n";
        return 2;
    }
    if (cl->help) {
        std::cout << usageText(start.program, role, defaultRecord);
        return 0;
    }
    if (cl->version) {
        std::cout << start.program << " (oredit) " << OREDIT_VERSION << "\n";
        return 0;
    }
    // The host's dump, solve and MPS write look inside an existing record; they never invent
    // one. A model from a file starts a fresh record, which --record names to write.
    if (!cl->modelFile.empty())
        start.record = HostRecord(kind);
    else
        start.record = loadRecordFor(cl->recordFile, kind,
                                     cl->dump || cl->solve || !cl->writeMps.empty(), error);
    if (!start.record) {
        std::cerr << start.program << ": " << error << "\n";
        return 2;
    }
    start.commandLine = *cl;
    return std::nullopt;
}

int runGuarded(const std::string& program, const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        // The terminal goes back first, so that the message lands on the ordinary screen.
        restoreTerminal();
        std::cerr << program << ": Not enough memory\n";
        return 1;
    }
}

std::unique_ptr<TerminalBackend> openTerminal(const std::string& program) {
    try {
        return std::make_unique<TerminalBackend>();
    } catch (const TerminalUnavailable& e) {
        std::cerr << program << ": " << e.what() << "\n";
        return nullptr;
    }
}

int handOver(const ProgramStart& start, const HostRecord& rec, TerminalBackend& terminal,
             const std::string& nextProgram, const std::string& noHostLine, Session* session) {
    std::string file = start.commandLine.recordFile;
    for (;;) {
        std::string reason;
        try {
            saveRecord(rec, file);
            break;
        } catch (const std::bad_alloc&) {
            reason = "Not enough memory";
        } catch (const std::exception& e) {
            reason = e.what();
        }
        RecordWriteAnswer answer;
        // RecordWriteAnswer starts as Retry, so without this a run with no session would repeat a
        // failing save for ever.
        answer.choice = RecordWriteChoice::End;
        if (session != nullptr) answer = askAfterRecordWriteFailure(*session, file, reason);
        if (answer.choice == RecordWriteChoice::End) {
            terminal.restore();
            std::cerr << start.program << ": the record cannot be written to " << file << ": "
                      << reason << "\n";
            return 1;
        }
        // Retry changes nothing and the loop saves to the same name; a new name is also the one
        // passed to the next program below.
        if (answer.choice == RecordWriteChoice::OtherFile) file = answer.file;
    }
    terminal.restore();
    // Tested only after the save, so the record outlives a request to end; signal 15, for example,
    // gives status 143.
    if (int sig = endSignal(); sig != 0) {
        std::cerr << start.program << ": ended by signal " << sig << "; the record is in " << file
                  << "\n";
        return 128 + sig;
    }
    if (nextProgram.empty()) {
        std::cout << noHostLine << "\n";
        return 0;
    }
    // A process replaced by exec loses what its stream buffers still hold.
    std::cout.flush();
    std::string why = execBeside(nextProgram, file);
    std::cerr << start.program << ": " << why << "\n";
    return 1;
}

}  // namespace oredit
