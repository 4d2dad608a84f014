// The host stand-in torva (also started as melki, dasso and pintra).
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "apps/process.h"
#include "apps/programrun.h"
#include "host/recordfile.h"
#include "hostprogram/batchsolve.h"
#include "hostprogram/hostmenu.h"
#include "hostprogram/modelcommand.h"
#include "hostprogram/solution.h"
#include "platform/systemplatform.h"

using namespace oredit;

namespace {

// The solvers take and give back their work arrays at every node and refactorisation. A
// heap that hands its top back to the system each time costs a fresh page fault for every
// page taken again (bench/README.md), so the heap keeps up to 64 MB free at its top and
// grows 16 MB at a time. Setting those fixes the threshold for blocks of their own
// mappings, which would stay at 128 KB: at glibc's largest, 32 MB, such blocks are taken
// from the heap again.
void keepHeapTop() {
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

int runProgram(int argc, char** argv, const HostModule* host) {
    ProgramStart start;
    start.program = host->program;
    if (auto done = beginProgram(argc, argv, ProgramRole::Host, host->editor, start)) return *done;
    HostRecord& rec = *start.record;
    const bool fromFile = !start.commandLine.modelFile.empty();
    if (fromFile)
        if (int status = takeModelFromFile(start, rec); status != 0) return status;
    if (!start.commandLine.writeMps.empty())
        if (int status = writeModelAsMps(start, rec); status != 0) return status;
    if (start.commandLine.dump) {
        writeRecordJson(rec, std::cout);
        if (std::cout << "\n" << std::flush) return 0;
        std::cerr << start.program << ": the dump cannot be written\n";
        return 1;
    }
    if (start.commandLine.solve) return runBatchSolve(rec, start.commandLine, std::cout);
    if (fromFile || !start.commandLine.writeMps.empty()) return 0;

    SystemPlatform platform(PlatformSettings::fromEnvironment(executableDirectory()));
    auto terminal = openTerminal(start.program);
    if (!terminal) return 2;
    // The host decides the display kind: no colours on the terminal, or NO_COLOR set.
    const char* noColour = std::getenv("NO_COLOR");
    applyDisplayConvention(rec,
                           !terminal->hasColours() || (noColour != nullptr && *noColour != '\0'));
    Console con(*terminal);
    Session s(rec, con, platform);
    int entry = runHostMenu(s, *host, [](Session& session) { solveHeldModel(session); });
    if (entry == kHostMenuQuit) {
        terminal->restore();
        return endSignal() != 0 ? 128 + endSignal() : 0;
    }
    rec.setModelKind(host->modelKind);
    rec.EntryMode = entry;
    return handOver(start, rec, *terminal, host->editorProgram, "", &s);
}

}  // namespace

int main(int argc, char** argv) {
    keepHeapTop();
    std::string name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "torva";
    const HostModule* host = hostModuleByProgram(lowerCase(name));
    if (host == nullptr) host = hostModuleByProgram("torva");
    return runGuarded(host->program, [&] { return runProgram(argc, argv, host); });
}
