// Errors and the function keys on a real terminal: a missing model file, a printer that
// cannot be opened, F10 and F9.
#include <gtest/gtest.h>

#include "tests/e2e/scenarios.h"
#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"

namespace oredit::e2e {
namespace {

const std::string kResume = "! Esc -- Function menu; Other key -- Resume";

TEST(EndToEndErrors, MissingFileRestartsTheReadScreenUntilEsc) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_TRUE(
        t.start("orvane", {"--record", "r.rec", "--kind", "1", "--entry", "3", "--no-host"}));
    ASSERT_TRUE(shows(t, "What is the name of the data file? "));
    t.line("nofile.dat");
    ASSERT_TRUE(shows(t, "Is NOFILE.DAT an MPS file (Y/N) ? "));
    t.line("n");
    ASSERT_TRUE(shows(t, 25, "File not found" + kResume));
    EXPECT_EQ(t.trimmedRow(25), centred("File not found" + kResume));
    EXPECT_NE(t.attributedRow(25).find("\x1b[1m\x1b[30m\x1b[47mFile not found"), std::string::npos)
        << "dark grey on light grey: " << t.attributedRow(25);

    // Any other key: the read screen from its first step, on a cleared screen.
    t.press("Enter");
    ASSERT_TRUE(rowBecomes(t, 6, "What is the name of the data file?"));
    EXPECT_TRUE(rowsAre(t, 1, {centred("Read a Model from a Data File")}));
    EXPECT_TRUE(rowsAre(t, 7, {"", ""}));
    EXPECT_EQ(t.trimmedRow(25), "");
    t.line("gone.dat");
    ASSERT_TRUE(shows(t, "Is GONE.DAT an MPS file (Y/N) ? "));
    t.line("y");
    ASSERT_TRUE(shows(t, 25, "File not found" + kResume));
    t.press("Escape");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(t.trimmedRow(1), "hand-back to TORVA");
    EXPECT_EQ(jsonField(t.runTool("torva", {"--record", "r.rec", "--dump"}), "modelPresent"), "0");
}

TEST(EndToEndErrors, F8WithoutAPrinterReportsAndHandsBack) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    t.writeFile("PLAN.DAT", planOneModelFile());
    readPlanOne(t);
    if (HasFatalFailure()) return;
    t.setEnv("OREDIT_PRINTER", "|/nonexistent");
    ASSERT_TRUE(
        t.start("orvane", {"--record", "r.rec", "--kind", "1", "--entry", "4", "--no-host"}));
    ASSERT_TRUE(shows(t, "Return to the main menu"));
    t.press("F8");
    ASSERT_TRUE(shows(t, 25, "Printer not ready" + kResume));
    EXPECT_EQ(t.trimmedRow(25), centred("Printer not ready" + kResume));
    t.type("x");  // outside the read screen every key hands back
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(t.trimmedRow(1), "hand-back to TORVA");
}

TEST(EndToEndErrors, F10EndsWithoutWritingTheRecord) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_TRUE(
        t.start("orvane", {"--record", "r.rec", "--kind", "1", "--entry", "1", "--no-host"}));
    ASSERT_TRUE(shows(t, 1, "What is the name of the new problem (model)? "));
    t.type("Half typed");
    t.press("F10");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(t.trimmedRow(1), "Thank you for using the model editor.");
    EXPECT_FALSE(t.exists("r.rec"));
}

TEST(EndToEndErrors, F9InTheHeaderFormHandsBackWhatIsStored) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_TRUE(
        t.start("orvane", {"--record", "r.rec", "--kind", "2", "--entry", "2", "--no-host"}));
    ASSERT_TRUE(shows(t, 1, "What is the name of the new problem (model)? "));
    t.line("Stopped");
    ASSERT_TRUE(shows(t, 22, "<    >"));
    fillHeaderForm(t, {"2", "12"});
    t.type("7");
    ASSERT_TRUE(shows(t, 18, "<7   >"));
    t.press("F9");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(t.trimmedRow(1), "hand-back to MELKI");
    std::string rec = t.runTool("torva", {"--record", "r.rec", "--dump"});
    EXPECT_EQ(jsonField(rec, "problemName"), "\"Stopped\"");
    EXPECT_EQ(jsonField(rec, "modelKind"), "-1");
    EXPECT_EQ(jsonField(rec, "modelPresent"), "0");
    EXPECT_EQ(jsonField(rec, "headerValues"), "[2,12,0,0,0,0,0]");
    EXPECT_EQ(jsonField(rec, "EntryMode"), "2");
}

// A help file in the current folder that ends too early: the general message, then
// hand-back.
TEST(EndToEndErrors, ShortHelpFileGivesError62) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    t.writeFile("torva.txt", "one\r\ntwo\r\nthree\r\n");
    ASSERT_TRUE(
        t.start("orvane", {"--record", "r.rec", "--kind", "1", "--entry", "1", "--no-host"}));
    ASSERT_TRUE(shows(t, 1, "What is the name of the new problem (model)? "));
    t.line("Short");
    ASSERT_TRUE(shows(t, 25, kResume));
    std::string message = t.trimmedRow(25);
    message.erase(0, message.find_first_not_of(' '));
    EXPECT_EQ(message.rfind("Error 62 on line ", 0), 0u) << message;
    EXPECT_EQ(t.trimmedRow(25), centred(message));
    t.press("Enter");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(t.trimmedRow(1), "hand-back to TORVA");
}

}  // namespace
}  // namespace oredit::e2e
