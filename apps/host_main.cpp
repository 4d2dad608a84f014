// The host stand-in torva (also started as melki, dasso and pintra).
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/cmdline.h"
#include "apps/hostmenu.h"
#include "apps/process.h"
#include "host/recordfile.h"
#include "platform/systemplatform.h"
#include "platform/terminal.h"

using namespace oredit;

int main(int argc, char** argv) {
    // argc can be 0, and then there is no name to read. Otherwise the folder is dropped:
    // "/opt/bin/melki" gives "melki".
    std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "torva";
    const HostModule* host = hostModuleByProgram(lowerCase(program));
    // An unknown name acts as torva. This second lookup cannot give null, because the table holds
    // that entry.
    if (host == nullptr) host = hostModuleByProgram("torva");
    program = host->program;

    std::string error;
    auto cl =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), ProgramRole::Host, error);
    if (!cl) {
        std::cerr << program << ": " << error << "\n";
        return 2;
    }
    // Answered before the record is loaded, so the help appears even when the record file is
    // unusable.
    if (cl->help) {
        std::cout << usageText(program, ProgramRole::Host);
        return 0;
    }
    if (cl->version) {
        std::cout << program << " (oredit) " << OREDIT_VERSION << "\n";
        return 0;
    }
    // --dump needs an existing file; without it a missing file gives a fresh record.
    auto rec = loadRecordFor(cl->recordFile, host->editor, cl->dump, error);
    if (!rec) {
        std::cerr << program << ": " << error << "\n";
        return 2;
    }
    if (cl->dump) {
        std::cout << recordToJson(*rec) << "\n";
        return 0;
    }

    SystemPlatform platform(PlatformSettings::fromEnvironment(executableDirectory()));
    std::unique_ptr<TerminalBackend> terminal;
    try {
        terminal = std::make_unique<TerminalBackend>();
    } catch (const TerminalUnavailable& e) {
        std::cerr << program << ": " << e.what() << "\n";
        return 2;
    }
    // The host decides the display kind: no colours on the terminal, or NO_COLOR set.
    const char* noColour = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as not set.
    applyDisplayConvention(*rec,
                           !terminal->hasColours() || (noColour != nullptr && *noColour != '\0'));
    Console con(*terminal);
    Session s(*rec, con, platform);
    int entry = runHostMenu(s, *host);
    // Quitting returns before the save below, so the record file is left as it was.
    if (entry == 0) {
        terminal->restore();
        return 0;
    }
    rec->modelKind = host->modelKind;
    rec->EntryMode = entry;
    // The editor gets only the file's name, so the choice must be on disk before it starts.
    try {
        saveRecord(*rec, cl->recordFile);
    } catch (const std::exception& e) {
        terminal->restore();
        std::cerr << program << ": the record cannot be written to " << cl->recordFile << ": "
                  << e.what() << "\n";
        return 1;
    }
    // Must come before execBeside: a successful exec replaces the process and runs no destructors.
    terminal->restore();
    // Returns only when the start failed, hence the status 1.
    std::string why = execBeside(host->editorProgram, cl->recordFile);
    std::cerr << program << ": " << why << "\n";
    return 1;
}
