// The file prompts of the read and save screens on a real terminal: a drive listing, a
// file of a foreign kind, and saving over an existing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    ASSERT_NO_FATAL_FAILURE(startEditor(t, "orvane", 3, "What is the name of the data file? "));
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
    EXPECT_EQ(jsonField(dumpRecord(t), "modelPresent"), "0");
}

TEST(EndToEndFilePrompts, SavingOverAnExistingFileAsksFirst) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(startWithPlanOne(t));
    t.writeFile("OLD.DAT", "old\r\n");
    for (const char* answer : {"n", "y"}) {
        ASSERT_NO_FATAL_FAILURE(askToSave(t, "orvane", "old.dat", "n"));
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

// orvane takes goal 1 of a goal file and reads the dense layout; taberin takes a linear
// file as one goal.
TEST(EndToEndFilePrompts, ModelFilesOfTheOtherKinds) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    t.writeFile("GOALS.DAT", zoned({" 181 ", " 2 ", " 2 ", " 1 ", "Goals"}) + zoned({"-1 "}) +
                                 zoned({" 1 "}) + zoned({" 3 "}) + zoned({" 2 "}) + zoned({" 7 "}) +
                                 zoned({" 8 "}) + zoned({" 0 ", " 4 ", "X1"}) +
                                 zoned({" 0 ", " 1E+30 ", "X2"}) + zoned({" 1 "}) +
                                 zoned({" 1 ", " 1 ", " 1 "}) + zoned({" 1 ", " 6 "}));
    t.writeFile("DENSE.DAT", zoned({" 21 ", " 1 ", " 2 ", " 1 ", "Dense"}) + zoned({" 0 "}) +
                                 zoned({" 3 ", "A"}) + zoned({" 5 ", "B"}) +
                                 zoned({" 1 ", " 2 ", " 1 ", "-10 "}));
    t.writeFile("PLAN.DAT", planOneModelFile());

    ASSERT_NO_FATAL_FAILURE(readModelFile(t, "orvane", "goals.dat", "n", "orvane.rec"));
    std::string rec = dumpRecord(t, "torva", "orvane.rec");
    expectFields(rec, {{"objSense", "-1"},
                       {"objCoef", "[3,2]"},
                       {"varUpper", "[4,1e+30]"},
                       {"varKind", "[0,0]"},
                       {"headerValues", "[0,0,0,0,0,0,1]"}});

    // A negative right-hand side comes back with its row turned round.
    ASSERT_NO_FATAL_FAILURE(readModelFile(t, "orvane", "dense.dat", "n", "orvane.rec"));
    rec = dumpRecord(t, "torva", "orvane.rec");
    expectFields(rec, {{"problemName", "\"Dense\""},
                       {"objCoef", "[3,5]"},
                       {"varName", "[\"A\",\"B\"]"},
                       {"coefficients", "[[1,1,-1],[1,2,-2]]"},
                       {"conType", "[-1]"},
                       {"conRhs", "[10]"},
                       {"headerValues", "[0,0,0,0,0,0,0]"}});

    ASSERT_NO_FATAL_FAILURE(readModelFile(t, "taberin", "plan.dat", "n", "taberin.rec"));
    rec = dumpRecord(t, "dasso", "taberin.rec");
    expectFields(rec, {{"numGoals", "1"},
                       {"goalSense", "[1]"},
                       {"goalCoef", "[[3,2,-1]]"},
                       {"varUpper", "[40,1e+30,8]"},
                       {"numCons", "3"}});
}

// The dense layout leaves the line breaks free: a name may stand on a line of its own
// after a line that ends in a number and its trailing blank.
TEST(EndToEndFilePrompts, DenseLayoutWithANameOnALineOfItsOwn) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    t.writeFile("DENSE.DAT",
                " 21 \r\n 1 \r\n 2 \r\n 1 \r\nDense\r\n 0 \r\n 3 \r\nA\r\n 5 \r\nB\r\n"
                " 1 \r\n 2 \r\n 1 \r\n-10 \r\n");
    ASSERT_NO_FATAL_FAILURE(askToRead(t, "orvane", "dense.dat", "n"));
    ASSERT_GE(t.waitForAnyOnRow(25, {"Press any key to continue.", " -- Resume"}), 0) << t.dump();
    ASSERT_TRUE(shows(t, 25, "The model has been read. Press any key to continue."));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Enter"));
    std::string rec = dumpRecord(t);
    expectFields(rec, {{"problemName", "\"Dense\""},
                       {"varName", "[\"A\",\"B\"]"},
                       {"coefficients", "[[1,1,-1],[1,2,-2]]"}});
}

// A save onto a symbolic link writes the file it points to, in that file's folder, and the
// link stays a link; a drive letter reads the model from the drive's folder.
TEST(EndToEndFilePrompts, SavingOntoALinkWritesItsTarget) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    namespace fs = std::filesystem;
    fs::create_directories(t.dir() / "drivea" / "kept");
    t.setEnv("OREDIT_DRIVE_A", (t.dir() / "drivea").string());
    std::ofstream(t.dir() / "drivea" / "Plan.dat", std::ios::binary) << planOneModelFile();
    ASSERT_NO_FATAL_FAILURE(readModelFile(t, "orvane", "a:plan.dat"));
    EXPECT_EQ(jsonField(dumpRecord(t), "problemName"), "\"Plan One\"");

    t.writeFile("drivea/kept/REAL.DAT", "old\r\n");
    fs::create_symlink("drivea/kept/REAL.DAT", t.dir() / "LINK.DAT");
    ASSERT_NO_FATAL_FAILURE(askToSave(t, "orvane", "link.dat", "n"));
    ASSERT_TRUE(shows(t, 11, "The file exists already. Replace it (Y/N)? "));
    t.line("y");
    ASSERT_TRUE(shows(t, 25, "The model has been saved."));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Enter"));
    EXPECT_TRUE(fs::is_symlink(t.dir() / "LINK.DAT"));
    EXPECT_EQ(t.readFile("drivea/kept/REAL.DAT"), planOneModelFile());
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(t.dir() / "drivea" / "kept"))
        kept.push_back(e.path().filename().string());
    EXPECT_EQ(kept, std::vector<std::string>{"REAL.DAT"}) << "no temporary file is left";
}

}  // namespace
}  // namespace oredit::e2e
