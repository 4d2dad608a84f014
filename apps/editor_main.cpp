// The editor programs orvane, taberin and muskal: one source, the variant chosen by
// OREDIT_PROGRAM at build time.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/cmdline.h"
#include "apps/editor.h"
#include "apps/process.h"
#include "host/hosttexts.h"
#include "host/recordfile.h"
#include "platform/systemplatform.h"
#include "platform/terminal.h"

using namespace oredit;

int main(int argc, char** argv) {
    const std::string program = OREDIT_PROGRAM;
    const Variant* variant = variantByName(program);
    if (variant == nullptr) {
        std::cerr << program << ": unknown editor\n";
        return 2;
    }
    std::string error;
    auto cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), ProgramRole::Editor,
                               error);
    if (!cl) {
        std::cerr << program << ": " << error << "\n";
        return 2;
    }
    if (cl->help) {
        std::cout << usageText(program, ProgramRole::Editor);
        return 0;
    }
    if (cl->version) {
        std::cout << program << " (oredit) " << OREDIT_VERSION << "\n";
        return 0;
    }
    auto rec = loadRecordFor(cl->recordFile, variant->kind, false, error);
    if (!rec) {
        std::cerr << program << ": " << error << "\n";
        return 2;
    }
    if (cl->kind) rec->modelKind = *cl->kind;
    if (cl->entry) rec->EntryMode = *cl->entry;

    SystemPlatform platform(PlatformSettings::fromEnvironment(executableDirectory()));
    std::unique_ptr<TerminalBackend> terminal;
    try {
        terminal = std::make_unique<TerminalBackend>();
    } catch (const TerminalUnavailable& e) {
        std::cerr << program << ": " << e.what() << "\n";
        return 2;
    }
    Console con(*terminal);
    Session s(*rec, con, platform);
    EditorOutcome outcome = runEditor(s, standardActions());

    if (outcome.end == EditorEnd::Farewell) {
        terminal->restore();
        std::cout << rec->hostText(text::farewellText) << "\n";
        return 0;
    }
    try {
        saveRecord(*rec, cl->recordFile);
    } catch (const std::exception& e) {
        terminal->restore();
        std::cerr << program << ": the record cannot be written to " << cl->recordFile << ": "
                  << e.what() << "\n";
        return 1;
    }
    terminal->restore();
    if (cl->noHost) {
        std::cout << "hand-back to " << outcome.hostModule << "\n";
        return 0;
    }
    std::cout.flush();
    std::string why = execBeside(lowerCase(outcome.hostModule), cl->recordFile);
    std::cerr << program << ": " << why << "\n";
    return 1;
}
