// The file prompts of the read and save screens on a real terminal: a drive listing, a
// file of a foreign kind, and saving over an existing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/scenarios.h"
#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"

namespace oredit::e2e {
namespace {

TEST(EndToEndFilePrompts, DriveListingThenAFileOfAnotherKind) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    std::filesystem::create_directories(t.dir() / "drivea");
    std::ofstream(t.dir() / "drivea" / "ONE.DAT") << " 81 \r\n";
    t.setEnv("OREDIT_DRIVE_A", (t.dir() / "drivea").string());
    t.writeFile("BAD.DAT", " 82 \r\n");
    ASSERT_TRUE(
        t.start("orvane", {"--record", "r.rec", "--kind", "1", "--entry", "3", "--no-host"}));
    ASSERT_TRUE(shows(t, "What is the name of the data file? "));
    t.line("a:");
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    EXPECT_NE(t.row(7).find("ONE.DAT"), std::string::npos) << t.dump();
    // The prompt again on a cleared screen: the titles are gone.
    t.press("Enter");
    ASSERT_TRUE(rowBecomes(t, 2, "What is the name of the data file?"));
    EXPECT_TRUE(rowsAre(t, 1, {""}));
    t.line("bad.dat");
    ASSERT_TRUE(shows(t, "Is BAD.DAT an MPS file (Y/N) ? "));
    t.line("n");
    ASSERT_TRUE(shows(t, 25, "The data file is not an LP problem.  Please try again."));
    EXPECT_EQ(t.trimmedRow(25), centred("The data file is not an LP problem.  Please try again."));
    EXPECT_TRUE(rowBecomes(t, 6, "What is the name of the data file?"));
    // An empty name leaves the read; nothing was read.
    t.line("");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(jsonField(t.runTool("torva", {"--record", "r.rec", "--dump"}), "modelPresent"), "0");
}

TEST(EndToEndFilePrompts, SavingOverAnExistingFileAsksFirst) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    t.writeFile("PLAN.DAT", planOneModelFile());
    readPlanOne(t);
    if (HasFatalFailure()) return;
    t.writeFile("OLD.DAT", "old\r\n");
    for (const char* answer : {"n", "y"}) {
        ASSERT_TRUE(
            t.start("orvane", {"--record", "r.rec", "--kind", "1", "--entry", "6", "--no-host"}));
        ASSERT_TRUE(shows(t, "What is the name of the data file? "));
        t.line("old.dat");
        ASSERT_TRUE(shows(t, "Do you want OLD.DAT to be an MPS file (Y/N) ? "));
        t.line("n");
        ASSERT_TRUE(shows(t, 11, "The file exists already. Replace it (Y/N)? ")) << answer;
        t.line(answer);
        if (*answer == 'y') {
            ASSERT_TRUE(shows(t, 25, "The model has been saved."));
            t.press("Enter");
        }
        ASSERT_EQ(t.waitExit(), 0) << t.dump();
        EXPECT_EQ(t.readFile("OLD.DAT"), *answer == 'y' ? planOneModelFile() : "old\r\n") << answer;
    }
}

}  // namespace
}  // namespace oredit::e2e
