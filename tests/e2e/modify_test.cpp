// orvane's modification menu through the real program: a constraint added on its page,
// a variable deleted, the criterion changed; the record checked afterwards.
#include <gtest/gtest.h>

#include "tests/e2e/scenarios.h"
#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"

namespace oredit::e2e {
namespace {

// Keeps the problem name (Enter) or gives a new one at the question before every item.
void answerNameQuestion(Terminal& t, const std::string& name) {
    ASSERT_TRUE(shows(t, 1, "Current problem (model) name: "));
    ASSERT_TRUE(shows(t, "What is the new problem (model) name ? "));
    t.line(name);
}

TEST(EndToEndModifyMenu, AddConstraintDeleteVariableChangeCriterion) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    t.writeFile("PLAN.DAT", planOneModelFile());
    readPlanOne(t);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(
        t.start("orvane", {"--record", "r.rec", "--kind", "1", "--entry", "7", "--no-host"}));
    ASSERT_TRUE(shows(t, "Return to the main menu"));
    EXPECT_TRUE(t.waitFor("C  ----  Return to the main menu", 100)) << t.dump();
    EXPECT_TRUE(t.waitFor("0  ----  Free format modification", 100)) << t.dump();

    // Item 3: the new constraint's page; Enter walks over the fields already there.
    t.type("3");
    answerNameQuestion(t, "");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shows(t, "Are you sure to add one constraint (Y/N)? "));
    t.line("y");
    ASSERT_TRUE(shows(t, 1, "Add one constraint    Page: 1"));
    EXPECT_EQ(t.trimmedRow(1), centred("Add one constraint") + "    Page: 1");
    EXPECT_TRUE(rowsAre(t, 8, {"(4)  +0      X1  +0      X2  +0      X3  \u2264 +0"}));
    for (int field = 0; field < 3 + 3 * 5; ++field)
        t.press("Enter");
    t.type("1       ");  // a full cell ends without Enter
    t.press("Enter");
    t.type("1       ");
    t.press("Enter");  // keeps the relation shown
    t.type("4       ");
    ASSERT_TRUE(shows(t, 25, "End of page"));
    EXPECT_TRUE(rowsAre(t, 8, {"(4)  1       X1  +0      X2  1       X3  \u2264 4"}));
    t.press("NPage");

    // Item 6: an answer in small letters with a blank finds X2.
    ASSERT_TRUE(shows(t, "Return to the main menu"));
    t.type("6");
    answerNameQuestion(t, "");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shows(t, "  Which variable (enter the variable name) ? "));
    EXPECT_EQ(t.trimmedRow(1), centred("Delete one variable"));
    t.line("x 2");
    ASSERT_TRUE(shows(t, "  Are you sure to delete X2 (Y/N)? "));
    t.line("y");
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    t.press("Enter");

    // Item 7 under a new name.
    ASSERT_TRUE(shows(t, "Return to the main menu"));
    t.type("7");
    answerNameQuestion(t, "Plan Two");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shows(t, "Do you want to change to  Minimize the objective function (Y/N)? "));
    EXPECT_TRUE(t.waitFor("The current criterion is to  Maximize the objective function.", 100))
        << t.dump();
    t.line("y");
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    t.press("Enter");

    // Esc chooses the last item, which hands back.
    ASSERT_TRUE(shows(t, "Return to the main menu"));
    t.press("Escape");
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
    EXPECT_EQ(t.trimmedRow(1), "hand-back to TORVA");

    std::string rec = t.runTool("torva", {"--record", "r.rec", "--dump"});
    EXPECT_EQ(jsonField(rec, "problemName"), "\"Plan Two\"");
    EXPECT_EQ(jsonField(rec, "EntryMode"), "12");
    EXPECT_EQ(jsonField(rec, "numVars"), "2");
    EXPECT_EQ(jsonField(rec, "numCons"), "4");
    EXPECT_EQ(jsonField(rec, "objSense"), "-1");
    EXPECT_EQ(jsonField(rec, "objCoef"), "[3,-1]");
    EXPECT_EQ(jsonField(rec, "varName"), "[\"X1\",\"X3\"]");
    EXPECT_EQ(jsonField(rec, "varUpper"), "[40,8]");
    EXPECT_EQ(jsonField(rec, "varKind"), "[0,0]");
    EXPECT_EQ(jsonField(rec, "coefficients"), "[[1,1,1],[1,2,1],[2,1,2],[3,2,1],[4,1,1],[4,2,1]]");
    EXPECT_EQ(jsonField(rec, "conRhs"), "[10,2,5,4]");
    EXPECT_EQ(jsonField(rec, "conType"), "[1,-1,2,1]");
}

}  // namespace
}  // namespace oredit::e2e
