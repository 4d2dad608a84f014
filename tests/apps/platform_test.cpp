// The Linux platform services: printer targets, drives, file names, help file lookup.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "console/lines.h"
#include "host/errors.h"
#include "platform/systemplatform.h"
#include "session/session.h"
#include "tests/apps/foldertest.h"
#include "tests/support/memorybackend.h"

namespace oredit {
namespace {

namespace fs = std::filesystem;

// Runs SystemPlatform against real files, a FIFO and child processes inside the test's own folder.
// A test fills in the settings, builds a SystemPlatform from them and checks the paths it returns,
// the bytes that arrive or the code of the EditorError it throws. Settings are changed before the
// platform they are meant for is built, so a test that needs a second set builds a second
// platform. The folder cur stands for both the current directory and drive C, which is index 2 of
// the drives.
class PlatformTest : public test::FolderTest {
  protected:
    void SetUp() override {
        FolderTest::SetUp();
        fs::create_directories(dir / "cur");
        settings.currentDirectory = dir / "cur";
        settings.drives[2] = settings.currentDirectory;
    }

    void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Turns a throw into a value to compare: the code of an EditorError, or 0 when f returns
    // normally. An exception of another type passes through and fails the test.
    static int errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const EditorError& e) {
            return e.code();
        }
        return 0;
    }

    PlatformSettings settings;
};

TEST_F(PlatformTest, PrinterAppendsToPrnTxtOrTheNamedFile) {
    SystemPlatform p(settings);
    *p.openPrinter() << "one\r\n";
    *p.openPrinter() << "two\r\n";
    // Each stream above was a temporary, released at the end of its statement, so the second job
    // opened the file anew and had to add to it, not truncate it.
    EXPECT_EQ(read(dir / "cur" / "PRN.TXT"), "one\r\ntwo\r\n");

    settings.printer = (dir / "lp.txt").string();
    SystemPlatform named(settings);
    *named.openPrinter() << "x";
    EXPECT_EQ(read(dir / "lp.txt"), "x");
}

TEST_F(PlatformTest, PrinterThatCannotBeOpenedIsNotReady) {
    // A file in a folder that does not exist and a command that cannot be found must both be
    // refused by openPrinter() itself, before a line is written.
    for (std::string target :
         {(dir / "no" / "such" / "dir" / "lp").string(), std::string("|no-such-command-xyz a b")}) {
        settings.printer = target;
        SystemPlatform p(settings);
        EXPECT_EQ(errorOf([&] { p.openPrinter(); }), err::deviceFault) << target;
    }
}

TEST_F(PlatformTest, PrinterCommandGetsTheLinesWithoutAShell) {
    fs::path out = dir / "piped.txt";
    // tee copies its input to the file, which therefore shows the bytes the command was given: CR
    // LF, the form feed, $HOME and * have to arrive unchanged.
    settings.printer = "|tee " + out.string();
    SystemPlatform p(settings);
    {
        auto prn = p.openPrinter();
        *prn << "line 1\r\n$HOME *\r\n\f\r\n";
        prn->flush();
        EXPECT_TRUE(*prn);
    }  // closing waits for the command
    EXPECT_EQ(read(out), "line 1\r\n$HOME *\r\n\f\r\n");
}

TEST_F(PlatformTest, PrinterCommandThatStopsReadingFailsTheStreamWithoutEndingUs) {
    // true exits without reading. Writing to a pipe with no reader raises SIGPIPE, whose default
    // action would end the test process.
    settings.printer = "|true";
    SystemPlatform p(settings);
    auto prn = p.openPrinter();
    std::string block(65536, 'x');
    // The first blocks may still land in the pipe's buffer before the command exits. 64 blocks of
    // 65536 bytes make 4 MiB, far more than a Linux pipe holds by default, so the stream must fail
    // before the loop runs out.
    for (int i = 0; i < 64 && *prn; ++i) {
        *prn << block;
        prn->flush();
    }
    EXPECT_FALSE(*prn);
}

// A printer job ends printed only when the printer took all of it: a command that exits
// with an error, does not finish in time, or does not read has not printed. Every wait is
// bounded by the timeouts, and no child process is left behind, not even as a zombie.
TEST_F(PlatformTest, PrinterCommandJobsEndInTimeAndOnlyStatusZeroIsPrinted) {
    // 3000 bytes fit in a pipe's buffer, so that write succeeds even if the command reads nothing
    // and the failure shows only when the job ends. 1 << 20 bytes do not fit, so there the write
    // itself gets stuck or breaks.
    struct Case {
        const char* command;
        std::size_t bytes;  // written before the job ends
        bool printed;
    } cases[] = {
        {"|cat", 3000, true},
        {"|false", 3000, false},
        {"|sleep 1000", 3000, false},     // takes the lines but never ends
        {"|sleep 1000", 1 << 20, false},  // never reads: the write times out
        {"|head -c 10", 1 << 20, false},  // stops reading
    };
    // Kept short because the sleep commands would otherwise hold a case far beyond the limit
    // checked below.
    settings.printerTimeouts = {300, 300};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.bytes));
        settings.printer = c.command;
        SystemPlatform p(settings);
        auto start = std::chrono::steady_clock::now();
        auto prn = p.openPrinter();
        std::string block(c.bytes, 'x');
        *prn << block << "\r\n";
        EXPECT_EQ(endPrintJob(*prn), c.printed);
        prn.reset();
        // Taken after the reset, so that the time spent destroying the stream counts too.
        auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::milliseconds(2000));
        int status = 0;
        errno = 0;
        // With WNOHANG, waitpid gives 0 while a child still runs and a process id for a zombie.
        // Only -1 with ECHILD shows that no child is left.
        EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD) << "the command is reaped";
    }
}

// The print items write through the output channel: a printer command that fails is
// reported when the channel is closed, like a write that fails.
TEST_F(PlatformTest, PrintItemsReportAFailingPrinterCommandOnClose) {
    for (const char* printer : {"|false", "|cat"}) {
        SCOPED_TRACE(printer);
        settings.printer = printer;
        SystemPlatform p(settings);
        MemoryBackend keys;
        Console con(keys);
        HostRecord rec(EditorKind::Orvane);
        Session s(rec, con, p);
        s.outputDevice = "PRN";
        openOutputChannel(s);
        s.outputChannel.writeLine("a listing line");
        // The line was written outside errorOf, where a throw would have failed the test, so the
        // error has to come from closing. The cat run shows that closing alone raises none.
        EXPECT_EQ(errorOf([&] { s.closeAllFiles(); }),
                  std::string(printer) == "|false" ? err::deviceFault : 0);
    }
}

TEST_F(PlatformTest, PrinterFifoWithoutReaderIsNotReadyAtOnce) {
    fs::path fifo = dir / "lp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    settings.printer = fifo.string();
    SystemPlatform p(settings);
    // An ordinary open of a FIFO for writing blocks until a reader comes, and none does here. The
    // time limit checks that the refusal is prompt.
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { p.openPrinter(); }), err::deviceFault);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

TEST_F(PlatformTest, DrivesFromSettingsAndCurrentDirectoryForC) {
    settings.drives[0] = dir / "floppy";
    SystemPlatform p(settings);
    EXPECT_EQ(p.driveDirectory('A'), dir / "floppy");
    EXPECT_EQ(p.driveDirectory('a'), dir / "floppy");
    EXPECT_FALSE(p.driveDirectory('B').has_value());
    EXPECT_EQ(p.driveDirectory('C'), dir / "cur");
    EXPECT_FALSE(p.driveDirectory('D').has_value());
}

TEST_F(PlatformTest, EnvironmentSettings) {
    ::setenv("OREDIT_PRINTER", "|lpr -P x", 1);
    ::setenv("OREDIT_DRIVE_A", "/tmp/a", 1);
    ::unsetenv("OREDIT_DRIVE_B");
    ::unsetenv("OREDIT_DRIVE_C");
    ::setenv("OREDIT_HELP_DIR", "/tmp/help", 1);
    // The variables belong to the whole process. They are unset right after this call, before any
    // check can leave the test early and pass them on to later tests.
    PlatformSettings s = PlatformSettings::fromEnvironment("/opt/x/bin");
    ::unsetenv("OREDIT_PRINTER");
    ::unsetenv("OREDIT_DRIVE_A");
    ::unsetenv("OREDIT_HELP_DIR");
    EXPECT_EQ(s.printer, "|lpr -P x");
    EXPECT_EQ(s.drives[0], fs::path("/tmp/a"));
    EXPECT_FALSE(s.drives[1].has_value());
    EXPECT_EQ(s.drives[2], fs::current_path());
    // Has to be an ASSERT, since the checks below index the vector and call back() on it, which is
    // undefined when it is empty.
    ASSERT_GE(s.helpDirectories.size(), 3u);
    EXPECT_EQ(s.helpDirectories[0], fs::path("/tmp/help"));
    EXPECT_EQ(s.helpDirectories.back(), fs::path(OREDIT_SOURCE_DATA_DIR));
}

TEST_F(PlatformTest, ListFilesSortedRegularFilesOnlyAndUnreadableDriveNotReady) {
    write(dir / "cur" / "b.dat", "");
    write(dir / "cur" / "A.MOD", "");
    write(dir / "cur" / ".A.MOD.oredit-12345-Zq09xY", "");  // a save's temporary
    fs::create_directories(dir / "cur" / "sub");
    SystemPlatform p(settings);
    EXPECT_EQ(p.listFiles(dir / "cur"), (std::vector<std::string>{"A.MOD", "b.dat"}));
    // A folder that cannot be read is an error, not an empty list.
    EXPECT_EQ(errorOf([&] { p.listFiles(dir / "missing"); }), err::diskNotReady);
}

TEST_F(PlatformTest, ResolveFileNameIgnoresLetterCase) {
    write(dir / "cur" / "afiro.mps", "x");
    SystemPlatform p(settings);
    EXPECT_EQ(p.resolveFileName("AFIRO.MPS"), dir / "cur" / "afiro.mps");
    EXPECT_EQ(p.resolveFileName("afiro.mps"), dir / "cur" / "afiro.mps");
    // With no match in any letter case the name is kept as typed, so a new file gets the spelling
    // the user gave.
    EXPECT_EQ(p.resolveFileName("NEW.MOD"), dir / "cur" / "NEW.MOD");
    // A drive's folder and the folders of a name, case by case.
    fs::create_directories(dir / "floppy" / "Models");
    write(dir / "floppy" / "Models" / "plan.dat", "x");
    settings.drives[0] = dir / "floppy";
    SystemPlatform withDrive(settings);
    EXPECT_EQ(withDrive.resolveFileName("A:MODELS/PLAN.DAT"),
              dir / "floppy" / "Models" / "plan.dat");
    // Drive B has no folder set, and the name does not fall back to the current directory.
    EXPECT_EQ(errorOf([&] { withDrive.resolveFileName("B:PLAN.DAT"); }), err::diskNotReady);
}

TEST_F(PlatformTest, HelpFileFromCurrentDirectoryThenTheHelpDirectoriesInOrder) {
    settings.helpDirectories = {dir / "h1", dir / "h2"};
    write(dir / "h2" / "TORVA.TXT", "2");
    write(dir / "h2" / "DASSO.TXT", "2");
    write(dir / "h1" / "DASSO.TXT", "1");
    write(dir / "cur" / "pintra.txt", "c");
    write(dir / "h1" / "PINTRA.TXT", "1");
    SystemPlatform p(settings);
    EXPECT_EQ(p.findHelpFile("TORVA.TXT"), dir / "h2" / "TORVA.TXT");
    EXPECT_EQ(p.findHelpFile("DASSO.TXT"), dir / "h1" / "DASSO.TXT");
    // The current directory wins although its file differs in case and h1 holds the exact name:
    // the order of folders counts before the spelling.
    EXPECT_EQ(p.findHelpFile("PINTRA.TXT"), dir / "cur" / "pintra.txt");
    EXPECT_EQ(errorOf([&] { p.findHelpFile("NONE.TXT"); }), err::fileNotFound);
}

// In the help folders too a file whose name differs only in letter case is found; the first
// folder holding it wins, the exact name first within a folder.
TEST_F(PlatformTest, HelpFileInTheHelpDirectoriesWithoutRegardToCase) {
    struct Case {
        std::vector<const char*> files;  // below the test folder
        const char* wanted;
        const char* found;  // "" when none
    };
    // The third case sets an inexact name in h1 against the exact one in h2, and h1 wins. The
    // fourth needs a file system that keeps names differing only in case apart. The last has only
    // near misses, a longer and a shorter name, which must not match.
    const Case cases[] = {
        {{"h1/torva.txt"}, "TORVA.TXT", "h1/torva.txt"},
        {{"h2/Dasso.Txt"}, "DASSO.TXT", "h2/Dasso.Txt"},
        {{"h1/pintra.txt", "h2/PINTRA.TXT"}, "PINTRA.TXT", "h1/pintra.txt"},
        {{"h1/TORVA.TXT", "h1/torva.txt"}, "TORVA.TXT", "h1/TORVA.TXT"},
        {{"h1/torva.txt.bak", "h2/torv.txt"}, "TORVA.TXT", ""},
    };
    for (const Case& c : cases) {
        std::string what = c.wanted;
        for (const char* f : c.files)
            what += std::string(" ") + f;
        SCOPED_TRACE(what);
        // Files of the case before would otherwise still be found.
        fs::remove_all(dir / "h1");
        fs::remove_all(dir / "h2");
        fs::create_directories(dir / "h1");
        fs::create_directories(dir / "h2");
        for (const char* f : c.files)
            write(dir / f, f);
        settings.helpDirectories = {dir / "h1", dir / "h2"};
        SystemPlatform p(settings);
        std::string found;
        // found stays empty when the lookup throws, which is what a case with "" expects; for the
        // others the comparison below then fails.
        try {
            found = p.findHelpFile(c.wanted).lexically_relative(dir).string();
        } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), err::fileNotFound);
        }
        EXPECT_EQ(found, c.found);
    }
}

}  // namespace
}  // namespace oredit
