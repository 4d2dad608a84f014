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
    ASSERT_TRUE(t.start(editor, {"--record", "r.rec", "--kind", "1", "--entry", "1", "--no-host"}));
    ASSERT_TRUE(shows(t, 1, "What is the name of the new problem (model)? "));
    t.line(name);
    ASSERT_TRUE(shows(t, 22, "<    >"));
    fillHeaderForm(t, header);
    ASSERT_TRUE(shows(t, 25, "Are these values correct?"));
    t.press("Enter");
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    t.press("Enter");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));
}

// Types `lines` at the prompts of one command, waiting for each prompt `label` + ">> ".
void typeLines(Terminal& t, int firstRow,
               const std::vector<std::pair<std::string, std::string>>& labelledLines) {
    int r = firstRow;
    for (const auto& [label, text] : labelledLines) {
        ASSERT_TRUE(shows(t, r, label + ">> "));
        t.line(text);
        ++r;
    }
    ASSERT_TRUE(rowBecomes(t, 3, "?="));
}

// The first coefficient page of the display entry.
void showFirstPage(Terminal& t, const std::string& editor) {
    ASSERT_TRUE(t.start(editor, {"--record", "r.rec", "--entry", "4", "--no-host"}));
    ASSERT_TRUE(shows(t, "Display in fixed format"));
    t.type("1");
    ASSERT_TRUE(shows(t, 1, "Page: 1"));
}

TEST(EndToEndGoalModel, TwoGoalsTypedSavedReadAndShown) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    startFreeFormat(t, "taberin", "Goals", {"2", "2", "2", "0", "1", "1", "0"});
    if (HasFatalFailure()) return;
    EXPECT_EQ(t.trimmedRow(1), centred("Free Format GP Model Entry for Goals"));
    t.line("obj");
    typeLines(t, 4,
              {{"OBJ1", "maximize 3x1 + 2x2"},
               {"OBJ1", ""},
               {"OBJ2", "min x1 +"},
               {"OBJ2", "4x2"},
               {"OBJ2", ""}});
    if (HasFatalFailure()) return;
    t.line("1");
    typeLines(t, 4, {{"1", "x1 + x2 <= 4"}, {"2", "x1 - x2 >= -1"}});
    if (HasFatalFailure()) return;
    t.line("dm");
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    EXPECT_TRUE(
        rowsAre(t, 1,
                {"Free Format Model for Goals", "", ">> Max   3X1+ 2X2", ">> Min   1X1+ 4X2", "",
                 ">>Subject to", ">> (1)  1X1+ 1X2 <= 4", ">> (2)  1X1-1X2 >=-1", ""}));
    t.press("Enter");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));
    t.line("q");
    ASSERT_TRUE(shows(t, 25, "Are you sure to quit free format data entry (Y/N)?"));
    t.type("y");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(t.trimmedRow(1), "hand-back to DASSO");
    std::string entered = t.runTool("dasso", {"--record", "r.rec", "--dump"});
    EXPECT_EQ(jsonField(entered, "goalSense"), "[1,-1]");
    EXPECT_EQ(jsonField(entered, "goalCoef"), "[[3,2],[1,4]]");
    // The row with a negative right-hand side is turned round at the end of the entry.
    EXPECT_EQ(jsonField(entered, "coefficients"), "[[1,1,1],[1,2,1],[2,1,-1],[2,2,1]]");
    EXPECT_EQ(jsonField(entered, "conRhs"), "[4,1]");
    EXPECT_EQ(jsonField(entered, "conType"), "[1,1]");

    saveModelFile(t, "taberin", "goals.dat");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(sameBytes(t.readFile("GOALS.DAT"),
                          zoned({" 181 ", " 2 ", " 2 ", " 2 ", "Goals"}) + zoned({" 1 "}) +
                              zoned({"-1 "}) + zoned({" 3 "}) + zoned({" 2 "}) + zoned({" 1 "}) +
                              zoned({" 4 "}) + zoned({" 0 ", " 1E+30 ", "X1"}) +
                              zoned({" 0 ", " 1E+30 ", "X2"}) + zoned({" 4 "}) +
                              zoned({" 1 ", " 1 ", " 1 "}) + zoned({" 1 ", " 2 ", " 1 "}) +
                              zoned({" 2 ", " 1 ", "-1 "}) + zoned({" 2 ", " 2 ", " 1 "}) +
                              zoned({" 1 ", " 4 "}) + zoned({" 1 ", " 1 "})));

    readModelFile(t, "taberin", "goals.dat");
    if (HasFatalFailure()) return;
    std::string read = t.runTool("dasso", {"--record", "r.rec", "--dump"});
    for (const char* field : {"numVars", "numCons", "numGoals", "goalSense", "goalCoef",
                              "coefficients", "conRhs", "conType", "varName", "problemName"})
        EXPECT_EQ(jsonField(read, field), jsonField(entered, field)) << field;

    showFirstPage(t, "taberin");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(rowsAre(t, 1,
                        {centred("Model Goals") + "    Page: 1", "", "MAX  +3.00000X1  +2.00000X2",
                         "MIN  +1.00000X1  +4.00000X2", "Subject to",
                         "(1)  +1.00000X1  +1.00000X2  \u2264 +4.00000",
                         "(2)  -1.00000X1  +1.00000X2  \u2264 +1.00000", ""}));
    t.press("NPage");
    ASSERT_TRUE(shows(t, 25, "All pages have been shown. Press any key to continue."));
    t.press("Enter");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(t.trimmedRow(1), "hand-back to DASSO");
}

TEST(EndToEndQuadraticModel, SquaresAndProductsTypedSavedReadAndShown) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    startFreeFormat(t, "muskal", "Quad", {"2", "2", "1", "0", "1", "1", "0"});
    if (HasFatalFailure()) return;
    EXPECT_EQ(t.trimmedRow(1), centred("Free Format QP Model Entry for Quad"));
    t.line("min");
    // A lone operator ending a quadratic objective line is dropped: "3x2" counts as +3X2.
    typeLines(t, 4, {{"MIN", "2x1**2 + x1*x2 -"}, {"MIN", "3x2"}, {"MIN", ""}});
    if (HasFatalFailure()) return;
    t.line("1");
    typeLines(t, 4, {{"1", "x1 + x2 <= 6"}});
    if (HasFatalFailure()) return;
    t.line("dm");
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    EXPECT_TRUE(rowsAre(t, 1,
                        {"Free Format Model for Quad", "", ">> Min  3X2+2X1**2+1X1*X2",
                         ">>Subject to", ">> (1) 1X1+1X2 <= 6", ""}));
    t.press("Enter");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));
    t.line("q");
    ASSERT_TRUE(shows(t, 25, "Are you sure to quit free format data entry (Y/N)?"));
    t.type("y");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(t.trimmedRow(1), "hand-back to PINTRA");
    std::string entered = t.runTool("pintra", {"--record", "r.rec", "--dump"});
    EXPECT_EQ(jsonField(entered, "objSense"), "-1");
    EXPECT_EQ(jsonField(entered, "objCoef"), "[0,3]");

    saveModelFile(t, "muskal", "quad.dat");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(sameBytes(
        t.readFile("QUAD.DAT"),
        zoned({" 191 ", "-1 ", " 2 ", " 1 ", "Quad"}) + zoned({" 0 "}) + zoned({" 3 "}) +
            zoned({" 2 "}) + zoned({" 1 ", " 1 ", " 2 "}) + zoned({" 1 ", " 2 ", " 1 "}) +
            zoned({" 0 ", " 1E+30 ", "X1"}) + zoned({" 0 ", " 1E+30 ", "X2"}) + zoned({" 2 "}) +
            zoned({" 1 ", " 1 ", " 1 "}) + zoned({" 1 ", " 2 ", " 1 "}) + zoned({" 1 ", " 6 "})));

    readModelFile(t, "muskal", "quad.dat");
    if (HasFatalFailure()) return;
    std::string read = t.runTool("pintra", {"--record", "r.rec", "--dump"});
    for (const char* field : {"numVars", "numCons", "objSense", "objCoef", "quadCoef",
                              "coefficients", "conRhs", "conType", "varName", "problemName"})
        EXPECT_EQ(jsonField(read, field), jsonField(entered, field)) << field;

    showFirstPage(t, "muskal");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(rowsAre(t, 1,
                        {centred("Model Quad") + "    Page: 1", "", "Min  +0      X1  +3.00000X2",
                         "X1*  +2.00000X1  +1.00000X2", "X2*  +0      X1  +0      X2", "Subject to",
                         "(1)  +1.00000X1  +1.00000X2  \u2264 +6.00000", ""}));
    t.press("NPage");
    ASSERT_TRUE(shows(t, 25, "All pages have been shown. Press any key to continue."));
    t.press("Enter");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(t.trimmedRow(1), "hand-back to PINTRA");
}

}  // namespace
}  // namespace oredit::e2e
