/*
 * Carries an editor program from its arguments to its exit status. runEditorProgram picks the
 * variant and starts runProgram under runGuarded; runProgram prepares the record, runs the editor
 * on the terminal, and ends with the farewell or hands the record over.
 */
#include "apps/editorprogram.h"

#include <iostream>
#include <string>

#include "apps/editor.h"
#include "apps/process.h"
#include "apps/programrun.h"
#include "host/hosttexts.h"
#include "platform/systemplatform.h"

namespace oredit {

namespace {

int runProgram(int argc, char** argv, const Variant& variant) {
    ProgramStart start;
    start.program = variant.programName;
    if (auto done = beginProgram(argc, argv, ProgramRole::Editor, variant.kind, start))
        return *done;
    HostRecord& rec = *start.record;
    const CommandLine& cl = start.commandLine;
    // Options replace the record's values before runEditor reads EntryMode, which it does only
    // once.
    if (cl.kind) rec.modelKind = *cl.kind;
    if (cl.entry) rec.EntryMode = *cl.entry;

    SystemPlatform platform(PlatformSettings::fromEnvironment(executableDirectory()));
    auto terminal = openTerminal(start.program);
    if (!terminal) return 2;
    Console con(*terminal);
    Session s(rec, con, platform);
    EditorOutcome outcome = runEditor(s, standardActions());

    if (outcome.end == EditorEnd::Farewell) {
        // The farewell screen stays on the terminal; standard output redirected gets the
        // text as a line of its own.
        if (!terminal->restoreLeaving(con.screen()))
            std::cout << rec.hostText(text::farewellText) << "\n";
        return 0;
    }
    // An empty module name stands for --no-host; otherwise "MELKI" is passed as "melki".
    return handOver(start, rec, *terminal, cl.noHost ? "" : lowerCase(outcome.hostModule),
                    "hand-back to " + outcome.hostModule, &s);
}

}  // namespace

int runEditorProgram(int argc, char** argv, EditorKind kind) {
    const Variant& variant = variantFor(kind);
    return runGuarded(variant.programName, [&] { return runProgram(argc, argv, variant); });
}

}  // namespace oredit
