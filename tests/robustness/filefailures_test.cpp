// Files that cannot be written or read where the user asks: a full disk (a file-size
// limit), a folder that is a file, a name that is a folder, a missing help folder, and a
// record file that cannot be written at hand-back. Each gives the system's message and
// loses nothing: the model stays in the record and an old file stays as it was.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "apps/editor.h"
#include "files/filesave.h"
#include "modelfile/native.h"
#include "tests/apps/processrun.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

namespace fs = std::filesystem;

const std::string kResume = "! Esc -- Function menu; Other key -- Resume";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What a case leaves behind, gathered before the harness folder goes.
struct Outcome {
    std::string row25;
    std::string oldFile;     // OLD.DAT after the run
    int strayFiles = 0;      // temporary files left in the folder
    bool modelKept = false;  // the model of the record as it was
    bool handedBack = false;
    bool skipped = false;  // the folder could not be made read-only here
};

std::string encode(const Outcome& o) {
    return o.row25 + "\n" + o.oldFile + "\n" + std::to_string(o.strayFiles) + "\n" +
           (o.modelKept ? "1" : "0") + (o.handedBack ? "1" : "0") + (o.skipped ? "1" : "0");
}

Outcome decode(const std::string& text) {
    Outcome o;
    std::istringstream in(text);
    std::string flags, stray;
    std::getline(in, o.row25);
    std::getline(in, o.oldFile);
    std::getline(in, stray);
    std::getline(in, flags);
    o.strayFiles = stray.empty() ? -1 : std::stoi(stray);
    o.modelKept = flags.size() == 3 && flags[0] == '1';
    o.handedBack = flags.size() == 3 && flags[1] == '1';
    o.skipped = flags.size() == 3 && flags[2] == '1';
    return o;
}

struct FileCase {
    const char* name;
    EditorKind kind;
    int entryMode;
    long fileSizeLimit;   // bytes; 0: none
    bool readOnlyFolder;  // the current folder on a read-only mount
    std::function<void(test::Harness&)> setup;
    std::function<void(MemoryBackend&)> keys;  // up to the error; then one key hands back
    const char* message;                       // at the start of row 25's text
};

// Root writes in any folder whatever its permissions: a read-only folder is a read-only
// bind mount of it, in a mount namespace of this process alone.
bool makeReadOnly(const fs::path& dir) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    return ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

Outcome runCase(const FileCase& c) {
    test::Harness h(c.kind);
    test::makeModel(h.rec, 4, 3);
    h.rec.problemName = "KEEP";
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j)
            h.rec.setCoefficient(i, j, static_cast<float>(i * 7 + j));
    h.platform.writeFile("OLD.DAT", "old contents");
    if (c.setup) c.setup(h);
    h.rec.EntryMode = c.entryMode;
    c.keys(h.keys);
    h.keys.press('x');  // any key at the recovery's message
    if (c.fileSizeLimit > 0) {
        struct rlimit limit {
            static_cast<rlim_t>(c.fileSizeLimit), static_cast<rlim_t>(c.fileSizeLimit)
        };
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    Outcome o;
    if (c.readOnlyFolder && !makeReadOnly(h.platform.dir)) {
        o.skipped = true;
        return o;
    }
    o.handedBack = runEditor(h.s, standardActions()).end == EditorEnd::HandBack;
    std::string row = h.row(25);
    o.row25 = row.substr(
        row.find_first_not_of(' ') == std::string::npos ? 0 : row.find_first_not_of(' '));
    o.oldFile = slurp(h.platform.dir / "OLD.DAT");
    for (const auto& e : fs::directory_iterator(h.platform.dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".tmp") != std::string::npos || isSaveTemporaryName(name)) ++o.strayFiles;
    }
    o.modelKept = h.rec.numVars == 4 && h.rec.numCons == 3 && h.rec.problemName == "KEEP" &&
                  h.rec.getCoefficient(3, 4) == 25.0f;
    if (c.readOnlyFolder) ::umount2(h.platform.dir.c_str(), MNT_DETACH);  // so it can go
    return o;
}

// Runs `work` in a child process and gives back the text it reports: a file-size limit or
// a mount holds for the whole process.
std::string reportFromChild(const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);  // as the programs do: the write fails instead
        std::string report = work();
        ssize_t put = ::write(fds[1], report.data(), report.size());
        ::_exit(put == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string report;
    char buf[4096];
    ssize_t got;
    while ((got = ::read(fds[0], buf, sizeof buf)) > 0)
        report.append(buf, static_cast<std::size_t>(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return report;
}

Outcome runInChild(const FileCase& c) {
    return decode(reportFromChild([&c] { return encode(runCase(c)); }));
}

TEST(BadFiles, SaveAndReadFailuresAreReportedAndLoseNothing) {
    auto saveAs = [](const char* name, bool orvane) {
        return [name, orvane](MemoryBackend& k) {
            k.line(name);
            if (orvane) k.line("N");  // not an MPS file
        };
    };
    const FileCase cases[] = {
        {"disk full while replacing a file",
         EditorKind::Orvane,
         6,
         64,
         false,
         {},
         [](MemoryBackend& k) { k.line("OLD.DAT").line("N").line("Y"); },
         "Disk full"},
        {"disk full on a new file",
         EditorKind::Taberin,
         6,
         64,
         false,
         {},
         saveAs("NEW.DAT", false),
         "Disk full"},
        {"disk full on an MPS file",
         EditorKind::Orvane,
         6,
         64,
         false,
         {},
         [](MemoryBackend& k) { k.line("NEW.MPS").line("Y"); },
         "Disk full"},
        {"disk full while replacing an MPS file",
         EditorKind::Orvane,
         6,
         64,
         false,
         {},
         [](MemoryBackend& k) { k.line("OLD.DAT").line("Y").line("Y"); },
         "Disk full"},
        {"disk full while replacing a listing",
         EditorKind::Orvane,
         4,
         64,
         false,
         {},
         [](MemoryBackend& k) { k.type("6").line("OLD.DAT").line("Y"); },
         "Disk full"},
        {"disk full while replacing the pages",
         EditorKind::Taberin,
         4,
         64,
         false,
         {},
         [](MemoryBackend& k) { k.type("3").line("old.dat").line("Y").press(' '); },
         "Disk full"},
        {"folder that is a file", EditorKind::Muskal, 6, 0, false,
         [](test::Harness& h) { h.platform.writeFile("SUB", "a file"); },
         saveAs("SUB/X.DAT", false), "Bad file name"},
        {"name that is a folder", EditorKind::Orvane, 6, 0, false,
         [](test::Harness& h) { fs::create_directories(h.platform.dir / "DIRX"); },
         [](MemoryBackend& k) { k.line("DIRX").line("N").line("Y"); }, "Bad file name"},
        {"folder that does not exist",
         EditorKind::Taberin,
         6,
         0,
         false,
         {},
         saveAs("NODIR/X.DAT", false),
         "Bad file name"},
        {"read of a folder", EditorKind::Muskal, 3, 0, false,
         [](test::Harness& h) { fs::create_directories(h.platform.dir / "DIRX"); },
         [](MemoryBackend& k) { k.line("DIRX").pressExt(key::PgUp); }, "Bad file name"},
        {"missing help folder", EditorKind::Orvane, 1, 0, false,
         [](test::Harness& h) { h.platform.helpDir = h.platform.dir / "no-help"; },
         [](MemoryBackend& k) { k.line("NEWNAME"); }, "File not found"},
        {"read-only folder, new file",
         EditorKind::Taberin,
         6,
         0,
         true,
         {},
         saveAs("NEW.DAT", false),
         "Error 70 on line "},
        {"read-only folder, old file replaced",
         EditorKind::Orvane,
         6,
         0,
         true,
         {},
         [](MemoryBackend& k) { k.line("OLD.DAT").line("N").line("Y"); },
         "Error 70 on line "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = c.fileSizeLimit > 0 || c.readOnlyFolder ? runInChild(c) : runCase(c);
        if (o.skipped) {
            std::cout << "[ SKIPPED  ] " << c.name << ": no read-only mount here\n";
            continue;
        }
        EXPECT_TRUE(o.handedBack);
        EXPECT_EQ(o.row25.substr(0, std::string(c.message).size()), c.message) << o.row25;
        EXPECT_EQ(o.row25.substr(o.row25.size() - std::min(o.row25.size(), kResume.size())),
                  kResume);
        EXPECT_EQ(o.oldFile, "old contents");
        EXPECT_EQ(o.strayFiles, 0);
        // The failed read keeps the model it would have replaced; the new-model flow had
        // only taken the new name when the help file was missed.
        if (c.entryMode != 1) {
            EXPECT_TRUE(o.modelKept);
        }
    }
}

// At hand-back the record cannot be written (no room for a single byte): the editor says
// so on the screen; the user ends without handing back (item 4, confirmed), the program
// ends with status 1, and the record file from before is left as it was.
TEST(BadFiles, RecordThatCannotBeWrittenKeepsTheOldOne) {
    fs::path dir = fs::temp_directory_path() / ("oredit-badrec-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string orvane = test::binPath("orvane");
    test::ProcessResult first = test::runOnTerminal(
        {orvane, "--record", "r.rec", "--entry", "0", "--no-host"}, dir.string());
    ASSERT_EQ(first.status, 0) << first.out;
    const std::string before = slurp(dir / "r.rec");
    ASSERT_FALSE(before.empty());

    test::ProcessResult limited = test::runOnTerminal(
        {"/bin/sh", "-c",
         "ulimit -f 0; exec '" + orvane + "' --record r.rec --kind 2 --entry 0 --no-host"},
        dir.string(), 25, 80, "4y\r");
    EXPECT_NE(limited.out.find("The record cannot be written to"), std::string::npos)
        << limited.out;
    EXPECT_NE(limited.out.find("File too large"), std::string::npos) << limited.out;
    EXPECT_EQ(limited.status, 1) << limited.out;
    EXPECT_NE(limited.out.find("the record cannot be written to r.rec"), std::string::npos)
        << limited.out;
    EXPECT_EQ(limited.out.find("hand-back to"), std::string::npos) << limited.out;
    EXPECT_EQ(slurp(dir / "r.rec"), before);
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no temporary file is left";
    fs::remove_all(dir);
}

// The real program saves a listing over a file on a full disk: drive A is a one-page
// memory file system that the old file fills. The save fails with "Disk full", the old
// file is whole, no temporary is left, and the record is handed back with the model.
TEST(BadFiles, ListingSavedOnAFullDiskKeepsTheOldFile) {
    fs::path dir = fs::temp_directory_path() / ("oredit-fulltext-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "full");
    const std::string orvane = test::binPath("orvane");
    HostRecord model(EditorKind::Orvane);
    test::makeModel(model, 3, 2);
    model.problemName = "FULL";
    std::ofstream(dir / "PLAN.DAT", std::ios::binary) << nativeModelText(model);
    test::ProcessResult read =
        test::runOnTerminal({orvane, "--record", "r.rec", "--entry", "3", "--no-host"},
                            dir.string(), 25, 80, "plan.dat\rn\r ");
    ASSERT_EQ(read.status, 0) << read.out;

    const std::string old = "the old listing\r\n";
    const std::string report = reportFromChild([&] {
        const fs::path full = dir / "full";
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", full.c_str(), "tmpfs", 0, "size=4k") != 0)
            return std::string("skip");
        std::ofstream(full / "OLD.TXT", std::ios::binary) << old;
        test::ProcessResult run =
            test::runOnTerminal({"/usr/bin/env", "OREDIT_DRIVE_A=" + full.string(), orvane,
                                 "--record", "r.rec", "--kind", "1", "--entry", "4", "--no-host"},
                                dir.string(), 25, 80, "6a:old.txt\ry\rx");
        std::string names;
        for (const auto& e : fs::directory_iterator(full))
            names += e.path().filename().string() + " ";
        return std::to_string(run.status) + "\n" + slurp(full / "OLD.TXT") + "\n" + names + "\n" +
               run.out;
    });
    if (report == "skip") {
        fs::remove_all(dir);
        GTEST_SKIP() << "no memory file system can be mounted here";
    }
    std::istringstream in(report);
    std::string exitStatus, oldLine, blank, names;
    std::getline(in, exitStatus);
    std::getline(in, oldLine);  // the old file's one line, CR kept
    std::getline(in, blank);
    std::getline(in, names);
    EXPECT_EQ(exitStatus, "0") << report;
    EXPECT_EQ(oldLine + "\n", old) << report;
    EXPECT_EQ(names, "OLD.TXT ") << "no temporary file is left";
    EXPECT_NE(report.find("Disk full"), std::string::npos) << report;
    EXPECT_NE(report.find("hand-back to TORVA"), std::string::npos) << report;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace oredit
