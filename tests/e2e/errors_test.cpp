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
    ASSERT_NO_FATAL_FAILURE(askToRead(t, "orvane", "nofile.dat", "n"));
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
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Escape"));
    expectHandBackTo(t, "TORVA");
    EXPECT_EQ(jsonField(dumpRecord(t), "modelPresent"), "0");
}

TEST(EndToEndErrors, F8WithoutAPrinterReportsAndHandsBack) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(startWithPlanOne(t));
    t.setEnv("OREDIT_PRINTER", "|/nonexistent");
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem(t, "orvane", 4, ""));
    t.press("F8");
    ASSERT_TRUE(shows(t, 25, "Printer not ready" + kResume));
    EXPECT_EQ(t.trimmedRow(25), centred("Printer not ready" + kResume));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "x"));  // outside the read screen every key hands back
    expectHandBackTo(t, "TORVA");
}

TEST(EndToEndErrors, F10EndsWithoutWritingTheRecord) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(
        startEditor(t, "orvane", 1, "What is the name of the new problem (model)? ", 1));
    t.type("Half typed");
    ASSERT_NO_FATAL_FAILURE(endWith(t, "F10"));
    // The farewell screen stays on the terminal: the text centred on row 5, nothing above.
    const std::string farewell = "Thank you for using the model editor.";
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(t.trimmedRow(r), "") << t.dump();
    EXPECT_EQ(t.trimmedRow(5), std::string(40 - farewell.size() / 2 - 1, ' ') + farewell)
        << t.dump();
    EXPECT_FALSE(t.exists("r.rec"));
}

TEST(EndToEndErrors, F9InTheHeaderFormHandsBackWhatIsStored) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(startNewModel(t, "orvane", "Stopped", 2, "2"));
    fillHeaderForm(t, {"2", "12"});
    t.type("7");
    ASSERT_TRUE(shows(t, 18, "<7   >"));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "F9"));
    expectHandBackTo(t, "MELKI");
    std::string rec = dumpRecord(t);
    expectFields(rec, {{"problemName", "\"Stopped\""},
                       {"modelKind", "-1"},
                       {"modelPresent", "0"},
                       {"headerValues", "[2,12,0,0,0,0,0]"},
                       {"EntryMode", "2"}});
}

// A help file in the current folder that ends too early: the general message, then
// hand-back.
TEST(EndToEndErrors, ShortHelpFileGivesError62) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    t.writeFile("torva.txt", "one\r\ntwo\r\nthree\r\n");
    ASSERT_NO_FATAL_FAILURE(
        startEditor(t, "orvane", 1, "What is the name of the new problem (model)? ", 1));
    t.line("Short");
    ASSERT_TRUE(shows(t, 25, kResume));
    std::string message = t.trimmedRow(25);
    message.erase(0, message.find_first_not_of(' '));
    EXPECT_EQ(message.rfind("Error 62 on line ", 0), 0u) << message;
    EXPECT_EQ(t.trimmedRow(25), centred(message));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Enter"));
    expectHandBackTo(t, "TORVA");
}

}  // namespace
}  // namespace oredit::e2e
