// The one save routine: planted links at temporary names, stale temporaries of ended
// processes, saves through symbolic links, kept permissions; and how typed names find
// their files (drives, folders, letter case).
#include "files/filesave.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/filenames.h"
#include "host/errors.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

namespace fs = std::filesystem;

// Each test in a fresh folder of its own (the test platform's).
class SaveTest : public ::testing::Test {
  protected:
    void write(const fs::path& p, const std::string& text) const {
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::set<std::string> names(const fs::path& d) const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(d))
            out.insert(e.path().filename().string());
        return out;
    }
    test::TestPlatform files;
    const fs::path dir = files.dir;
};

// A process id that no process has now: a child that has ended and been waited for.
pid_t endedPid() {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

TEST_F(SaveTest, ALinkPlantedAtATemporaryNameRedirectsNothing) {
    write(dir / "VICTIM", "victim\n");
    write(dir / "MODEL.DAT", "old\n");
    // The names a save once used for its temporary, and ours with this process's pid.
    const std::string pid = std::to_string(::getpid());
    fs::create_symlink(dir / "VICTIM", dir / ("MODEL.DAT.tmp" + pid));
    fs::create_symlink(dir / "VICTIM", dir / (".MODEL.DAT.oredit-" + pid + "-XXXXXX"));
    replaceFile(dir / "MODEL.DAT", "new\n");
    EXPECT_EQ(read(dir / "VICTIM"), "victim\n");
    EXPECT_FALSE(fs::is_symlink(dir / "MODEL.DAT"));
    EXPECT_EQ(read(dir / "MODEL.DAT"), "new\n");
}

// Only what this routine names its temporaries, of this user and of a process that has
// ended, goes; a file that merely looks like a temporary is the user's.
TEST_F(SaveTest, StaleTemporariesOfEndedProcessesGoOnTheNextSaveToThatName) {
    const std::string dead = std::to_string(endedPid());
    const std::string alive = std::to_string(::getppid());
    const std::set<std::string> kept = {
        ".MODEL.DAT.oredit-" + alive + "-a1b2c3",  // a save that may be running now
        ".OTHER.DAT.oredit-" + dead + "-a1b2c3",   // a temporary of another name
        "MODEL.DAT.oredit-" + dead + "-a1b2c3",    // not one of ours: no leading dot
        ".MODEL.DAT.oredit-" + dead + "-a1b2",     // nor this: mkstemp gives six
        ".MODEL.DAT.oredit-" + dead + "-a1 b2c",   // of letters and digits
        "MODEL.DAT.tmp" + dead,                    // the user's own files
        "MODEL.DAT.tmp4000000",
    };
    for (const auto& n : kept)
        write(dir / n, "x");
    write(dir / (".MODEL.DAT.oredit-" + dead + "-Zq09xY"), "stale");
    const std::string link = ".MODEL.DAT.oredit-" + dead + "-Link00";  // a link is none of ours
    fs::create_symlink("MODEL.DAT.tmp4000000", dir / link);
    replaceFile(dir / "MODEL.DAT", "model\n");
    std::set<std::string> expected = kept;
    expected.insert("MODEL.DAT");
    expected.insert(link);
    EXPECT_EQ(names(dir), expected);
    EXPECT_EQ(read(dir / "MODEL.DAT"), "model\n");
}

// A name near the longest a folder takes still saves: its temporary keeps only the start
// of the name, and a stale one of that form goes too.
TEST_F(SaveTest, ALongNameSavesAndItsStaleTemporaryGoes) {
    const std::string name(250, 'L');
    const std::string stem(229, 'L');
    const std::string stale = "." + stem + ".oredit-" + std::to_string(endedPid()) + "-a1b2c3";
    write(dir / stale, "stale");
    replaceFile(dir / name, "long\n");
    EXPECT_EQ(read(dir / name), "long\n");
    EXPECT_EQ(names(dir), std::set<std::string>{name});
}

TEST_F(SaveTest, TemporaryNamesAreRecognised) {
    struct Case {
        std::string name;
        bool ours;
    } cases[] = {{".A.DAT.oredit-123-abcdef", true},
                 {".A.oredit-1-ZZZZZZ", true},
                 {"A.DAT.oredit-123-abcdef", false},
                 {".A.DAT.oredit-123-abcde", false},
                 {".A.DAT.oredit-x23-abcdef", false},
                 {".oredit-123-abcdef", false},
                 {"A.DAT", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isSaveTemporaryName(c.name), c.ours) << c.name;
}

// A save onto a link writes the file it points to (in that file's folder) and keeps the
// link; a chain of links is followed to its end, a dangling one creates its target.
TEST_F(SaveTest, ASaveThroughASymbolicLinkWritesItsTarget) {
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "links");
    write(dir / "real" / "PLAN.DAT", "old\n");
    fs::permissions(dir / "real" / "PLAN.DAT", fs::perms(0640));
    fs::create_symlink("../real/PLAN.DAT", dir / "links" / "ONE");  // relative
    fs::create_symlink(dir / "links" / "ONE", dir / "TWO");         // a chain
    fs::create_symlink("NEW.DAT", dir / "real" / "DANGLING");

    replaceFile(dir / "TWO", "via two\n");
    EXPECT_EQ(read(dir / "real" / "PLAN.DAT"), "via two\n");
    EXPECT_TRUE(fs::is_symlink(dir / "TWO"));
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "ONE"));
    EXPECT_EQ(fs::status(dir / "real" / "PLAN.DAT").permissions(), fs::perms(0640));

    replaceFile(dir / "real" / "DANGLING", "created\n");
    EXPECT_TRUE(fs::is_symlink(dir / "real" / "DANGLING"));
    EXPECT_EQ(read(dir / "real" / "NEW.DAT"), "created\n");
    EXPECT_EQ(names(dir / "real"), (std::set<std::string>{"PLAN.DAT", "DANGLING", "NEW.DAT"}));
    EXPECT_EQ(names(dir / "links"), (std::set<std::string>{"ONE"}));
}

TEST_F(SaveTest, AFolderIsRefusedAndADeviceOrFifoWrittenInPlace) {
    fs::create_directories(dir / "SUB");
    try {
        replaceFile(dir / "SUB", "x");
        FAIL() << "a folder was replaced";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.code(), err::badFileName);
    }
    EXPECT_TRUE(fs::is_directory(dir / "SUB"));
    replaceFile("/dev/null", "nothing kept\n");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // A FIFO without a reader is refused at once, not waited on, and stays a FIFO.
    ASSERT_EQ(::mkfifo((dir / "PIPE").c_str(), 0600), 0);
    EXPECT_THROW(replaceFile(dir / "PIPE", "x"), EditorError);
    EXPECT_TRUE(fs::is_fifo(dir / "PIPE"));
}

// A FIFO whose reader takes a little and then stops: the save waits five seconds from the
// last byte taken, not without bound, and fails as "Disk not ready".
TEST_F(SaveTest, AFifoWhoseReaderStopsFailsFiveSecondsAfterItsLastProgress) {
    using Clock = std::chrono::steady_clock;
    ASSERT_EQ(::mkfifo((dir / "PIPE").c_str(), 0600), 0);
    const int reader = ::open((dir / "PIPE").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const std::string text(4 << 20, 'x');  // far more than the pipe holds
    auto save = std::async(std::launch::async, [&] {
        try {
            replaceFile(dir / "PIPE", text);
            return 0;
        } catch (const EditorError& e) {
            return e.code();
        }
    });
    std::vector<char> buffer(1 << 16);
    auto take = [&] { return ::read(reader, buffer.data(), buffer.size()); };
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_GT(take(), 0);
    const Clock::time_point progress = Clock::now();
    if (save.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        while (save.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            take();  // let the hung writer finish
        ADD_FAILURE() << "the save waited without bound";
    }
    const double afterProgress = std::chrono::duration<double>(Clock::now() - progress).count();
    EXPECT_EQ(save.get(), err::diskNotReady);
    EXPECT_GE(afterProgress, 4.9) << "the wait counts from the last byte taken";
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(dir / "PIPE"));
}

// Contents given a piece at a time are the pieces in order; a producer that fails midway
// leaves the old file whole and no temporary behind, its exception passing unchanged.
TEST_F(SaveTest, PiecewiseContentsAreThePiecesAndAFailedOneKeepsTheOldFile) {
    const std::string big(200000, 'x');
    struct Case {
        std::vector<std::string> pieces;
        bool failAtEnd;
    };
    const Case cases[] = {
        {{}, false},
        {{"one"}, false},
        {{"a", "", "bc", "\r\n"}, false},
        {{big, "tail", big}, false},
        {{"half"}, true},
        {{big, big}, true},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& p : c.pieces)
            joined += p;
        write(dir / "MODEL.DAT", "old\n");
        const std::set<std::string> before = names(dir);
        auto produce = [&c](const std::function<void(std::string_view)>& put) {
            for (const std::string& p : c.pieces)
                put(p);
            if (c.failAtEnd) raiseError(err::overflow, loc::fileSave, "refused");
        };
        if (c.failAtEnd) {
            EXPECT_THROW(replaceFile(dir / "MODEL.DAT", produce), EditorError) << joined.size();
            EXPECT_EQ(read(dir / "MODEL.DAT"), "old\n") << joined.size();
        } else {
            replaceFile(dir / "MODEL.DAT", produce);
            EXPECT_EQ(read(dir / "MODEL.DAT"), joined) << joined.size();
        }
        EXPECT_EQ(names(dir), before) << joined.size();
    }
}

TEST_F(SaveTest, TypedNamesFindTheirFilesFolderByFolder) {
    fs::create_directories(dir / "cur" / "models" / "Sub");
    fs::create_directories(dir / "floppy");
    write(dir / "cur" / "models" / "Sub" / "plan.dat", "");
    write(dir / "floppy" / "amodel.dat", "");
    write(dir / "cur" / "afiro.mps", "");
    auto drives = [&](char d) -> std::optional<fs::path> {
        if (d == 'A') return dir / "floppy";
        if (d == 'C') return dir / "cur";
        return std::nullopt;
    };
    struct Case {
        const char* typed;
        fs::path found;
    } cases[] = {
        {"AFIRO.MPS", dir / "cur" / "afiro.mps"},
        {"MODELS/SUB/PLAN.DAT", dir / "cur" / "models" / "Sub" / "plan.dat"},
        {"MODELS\\SUB\\PLAN.DAT", dir / "cur" / "models" / "Sub" / "plan.dat"},
        {"MODELS/NEW/X.DAT", dir / "cur" / "models" / "NEW" / "X.DAT"},
        {"A:AMODEL.DAT", dir / "floppy" / "amodel.dat"},
        {"a:amodel.dat", dir / "floppy" / "amodel.dat"},
        {"A:NEW.DAT", dir / "floppy" / "NEW.DAT"},
        {"C:MODELS/SUB/PLAN.DAT", dir / "cur" / "models" / "Sub" / "plan.dat"},
        {"D:X.DAT", dir / "cur" / "D:X.DAT"},  // no such drive: a name
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveTypedName(c.typed, dir / "cur", drives), c.found) << c.typed;
    try {
        resolveTypedName("B:X.DAT", dir / "cur", drives);
        FAIL() << "drive B has no folder";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.code(), err::diskNotReady);
    }
}

}  // namespace
}  // namespace oredit
