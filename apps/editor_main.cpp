// The editor programs orvane, taberin and muskal: one source, the variant chosen by
// OREDIT_PROGRAM at build time.
#include <iostream>
#include <string>

#include "apps/editor.h"
#include "apps/process.h"
#include "apps/programrun.h"
#include "host/hosttexts.h"
#include "platform/systemplatform.h"

using namespace oredit;

namespace {

int runProgram(int argc, char** argv, const Variant* variant) {
    ProgramStart start;
    start.program = OREDIT_PROGRAM;
    // A value means that the run is already over, and becomes the exit status before a terminal is
    // opened.
    if (auto done = beginProgram(argc, argv, ProgramRole::Editor, variant->kind, start))
        return *done;
    HostRecord& rec = *start.record;
    const CommandLine& cl = start.commandLine;
    // Set before runEditor, which reads EntryMode once at its start; a later change would not
    // alter the action.
    if (cl.kind) rec.modelKind = *cl.kind;
    if (cl.entry) rec.EntryMode = *cl.entry;

    SystemPlatform platform(PlatformSettings::fromEnvironment(executableDirectory()));
    auto terminal = openTerminal(start.program);
    if (!terminal) return 2;
    Console con(*terminal);
    Session s(rec, con, platform);
    EditorOutcome outcome = runEditor(s, standardActions());

    if (outcome.end == EditorEnd::Farewell) {
        // The terminal is given back first, so that the farewell line is printed on the restored
        // one.
        terminal->restore();
        std::cout << rec.hostText(text::farewellText) << "\n";
        return 0;
    }
    // With --no-host the module name is empty. Otherwise "TORVA" is passed as "torva", while the
    // message keeps the upper-case name.
    return handOver(start, rec, *terminal, cl.noHost ? "" : lowerCase(outcome.hostModule),
                    "hand-back to " + outcome.hostModule, &s);
}

}  // namespace

int main(int argc, char** argv) {
    const Variant* variant = variantByName(OREDIT_PROGRAM);
    // runProgram dereferences the variant, so an unknown name must end here.
    if (variant == nullptr) {
        std::cerr << OREDIT_PROGRAM << ": unknown editor\n";
        return 2;
    }
    return runGuarded(OREDIT_PROGRAM, [&] { return runProgram(argc, argv, variant); });
}
