// taberin and muskal as a user runs them: a model typed in free format, listed, saved,
// read back and shown as coefficient pages.
#include <gtest/gtest.h>

#include "tests/e2e/scenarios.h"
#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"

namespace oredit::e2e {
namespace {

// Starts `editor` on a new model in free format (default names), past the help screen.
void startFreeFormat(Terminal& t, const std::string& editor, const std::string& name,
                     const std::vector<std::string>& header) {
    // A fatal failure in a called helper returns only from that helper. The wrapper around each
    // call makes this function return as well, and callers wrap this one in the same way.
    ASSERT_NO_FATAL_FAILURE(startNewModel(t, editor, name));
    ASSERT_NO_FATAL_FAILURE(confirmHeaderForm(t, header));
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    // The Enter leaves the help screen. The wait for "?=" that follows keeps the caller's first
    // command from being typed before the prompt is there.
    t.press("Enter");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));
}

// Types `lines` at the prompts of one command, waiting for each prompt `label` + ">> ".
void typeLines(Terminal& t, int firstRow,
               const std::vector<std::pair<std::string, std::string>>& labelledLines) {
    // Each prompt takes one screen row, so five lines from row 4 are expected on rows 4 to 8. A
    // prompt that is missing or repeated therefore fails at its own row.
    int r = firstRow;
    for (const auto& [label, text] : labelledLines) {
        ASSERT_TRUE(shows(t, r, label + ">> "));
        t.line(text);
        ++r;
    }
    // The command must have taken exactly these lines. If it still waits for input, "?=" does not
    // return and the test stops here, before the next command could be read as model text.
    ASSERT_TRUE(rowBecomes(t, 3, "?="));
}

// Reads `file` back with `editor`: the record (dumped by `host`) agrees with `entered` in
// `fields`; then the first coefficient page is shown.
void readBackAndShow(Terminal& t, const std::string& editor, const std::string& file,
                     const std::string& host, const std::string& entered,
                     const std::vector<std::string>& fields) {
    ASSERT_NO_FATAL_FAILURE(readModelFile(t, editor, file));
    // The record is compared before the editor is started again to show the page. That last run is
    // left open on its first page, so the caller has to leave it with pastLastPage.
    expectSameFields(dumpRecord(t, host), entered, fields);
    ASSERT_NO_FATAL_FAILURE(showFirstPage(t, editor));
}

TEST(EndToEndGoalModel, TwoGoalsTypedSavedReadAndShown) {
    OREDIT_REQUIRE_TMUX();
    // One terminal serves every step: the save works on the record left by the typed entry, and
    // the read needs the saved file, so the steps cannot be reordered.
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(
        startFreeFormat(t, "taberin", "Goals", {"2", "2", "2", "0", "1", "1", "0"}));
    EXPECT_EQ(t.trimmedRow(1), centred("Free Format GP Model Entry for Goals"));
    t.line("obj");
    // An empty line ends a goal and moves on to the next. The "+" at the end of "min x1 +" joins
    // the following line, giving x1 + 4x2.
    ASSERT_NO_FATAL_FAILURE(typeLines(t, 4,
                                      {{"OBJ1", "maximize 3x1 + 2x2"},
                                       {"OBJ1", ""},
                                       {"OBJ2", "min x1 +"},
                                       {"OBJ2", "4x2"},
                                       {"OBJ2", ""}}));
    t.line("1");
    // No empty line is needed here: starting from constraint 1, the entry ends by itself after the
    // second, the number of constraints given in the header form.
    ASSERT_NO_FATAL_FAILURE(typeLines(t, 4, {{"1", "x1 + x2 <= 4"}, {"2", "x1 - x2 >= -1"}}));
    ASSERT_NO_FATAL_FAILURE(listModel(t));
    // The listing still shows constraint 2 as typed, with >= -1, because it is taken before the
    // entry ends.
    EXPECT_TRUE(
        rowsAre(t, 1,
                {"Free Format Model for Goals", "", ">> Max   3X1+ 2X2", ">> Min   1X1+ 4X2", "",
                 ">>Subject to", ">> (1)  1X1+ 1X2 <= 4", ">> (2)  1X1-1X2 >=-1", ""}));
    ASSERT_NO_FATAL_FAILURE(backToPrompt(t));
    ASSERT_NO_FATAL_FAILURE(quitFreeFormat(t, "DASSO"));
    std::string entered = dumpRecord(t, "dasso");
    // A maximised goal is stored as 1 and a minimised one as -1; goalCoef holds one row per goal.
    EXPECT_EQ(jsonField(entered, "goalSense"), "[1,-1]");
    EXPECT_EQ(jsonField(entered, "goalCoef"), "[[3,2],[1,4]]");
    // The row with a negative right-hand side is turned round at the end of the entry.
    expectFields(entered, {{"coefficients", "[[1,1,1],[1,2,1],[2,1,-1],[2,2,1]]"},
                           {"conRhs", "[4,1]"},
                           {"conType", "[1,1]"}});

    ASSERT_NO_FATAL_FAILURE(saveModelFile(t, "taberin", "goals.dat"));
    // The file holds constraint 2 in its turned form: x1 - x2 >= -1 becomes -x1 + x2 <= 1, hence
    // the coefficients -1 and 1 and the right-hand side 1. The " 4 " after the variables counts
    // the coefficient entries that follow.
    EXPECT_TRUE(sameBytes(t.readFile("GOALS.DAT"),
                          zoned({" 181 ", " 2 ", " 2 ", " 2 ", "Goals"}) + zoned({" 1 "}) +
                              zoned({"-1 "}) + zoned({" 3 "}) + zoned({" 2 "}) + zoned({" 1 "}) +
                              zoned({" 4 "}) + zoned({" 0 ", " 1E+30 ", "X1"}) +
                              zoned({" 0 ", " 1E+30 ", "X2"}) + zoned({" 4 "}) +
                              zoned({" 1 ", " 1 ", " 1 "}) + zoned({" 1 ", " 2 ", " 1 "}) +
                              zoned({" 2 ", " 1 ", "-1 "}) + zoned({" 2 ", " 2 ", " 1 "}) +
                              zoned({" 1 ", " 4 "}) + zoned({" 1 ", " 1 "})));

    ASSERT_NO_FATAL_FAILURE(
        readBackAndShow(t, "taberin", "goals.dat", "dasso", entered,
                        {"numVars", "numCons", "numGoals", "goalSense", "goalCoef", "coefficients",
                         "conRhs", "conType", "varName", "problemName"}));
    EXPECT_TRUE(rowsAre(t, 1,
                        {centred("Model Goals") + "    Page: 1", "", "MAX  +3.00000X1  +2.00000X2",
                         "MIN  +1.00000X1  +4.00000X2", "Subject to",
                         "(1)  +1.00000X1  +1.00000X2  \u2264 +4.00000",
                         "(2)  -1.00000X1  +1.00000X2  \u2264 +1.00000", ""}));
    ASSERT_NO_FATAL_FAILURE(pastLastPage(t));
    expectHandBackTo(t, "DASSO");
}

TEST(EndToEndQuadraticModel, SquaresAndProductsTypedSavedReadAndShown) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(
        startFreeFormat(t, "muskal", "Quad", {"2", "2", "1", "0", "1", "1", "0"}));
    EXPECT_EQ(t.trimmedRow(1), centred("Free Format QP Model Entry for Quad"));
    t.line("min");
    // An operator ending a quadratic objective line carries to the next: "3x2" is -3X2.
    ASSERT_NO_FATAL_FAILURE(
        typeLines(t, 4, {{"MIN", "2x1**2 + x1*x2 -"}, {"MIN", "3x2"}, {"MIN", ""}}));
    t.line("1");
    // The header form gave one constraint, so this single line completes the entry.
    ASSERT_NO_FATAL_FAILURE(typeLines(t, 4, {{"1", "x1 + x2 <= 6"}}));
    ASSERT_NO_FATAL_FAILURE(listModel(t));
    // Linear terms are listed before the quadratic ones, so -3X2 comes first although it was typed
    // last.
    EXPECT_TRUE(rowsAre(t, 1,
                        {"Free Format Model for Quad", "", ">> Min  -3X2+2X1**2+1X1*X2",
                         ">>Subject to", ">> (1) 1X1+1X2 <= 6", ""}));
    ASSERT_NO_FATAL_FAILURE(backToPrompt(t));
    ASSERT_NO_FATAL_FAILURE(quitFreeFormat(t, "PINTRA"));
    std::string entered = dumpRecord(t, "pintra");
    EXPECT_EQ(jsonField(entered, "objSense"), "-1");
    // X1 occurs only in quadratic terms, so its linear coefficient is 0.
    EXPECT_EQ(jsonField(entered, "objCoef"), "[0,-3]");

    ASSERT_NO_FATAL_FAILURE(saveModelFile(t, "muskal", "quad.dat"));
    // After the linear coefficients 0 and -3 comes the number of quadratic terms, 2, then each
    // term as row, column and value: 1, 1, 2 for 2X1**2 and 1, 2, 1 for X1*X2.
    EXPECT_TRUE(sameBytes(
        t.readFile("QUAD.DAT"),
        zoned({" 191 ", "-1 ", " 2 ", " 1 ", "Quad"}) + zoned({" 0 "}) + zoned({"-3 "}) +
            zoned({" 2 "}) + zoned({" 1 ", " 1 ", " 2 "}) + zoned({" 1 ", " 2 ", " 1 "}) +
            zoned({" 0 ", " 1E+30 ", "X1"}) + zoned({" 0 ", " 1E+30 ", "X2"}) + zoned({" 2 "}) +
            zoned({" 1 ", " 1 ", " 1 "}) + zoned({" 1 ", " 2 ", " 1 "}) + zoned({" 1 ", " 6 "})));

    ASSERT_NO_FATAL_FAILURE(
        readBackAndShow(t, "muskal", "quad.dat", "pintra", entered,
                        {"numVars", "numCons", "objSense", "objCoef", "quadCoef", "coefficients",
                         "conRhs", "conType", "varName", "problemName"}));
    // Row "X1*" and column X2 hold the coefficient of X1*X2. The product stays whole in that one
    // cell, and its mirror in row "X2*" is 0; it is not split into two halves.
    EXPECT_TRUE(rowsAre(t, 1,
                        {centred("Model Quad") + "    Page: 1", "", "Min  +0      X1  -3.00000X2",
                         "X1*  +2.00000X1  +1.00000X2", "X2*  +0      X1  +0      X2", "Subject to",
                         "(1)  +1.00000X1  +1.00000X2  \u2264 +6.00000", ""}));
    ASSERT_NO_FATAL_FAILURE(pastLastPage(t));
    expectHandBackTo(t, "PINTRA");
}

}  // namespace
}  // namespace oredit::e2e
