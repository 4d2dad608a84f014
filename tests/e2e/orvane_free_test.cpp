// orvane as a user runs it: a new model typed in free format, listed, saved as a model
// file, read back and shown as coefficient pages.
#include <gtest/gtest.h>

#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"

namespace oredit::e2e {
namespace {

// The header form: one value a field, then Enter on the confirmation.
void fillHeaderForm(Terminal& t, const std::vector<std::string>& values) {
    for (const auto& v : values) {
        t.type(v);
        t.press("Enter");
    }
}

// Enters "Plan One" (3 variables, 3 constraints, maximise) in free format.
void enterPlanOneFreeFormat(Terminal& t) {
    ASSERT_TRUE(
        t.start("orvane", {"--record", "r.rec", "--kind", "1", "--entry", "1", "--no-host"}));
    ASSERT_TRUE(shows(t, 1, "What is the name of the new problem (model)? "));
    t.line("Plan One");
    ASSERT_TRUE(shows(t, 1, "LP Model Entry for Plan One"));
    EXPECT_EQ(t.textAt(1, centredColumn("LP Model Entry for Plan One"), 27),
              "LP Model Entry for Plan One");
    ASSERT_TRUE(shows(t, 22, "<    >"));
    fillHeaderForm(t, {"1", "3", "3", "0", "1", "1", "0"});
    ASSERT_TRUE(shows(t, 25, "Are these values correct?"));
    EXPECT_EQ(t.textAt(16, 70, 6), "<1   >");
    EXPECT_EQ(t.textAt(22, 70, 6), "<0   >");
    t.press("Enter");

    // The help screen opens free-format entry; a key brings the prompt.
    ASSERT_TRUE(shows(t, 1, "Free Format LP Model Entry for Plan One"));
    EXPECT_EQ(t.trimmedRow(1), centred("Free Format LP Model Entry for Plan One"));
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    t.press("Enter");
    ASSERT_TRUE(shows(t, 25, "Enter 'H' to see all commands, 'Q' to quit."));
    EXPECT_EQ(t.trimmedRow(25), centred("Enter 'H' to see all commands, 'Q' to quit."));
    ASSERT_TRUE(rowBecomes(t, 3, "?="));

    t.line("max");
    ASSERT_TRUE(shows(t, 4, "MAX>> "));
    t.line("3x1 + 2x2 - x3");
    ASSERT_TRUE(shows(t, 5, "MAX>> "));
    t.line("");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));
    EXPECT_EQ(t.trimmedRow(4), "");

    // Constraints from 1: the first typed over two lines (a line ending in "+").
    t.line("1");
    ASSERT_TRUE(shows(t, 4, "1>> "));
    t.line("x1 + x2 +");
    ASSERT_TRUE(shows(t, 5, "1>> "));
    t.line("x3 <= 10");
    ASSERT_TRUE(shows(t, 6, "2>> "));
    t.line("2x1 - x2 >= 2");
    ASSERT_TRUE(shows(t, 7, "3>> "));
    t.line("x2 + x3 = 5");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));

    t.line("b");
    ASSERT_TRUE(shows(t, 4, ">> "));
    t.line("0 <= x1 <= 40");
    ASSERT_TRUE(shows(t, 5, ">> "));
    t.line("x3 <= 8");
    ASSERT_TRUE(shows(t, 6, ">> "));
    t.line("");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));

    t.line("int");
    ASSERT_TRUE(shows(t, 4, ">> "));
    t.line("x2");
    ASSERT_TRUE(shows(t, 5, ">> "));
    t.line("");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));
}

const std::vector<std::string> kPlanOneListing = {
    "Free Format Model for Plan One",
    "",
    ">> Max   3X1+ 2X2-1X3",
    ">>Subject to",
    ">> (1)  1X1+ 1X2+ 1X3 <= 10",
    ">> (2)  2X1-1X2 >= 2",
    ">> (3)  1X2+ 1X3 = 5",
    ">>Bounds",
    ">> X1 <=  40",
    ">> X3 <=  8",
    ">>Integer",
    ">> X2",
};

// The model file of Plan One, item by item.
std::string planOneModelFile() {
    return zoned({" 81 ", " 1 ", " 3 ", " 3 ", "Plan One"}) +
           zoned({" 0 ", " 40 ", " 3 ", " 0 ", "X1"}) +
           zoned({" 0 ", " 1E+30 ", " 2 ", " 1 ", "X2"}) +
           zoned({" 0 ", " 8 ", "-1 ", " 0 ", "X3"}) + zoned({" 7 "}) +
           zoned({" 1 ", " 1 ", " 1 "}) + zoned({" 1 ", " 2 ", " 1 "}) +
           zoned({" 1 ", " 3 ", " 1 "}) + zoned({" 2 ", " 1 ", " 2 "}) +
           zoned({" 2 ", " 2 ", "-1 "}) + zoned({" 3 ", " 2 ", " 1 "}) +
           zoned({" 3 ", " 3 ", " 1 "}) + zoned({" 1 ", " 10 "}) + zoned({"-1 ", " 2 "}) +
           zoned({" 2 ", " 5 "});
}

// The model fields of a record dump that two ways of entering one model must agree on.
const char* const kModelFields[] = {"numVars",  "numCons", "objSense",     "problemName",
                                    "objCoef",  "conRhs",  "conType",      "varLower",
                                    "varUpper", "varKind", "coefficients", "varName"};

TEST(OrvaneFreeFormat, EnterListSaveReadAndDisplay) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    enterPlanOneFreeFormat(t);
    if (HasFatalFailure()) return;

    t.line("dm");
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    EXPECT_TRUE(rowsAre(t, 1, kPlanOneListing));
    EXPECT_TRUE(rowsAre(t, 13, {"", "", ""}));
    t.press("Enter");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));

    t.line("q");
    ASSERT_TRUE(shows(t, 25, "Are you sure to quit free format data entry (Y/N)?"));
    EXPECT_EQ(t.trimmedRow(25), centred(" Are you sure to quit free format data entry (Y/N)?"));
    t.type("y");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(t.trimmedRow(1), "hand-back to TORVA") << t.dump();
    std::string entered = t.runTool("torva", {"--record", "r.rec", "--dump"});
    EXPECT_EQ(jsonField(entered, "modelPresent"), "1");
    EXPECT_EQ(jsonField(entered, "modelKind"), "-1");
    EXPECT_EQ(jsonField(entered, "headerValues"), "[1,3,3,0,1,1,1]");

    // Save as a model file.
    ASSERT_TRUE(
        t.start("orvane", {"--record", "r.rec", "--kind", "1", "--entry", "6", "--no-host"}));
    ASSERT_TRUE(shows(t, "What is the name of the data file? "));
    t.line("plan.dat");
    ASSERT_TRUE(shows(t, "Do you want PLAN.DAT to be an MPS file (Y/N) ? "));
    t.line("n");
    ASSERT_TRUE(shows(t, 25, "The model has been saved."));
    t.press("Enter");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_TRUE(sameBytes(t.readFile("PLAN.DAT"), planOneModelFile()));

    // Read it back: the record holds the same model.
    ASSERT_TRUE(
        t.start("orvane", {"--record", "r.rec", "--kind", "1", "--entry", "3", "--no-host"}));
    ASSERT_TRUE(shows(t, "What is the name of the data file? "));
    t.line("plan.dat");
    ASSERT_TRUE(shows(t, "Is PLAN.DAT an MPS file (Y/N) ? "));
    t.line("n");
    ASSERT_TRUE(shows(t, 25, "The model has been read. Press any key to continue."));
    EXPECT_EQ(t.trimmedRow(25), centred("The model has been read. Press any key to continue."));
    t.press("Enter");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    std::string read = t.runTool("torva", {"--record", "r.rec", "--dump"});
    for (const char* field : kModelFields)
        EXPECT_EQ(jsonField(read, field), jsonField(entered, field)) << field;

    // Display the coefficient pages, then the bounds page.
    ASSERT_TRUE(
        t.start("orvane", {"--record", "r.rec", "--kind", "1", "--entry", "4", "--no-host"}));
    ASSERT_TRUE(shows(t, "Display in fixed format"));
    t.type("1");
    ASSERT_TRUE(shows(t, 1, "Page: 1"));
    EXPECT_TRUE(rowsAre(
        t, 1,
        {centred("Model Plan One") + "    Page: 1", "", "Max  +3.00000X1  +2.00000X2  -1.00000X3",
         "Subject to", "(1)  +1.00000X1  +1.00000X2  +1.00000X3  \u2264 +10.0000",
         "(2)  +2.00000X1  -1.00000X2  +0      X3  \u2265 +2.00000",
         "(3)  +0      X1  +1.00000X2  +1.00000X3  = +5.00000", ""}));
    t.press("NPage");
    ASSERT_TRUE(shows(t, 1, "Integrality and Bounds     Page: 1"));
    EXPECT_TRUE(
        rowsAre(t, 1,
                {centred("Integrality and Bounds     Page: 1"), "",
                 "    Var. no.  Name      Integrality(C/I/B)  Lower bound    Upper bound", "",
                 "        1     X1               <C>          <+0      >     <+40.0000>",
                 "        2     X2               <I>          <+0      >     <+1.0E+30>",
                 "        3     X3               <C>          <+0      >     <+8.00000>", ""}));
    t.press("NPage");
    ASSERT_TRUE(shows(t, 25, "All pages have been shown. Press any key to continue."));
    t.press("Enter");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(t.trimmedRow(1), "hand-back to TORVA");
}

}  // namespace
}  // namespace oredit::e2e
