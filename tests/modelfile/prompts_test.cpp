/*
 * Scripts keystrokes into a test harness, runs the file-name prompts on its session and compares
 * the returned name, the screen and the session's output fields. A model name comes back
 * normalised, and a bare drive letter leads to a listing first. An output name is kept as typed.
 * Keys must be queued before the call, because the prompt reads them at once and a script that
 * runs dry throws ScriptExhausted.
 */
#include "modelfile/prompts.h"

#include <gtest/gtest.h>

#include "console/lines.h"
#include "host/errors.h"
#include "host/hosttexts.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

// Blanks are dropped even inside the name and letters are raised, so "  my file.dat " gives
// "MYFILE.DAT". With no such folder set up, "d:" comes back as "D:" without a listing.
TEST(ModelFileName, NormalisedOrEmpty) {
    struct Case {
        const char* typed;
        const char* name;
    } cases[] = {{"  my file.dat ", "MYFILE.DAT"},
                 {"   ", ""},
                 {"", ""},
                 {"d:", "D:"},
                 {"a:x.dat", "A:X.DAT"}};
    for (const auto& c : cases) {
        test::Harness h;
        h.keys.line(c.typed);
        EXPECT_EQ(askModelFileName(h.s), c.name) << "typed «" << c.typed << "»";
        // An empty script shows that one line was enough.
        EXPECT_TRUE(h.keys.keys.empty());
    }
}

TEST(ModelFileName, PromptIsInTheFieldColourAfterABlankLine) {
    test::Harness h;
    h.rec.fieldColour = 5;
    // From row 4 the blank line moves the prompt to row 5.
    h.con.locate(4, 1);
    h.keys.line("x");
    askModelFileName(h.s);
    std::string prompt = h.rec.hostText(text::fileNamePromptText) + "? x";
    EXPECT_EQ(h.row(5), prompt) << h.dump();
    EXPECT_EQ(h.con.screen().cell(5, 1).foreground(), 5);
}

TEST(ModelFileName, DriveListsItsFilesAndWaits) {
    test::Harness h;
    h.platform.writeFile("ALPHA.DAT", "");
    h.platform.writeFile("beta.mps", "");
    h.platform.drives[0] = h.platform.dir;
    h.keys.line("a:");
    // The key script ends at the wait: the listing is on the screen.
    EXPECT_THROW(askModelFileName(h.s), ScriptExhausted);
    // The second name starts at column 17, and both keep their case on disk.
    EXPECT_EQ(h.row(3), "ALPHA.DAT       beta.mps") << h.dump();
    EXPECT_NE(h.row(25).find(h.rec.hostText(text::continueText)), std::string::npos) << h.dump();
}

TEST(ModelFileName, AfterTheListingTheScreenIsClearedAndTheNameAskedAgain) {
    test::Harness h;
    h.platform.drives[1] = h.platform.dir;
    showCentred(h.s, "CALLER'S TITLE", 1, Style::Title);
    // The blank ends the wait after the listing, and the next line answers the repeated prompt.
    h.keys.line("b:").press(' ').line("my file.dat");
    EXPECT_EQ(askModelFileName(h.s), "MYFILE.DAT");
    EXPECT_EQ(h.row(1), "") << h.dump();
    EXPECT_EQ(h.row(2), h.rec.hostText(text::fileNamePromptText) + "? my file.dat") << h.dump();
}

TEST(ModelFileName, DriveWithoutAFolderIsNotReady) {
    test::Harness h;
    h.platform.drives[0].reset();
    h.keys.line("A:");
    try {
        askModelFileName(h.s);
        FAIL();
    } catch (const EditorError& e) {
        EXPECT_EQ(e.code(), err::diskNotReady);
    }
}

// An empty answer or one single blank selects the screen, while two blanks already count as a file
// name.
TEST(OutputFileName, KeepsTheAnswerAsTypedOrFallsBackToTheScreen) {
    struct Case {
        const char* typed;
        const char* device;
        OutputTarget target;
    } cases[] = {{"", "CON", OutputTarget::FixedScreen},
                 {" ", "CON", OutputTarget::FixedScreen},
                 {" my File.txt", " my File.txt", OutputTarget::FixedFile},
                 {"  ", "  ", OutputTarget::FixedFile}};
    for (const auto& c : cases) {
        test::Harness h;
        // Starting from FixedFile makes the fallback visible as a change.
        h.s.setOutputTarget(OutputTarget::FixedFile);
        h.keys.line(c.typed);
        askOutputFileName(h.s);
        EXPECT_EQ(h.s.outputDevice, c.device) << "typed «" << c.typed << "»";
        EXPECT_EQ(h.s.outputTarget(), c.target) << "typed «" << c.typed << "»";
        // The prompt is 24 characters long and starts at column 15, index 14.
        EXPECT_EQ(h.rawRow(22).substr(14, 24 + std::string(c.typed).size()),
                  std::string("What is the file name ? ") + c.typed)
            << h.dump();
    }
}

}  // namespace
}  // namespace oredit
