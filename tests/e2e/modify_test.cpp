// orvane's modification menu through the real program: a constraint added on its page,
// a variable deleted, the criterion changed; the record checked afterwards.
#include <gtest/gtest.h>

#include "tests/e2e/scenarios.h"
#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"

namespace oredit::e2e {
namespace {

TEST(EndToEndModifyMenu, AddConstraintDeleteVariableChangeCriterion) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(startWithPlanOne(t));

    ASSERT_NO_FATAL_FAILURE(chooseMenuItem(t, "orvane", 7, ""));
    EXPECT_TRUE(t.waitFor("C  ----  Return to the main menu", 100)) << t.dump();
    EXPECT_TRUE(t.waitFor("0  ----  Free format modification", 100)) << t.dump();

    // Item 3: the new constraint's page; Enter walks over the fields already there.
    t.type("3");
    ASSERT_NO_FATAL_FAILURE(answerProblemNameQuestion(t, ""));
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
    ASSERT_NO_FATAL_FAILURE(answerProblemNameQuestion(t, ""));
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
    ASSERT_NO_FATAL_FAILURE(answerProblemNameQuestion(t, "Plan Two"));
    ASSERT_TRUE(shows(t, "Do you want to change to  Minimize the objective function (Y/N)? "));
    EXPECT_TRUE(t.waitFor("The current criterion is to  Maximize the objective function.", 100))
        << t.dump();
    t.line("y");
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    t.press("Enter");

    // Esc chooses the last item, which hands back.
    ASSERT_TRUE(shows(t, "Return to the main menu"));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Escape"));
    expectHandBackTo(t, "TORVA");

    std::string rec = dumpRecord(t);
    expectFields(rec, {{"problemName", "\"Plan Two\""},
                       {"EntryMode", "12"},
                       {"numVars", "2"},
                       {"numCons", "4"},
                       {"objSense", "-1"},
                       {"objCoef", "[3,-1]"},
                       {"varName", "[\"X1\",\"X3\"]"},
                       {"varUpper", "[40,8]"},
                       {"varKind", "[0,0]"},
                       {"coefficients", "[[1,1,1],[1,2,1],[2,1,2],[3,2,1],[4,1,1],[4,2,1]]"},
                       {"conRhs", "[10,2,5,4]"},
                       {"conType", "[1,-1,2,1]"}});
}

// muskal's add-variable dialogue asks the quadratic terms of the new variable pairwise.
TEST(EndToEndModifyMenu, MuskalAddVariableAsksEveryQuadraticTerm) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    t.writeFile("QUAD.DAT", zoned({" 191 ", "-1 ", " 2 ", " 1 ", "Quad"}) + zoned({" 0 "}) +
                                zoned({" 3 "}) + zoned({" 1 "}) + zoned({" 1 ", " 2 ", " 1 "}) +
                                zoned({" 0 ", " 1E+30 ", "X1"}) + zoned({" 0 ", " 1E+30 ", "X2"}) +
                                zoned({" 1 "}) + zoned({" 1 ", " 1 ", " 1 "}) +
                                zoned({" 1 ", " 6 "}));
    ASSERT_NO_FATAL_FAILURE(readModelFile(t, "muskal", "quad.dat"));

    ASSERT_NO_FATAL_FAILURE(chooseMenuItem(t, "muskal", 7, "5", ""));
    ASSERT_NO_FATAL_FAILURE(answerProblemNameQuestion(t, ""));
    ASSERT_TRUE(shows(t, 3, "Are you sure to add one variable (Y/N) ? "));
    EXPECT_EQ(t.trimmedRow(1), centred("Add one variable"));
    t.line("y");
    ASSERT_TRUE(shows(t, 4, "What is the variable name (default is Xn) ? "));
    t.line("z");
    // The name is taken as the names screen takes it, normalised and at most 8 characters,
    // so an added variable is named as any other and its name fits the files' name fields.
    const std::vector<std::string> prompts = {"  Coefficient of Z  in objective function ? ",
                                              "  Coefficient of Z*X1  in objective function ? ",
                                              "  Coefficient of X1*Z  in objective function ? ",
                                              "  Coefficient of Z*X2  in objective function ? ",
                                              "  Coefficient of X2*Z  in objective function ? ",
                                              "  Coefficient of Z*Z  in objective function ? ",
                                              "  Coefficient of Z  in constraint  1  ? "};
    int r = 5;
    std::string shown;
    for (std::size_t i = 0; i < prompts.size(); ++i, ++r) {
        ASSERT_TRUE(shows(t, r, "  Coefficient of ")) << i;
        shown += t.trimmedRow(r) + "\n";
        t.line(std::to_string(i + 1));
    }
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    t.press("Enter");
    ASSERT_TRUE(shows(t, "Return to the main menu"));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Escape"));
    std::string rec = dumpRecord(t, "pintra");
    expectFields(rec, {{"objCoef", "[0,3,1]"},
                       {"quadCoef", "[[0,1,3],[0,0,5],[2,4,6]]"},
                       {"coefficients", "[[1,1,1],[1,3,7]]"}});
    std::string expected;
    for (const auto& p : prompts)
        expected += p.substr(0, p.size() - 1) + "\n";
    EXPECT_EQ(jsonField(rec, "varName"), "[\"X1\",\"X2\",\"Z\"]");
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace oredit::e2e
