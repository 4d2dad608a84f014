// The save routine's sync of its temporary file, seen through a link-time wrap of fsync
// (this program is linked with --wrap=fsync): every save syncs the temporary before it
// takes the old file's place, and a sync that fails (an I/O error, a full disk reported
// late) fails the save, the old file whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/filesave.h"
#include "host/errors.h"
#include "tests/support/harness.h"

namespace {

int gFailWith = 0;                 // the errno every fsync fails with; 0: none fails
std::vector<std::string> gSynced;  // the names of the files synced

}  // namespace

extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
    std::error_code ec;
    gSynced.push_back(
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).filename());
    if (gFailWith != 0) {
        errno = gFailWith;
        return -1;
    }
    return __real_fsync(fd);
}

namespace oredit {
namespace {

namespace fs = std::filesystem;

TEST(SaveSync, TheTemporaryIsSyncedAndAFailedSyncFailsTheSave) {
    const struct {
        int failWith;
        int code;  // 0: saved
    } cases[] = {
        {0, 0}, {EIO, err::fileAccessError}, {ENOSPC, err::diskFull}, {EDQUOT, err::diskFull}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failWith);
        test::TestPlatform files;
        const fs::path file = files.dir / "MODEL.DAT";
        std::ofstream(file, std::ios::binary) << "old\n";
        gSynced.clear();
        gFailWith = c.failWith;
        int code = 0;
        try {
            replaceFile(file, "new\n");
        } catch (const EditorError& e) {
            code = e.code();
        }
        gFailWith = 0;
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(files.readFile("MODEL.DAT"), c.code == 0 ? "new\n" : "old\n");
        ASSERT_FALSE(gSynced.empty()) << "nothing was synced";
        EXPECT_TRUE(isSaveTemporaryName(gSynced.front())) << gSynced.front();
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(files.dir))
            left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"MODEL.DAT"});
    }
}

}  // namespace
}  // namespace oredit
