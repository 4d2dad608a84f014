// The real programs: command lines, refusals, and a hand-back written to the record file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "files/recordsave.h"
#include "host/recordfile.h"
#include "tests/apps/foldertest.h"
#include "tests/apps/processrun.h"

namespace oredit::test {
namespace {

namespace fs = std::filesystem;

using ProgramTest = FolderTest;

TEST_F(ProgramTest, BadArgumentsEndWithStatus2AndOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {binPath("orvane"), "--bogus"},
        {binPath("taberin"), "--entry"},
        {binPath("muskal"), "--entry", "seven"},
        {binPath("orvane"), "--kind", "99999"},
        {binPath("orvane"), "--record", ""},
        {binPath("torva"), "--entry", "3"},
        {binPath("dasso"), "extra"},
        {binPath("orvane"), "--record", "nodir/r.rec", "--entry", "0", "--no-host"},
        {binPath("muskal"), "--record", "sub", "--entry", "0", "--no-host"},
    };
    fs::create_directories(dir / "sub");
    for (const auto& argv : cases) {
        ProcessResult r = runPiped(argv, dir.string());
        std::string shown =
            argv[0].substr(argv[0].rfind('/') + 1) + (argv.size() > 1 ? " " + argv[1] : "");
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(r.out, "") << shown;
        ASSERT_FALSE(r.err.empty()) << shown;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << shown << ": " << r.err;
    }
    // A record that could not be written back is refused before the run, not after it.
    ProcessResult noFolder = runPiped({binPath("orvane"), "--record", "nodir/r.rec"}, dir.string());
    EXPECT_NE(noFolder.err.find("nodir does not exist"), std::string::npos) << noFolder.err;
    ProcessResult folder = runPiped({binPath("muskal"), "--record", "sub"}, dir.string());
    EXPECT_NE(folder.err.find("a folder, not a record file"), std::string::npos) << folder.err;
    fs::remove(dir / "sub");
    EXPECT_TRUE(fs::is_empty(dir)) << "nothing is written";
}

// Each family of host and editor keeps its own record in the current directory.
struct Family {
    const char* editor;
    std::vector<const char*> hosts;
    const char* record;
};
const Family kFamilies[] = {{"orvane", {"torva", "melki"}, "TORVA.REC"},
                            {"taberin", {"dasso"}, "DASSO.REC"},
                            {"muskal", {"pintra"}, "PINTRA.REC"}};

std::string defaultRecord(const std::string& program) {
    for (const Family& f : kFamilies) {
        if (program == f.editor) return f.record;
        for (const char* h : f.hosts)
            if (program == h) return f.record;
    }
    return "?";
}

TEST_F(ProgramTest, HelpAndVersion) {
    for (const char* program : {"orvane", "taberin", "muskal", "torva", "pintra"}) {
        ProcessResult help = runPiped({binPath(program), "--help"}, dir.string());
        EXPECT_EQ(help.status, 0) << program;
        EXPECT_EQ(help.out.rfind(std::string("Usage: ") + program, 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--record FILE"), std::string::npos);
        EXPECT_NE(help.out.find(defaultRecord(program)), std::string::npos) << program;
        ProcessResult version = runPiped({binPath(program), "--version"}, dir.string());
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, std::string(program) + " (oredit) " + OREDIT_VERSION + "\n");
    }
    ProcessResult editorHelp = runPiped({binPath("orvane"), "--help"}, dir.string());
    for (const char* word : {"--kind N", "--entry N", "--no-host", "OREDIT_PRINTER", "Ctrl-E"})
        EXPECT_NE(editorHelp.out.find(word), std::string::npos) << word;
}

TEST_F(ProgramTest, UnreadableOrForeignRecordIsRefusedAndLeftAlone) {
    std::ofstream(dir / "junk.rec", std::ios::binary) << "not a record at all";
    ProcessResult r = runOnTerminal(
        {binPath("orvane"), "--record", file("junk.rec"), "--entry", "0", "--no-host"},
        dir.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(read("junk.rec"), "not a record at all");

    // A record of orvane, written by a hand-back, is foreign to taberin and to dasso.
    ProcessResult made = runOnTerminal(
        {binPath("orvane"), "--record", file("lp.rec"), "--entry", "0", "--no-host"}, dir.string());
    ASSERT_EQ(made.status, 0) << made.out;
    std::string before = read("lp.rec");
    ProcessResult foreign =
        runOnTerminal({binPath("taberin"), "--record", file("lp.rec"), "--entry", "0", "--no-host"},
                      dir.string());
    EXPECT_EQ(foreign.status, 2);
    EXPECT_NE(foreign.out.find("orvane"), std::string::npos) << foreign.out;
    ProcessResult dump =
        runPiped({binPath("dasso"), "--record", file("lp.rec"), "--dump"}, dir.string());
    EXPECT_EQ(dump.status, 2);
    EXPECT_EQ(read("lp.rec"), before);
}

TEST_F(ProgramTest, WithoutATerminalOrOnASmallOneTheEditorRefuses) {
    ProcessResult piped = runPiped({binPath("orvane"), "--entry", "0", "--no-host"}, dir.string());
    EXPECT_EQ(piped.status, 2);
    EXPECT_NE(piped.err.find("terminal"), std::string::npos) << piped.err;
    ProcessResult small =
        runOnTerminal({binPath("muskal"), "--entry", "0", "--no-host"}, dir.string(), 24, 80);
    EXPECT_EQ(small.status, 2);
    EXPECT_NE(small.out.find("80x24"), std::string::npos) << small.out;
    EXPECT_NE(small.out.find("at least 80x25"), std::string::npos) << small.out;
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ProgramTest, HandBackWritesTheRecordThatTheHostDumps) {
    struct Case {
        const char* editor;
        const char* kind;
        const char* host;
        const char* dumper;
    };
    const Case cases[] = {
        {"orvane", "1", "TORVA", "torva"},
        {"orvane", "2", "MELKI", "melki"},
        {"taberin", "1", "DASSO", "dasso"},
        {"muskal", "1", "PINTRA", "pintra"},
    };
    for (const auto& c : cases) {
        std::string rec = file(std::string(c.editor) + c.kind + ".rec");
        ProcessResult r = runOnTerminal(
            {binPath(c.editor), "--record", rec, "--kind", c.kind, "--entry", "9", "--no-host"},
            dir.string());
        EXPECT_EQ(r.status, 0) << c.editor;
        EXPECT_NE(r.out.find(std::string("hand-back to ") + c.host + "\r\n"), std::string::npos)
            << r.out;
        ProcessResult dump = runPiped({binPath(c.dumper), "--record", rec, "--dump"}, dir.string());
        EXPECT_EQ(dump.status, 0) << dump.err;
        EXPECT_NE(dump.out.find("\"modelKind\":-1"), std::string::npos) << dump.out.substr(0, 200);
        EXPECT_NE(dump.out.find("\"EntryMode\":9"), std::string::npos);
        EXPECT_NE(dump.out.find(std::string("\"editor\":\"") + c.editor + "\""), std::string::npos);
    }
    // The default record file is in the current directory.
    ProcessResult r = runOnTerminal({binPath("orvane"), "--entry", "0", "--no-host"}, dir.string());
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(fs::exists(dir / "TORVA.REC"));
}

// The three families share a folder: each editor hands back to its own default record, and
// each host reads its family's record, never another family's.
TEST_F(ProgramTest, EachFamilyKeepsItsOwnDefaultRecord) {
    for (const Family& f : kFamilies) {
        ProcessResult r =
            runOnTerminal({binPath(f.editor), "--entry", "9", "--no-host"}, dir.string());
        EXPECT_EQ(r.status, 0) << f.editor << ": " << r.out;
        EXPECT_TRUE(fs::exists(dir / f.record)) << f.editor;
    }
    EXPECT_FALSE(fs::exists(dir / "OREDIT.REC"));
    for (const Family& f : kFamilies) {
        for (const char* host : f.hosts) {
            ProcessResult dump = runPiped({binPath(host), "--dump"}, dir.string());
            EXPECT_EQ(dump.status, 0) << host << ": " << dump.err;
            EXPECT_NE(dump.out.find(std::string("\"editor\":\"") + f.editor + "\""),
                      std::string::npos)
                << host;
            EXPECT_NE(dump.out.find("\"EntryMode\":9"), std::string::npos) << host;
            // The host menu starts (and Esc quits it) where the other families worked too.
            ProcessResult menu = runOnTerminal({binPath(host)}, dir.string(), 25, 80, "\x1b");
            EXPECT_EQ(menu.status, 0) << host << ": " << menu.out;
        }
    }
}

TEST_F(ProgramTest, HandBackStartsTheHostBesideTheEditor) {
    // Without --no-host the editor replaces itself by the host, which here only dumps.
    // The host stand-in shows its menu; Esc quits it at once.
    ProcessResult r =
        runOnTerminal({binPath("orvane"), "--record", file("r.rec"), "--kind", "1", "--entry", "0"},
                      dir.string(), 25, 80, "\x1b", 5000);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("TORVA: Linear Programming"), std::string::npos);
    ProcessResult dump =
        runPiped({binPath("torva"), "--record", file("r.rec"), "--dump"}, dir.string());
    EXPECT_NE(dump.out.find("\"modelKind\":-1"), std::string::npos);
}

// A goal record of 2000 variables with `goals` goals and `constraints` constraints, all
// zero: a small file, however large the arrays it declares.
void saveGoalRecord(const fs::path& file, int goals, int constraints) {
    HostRecord big(EditorKind::Taberin);
    big.numVars = 2000;
    big.numCons = constraints;
    big.numGoals = goals;
    big.sizeModelStore(0);
    saveRecord(big, file);
}

// Memory that runs out while a record is loaded or dumped ends the program with its one
// line "PROGRAM: Not enough memory" and status 1, never with an uncaught exception. The
// record declares a goal model whose goal array takes about 64 MB; the programs run under
// a 48 MB address-space limit (a store kept lazily may then get through: status 0).
TEST_F(ProgramTest, OutOfMemoryEndsWithOneLineAndStatus1) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit and the sanitizer's shadow memory do not mix";
#endif
    saveGoalRecord(dir / "big.rec", 8000, 1);

    const std::string limit = "ulimit -v 49152; exec ";
    const std::string rec = " --record big.rec";
    struct Case {
        const char* program;
        std::string command;
        bool onTerminal;
    } cases[] = {
        {"dasso", limit + "'" + binPath("dasso") + "'" + rec + " --dump >/dev/null", false},
        {"taberin", limit + "'" + binPath("taberin") + "'" + rec + " --entry 0 --no-host", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        ProcessResult r = c.onTerminal ? runOnTerminal({"/bin/sh", "-c", c.command}, dir.string())
                                       : runPiped({"/bin/sh", "-c", c.command}, dir.string());
        std::string said = c.onTerminal ? r.out : r.err;
        ASSERT_TRUE(r.status == 0 || r.status == 1) << r.status << "\n" << said;
        if (r.status == 1) {
            std::string line = std::string(c.program) + ": Not enough memory";
            EXPECT_NE(said.find(line), std::string::npos) << said;
            if (!c.onTerminal) {
                EXPECT_EQ(said, line + "\n");
            }
        }
    }
}

// The dump of a goal record at the limits, 2000 variables and 32762 goals, is over 100 MB of
// text from a record of a few KB: it is written as it is made, so it gets through whole under
// a 96 MB address-space limit (the host's own image, its solvers linked in, takes about a
// third of that), which the text alone would exceed.
TEST_F(ProgramTest, TheDumpOfTheLargestGoalRecordIsWrittenAsItIsMade) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit and the sanitizer's shadow memory do not mix";
#endif
    saveGoalRecord(dir / "big.rec", 32762, 0);
    const std::string command = "ulimit -v 98304; { '" + binPath("dasso") +
                                "' --record big.rec --dump; echo \"status $?\" >&2; } | wc -c";
    ProcessResult r = runPiped({"/bin/sh", "-c", command}, dir.string());
    EXPECT_EQ(r.err, "status 0\n");
    EXPECT_GT(std::stol(r.out), 131'000'000) << r.out;  // 65 million zeros and their commas
}

}  // namespace
}  // namespace oredit::test
