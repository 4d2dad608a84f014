// Coefficient pages on a real terminal: taberin's goal sense fields in a new model, and
// a model of two lines a row over two pages.
#include <gtest/gtest.h>

#include "tests/e2e/scenarios.h"
#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"

namespace oredit::e2e {
namespace {

TEST(EndToEndPages, GoalSensesTypedOnTheNewModelPage) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(startNewModel(t, "taberin", "GF"));
    ASSERT_NO_FATAL_FAILURE(confirmHeaderForm(t, {"2", "2", "1", "0", "1", "0", "0"}));
    ASSERT_TRUE(shows(t, 1, "Enter the Coefficients of the GP Model    Page: 1"));
    // New goals minimise; a new constraint is an equation.
    EXPECT_TRUE(rowsAre(t, 3,
                        {"MIN  ________X1  ________X2", "MIN  ________X1  ________X2", "Subject to",
                         "(1)  ________X1  ________X2  = ________"}));
    t.type("max");  // the sense field of goal 1 comes first; three letters fill it
    for (const char* v : {"3", "2"})
        t.line(v);
    t.line("mi");  // typed over "MIN": reads "miN", which is MIN
    for (const char* v : {"1", "4", "1", "1", "<", "4"})
        t.line(v);
    ASSERT_TRUE(shows(t, 25, "End of page"));
    EXPECT_TRUE(rowsAre(t, 3,
                        {"max  3_______X1  2_______X2", "miN  1_______X1  4_______X2", "Subject to",
                         "(1)  1_______X1  1_______X2  < 4_______"}));
    ASSERT_NO_FATAL_FAILURE(pastLastPage(t));
    std::string rec = dumpRecord(t, "dasso");
    expectFields(rec, {{"goalSense", "[1,-1]"},
                       {"goalCoef", "[[3,2],[1,4]]"},
                       {"coefficients", "[[1,1,1],[1,2,1]]"},
                       {"conType", "[1]"},
                       {"conRhs", "[4]"}});
}

// Ten variables, twenty constraints: two lines a row, 43 lines, two pages; page 2 begins
// with the second line of constraint 10 and repeats its label.
TEST(EndToEndPages, TwoLinesARowOverTwoPages) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    std::string file = zoned({" 81 ", "-1 ", " 10 ", " 20 ", "Wide"});
    for (int k = 1; k <= 10; ++k)
        file += zoned(
            {" 0 ", " 1E+30 ", " " + std::to_string(k) + " ", " 0 ", "X" + std::to_string(k)});
    file += zoned({" 40 "});
    for (int i = 1; i <= 20; ++i) {
        file += zoned({" " + std::to_string(i) + " ", " 1 ", " " + std::to_string(i) + " "});
        file += zoned({" " + std::to_string(i) + " ", " 10 ", " 1 "});
    }
    for (int i = 1; i <= 20; ++i)
        file += zoned({"-1 ", " " + std::to_string(i) + " "});
    t.writeFile("WIDE.DAT", file);
    ASSERT_NO_FATAL_FAILURE(readModelFile(t, "orvane", "wide.dat"));

    ASSERT_NO_FATAL_FAILURE(chooseMenuItem(t, "orvane", 4, "1"));
    ASSERT_TRUE(shows(t, 1, "Model Wide    Page: 1"));
    const std::string zero = "+0      ";
    EXPECT_TRUE(
        rowsAre(t, 3,
                {"Min  +1.00000X1  +2.00000X2  +3.00000X3  +4.00000X4  +5.00000X5",
                 "     +6.00000X6  +7.00000X7  +8.00000X8  +9.00000X9  +10.0000X10", "Subject to",
                 "(1)  +1.00000X1  " + zero + "X2  " + zero + "X3  " + zero + "X4  " + zero + "X5",
                 "     " + zero + "X6  " + zero + "X7  " + zero + "X8  " + zero +
                     "X9  +1.00000X10 \u2265 +1.00000"}));
    EXPECT_TRUE(rowsAre(
        t, 24,
        {"(10) +10.0000X1  " + zero + "X2  " + zero + "X3  " + zero + "X4  " + zero + "X5"}));
    t.press("NPage");
    ASSERT_TRUE(shows(t, 1, "Model Wide    Page: 2"));
    EXPECT_TRUE(rowsAre(
        t, 3,
        {"(10) " + zero + "X6  " + zero + "X7  " + zero + "X8  " + zero +
             "X9  +1.00000X10 \u2265 +10.0000",
         "(11) +11.0000X1  " + zero + "X2  " + zero + "X3  " + zero + "X4  " + zero + "X5"}));
    EXPECT_TRUE(rowsAre(t, 23,
                        {"     " + zero + "X6  " + zero + "X7  " + zero + "X8  " + zero +
                             "X9  +1.00000X10 \u2265 +20.0000",
                         ""}));
    // PgUp goes back to page 1; PgDn twice ends with the closing text.
    t.press("PPage");
    ASSERT_TRUE(shows(t, 1, "Model Wide    Page: 1"));
    t.press("NPage");
    ASSERT_TRUE(shows(t, 1, "Model Wide    Page: 2"));
    pastLastPage(t);
}

// The matrix editor's walk over an existing model's page: Down skips "Subject to",
// left-out from a constraint's first cell goes to the objective's last one, Up from the
// first right-hand side stays, typed digits overwrite the shown value.
TEST(EndToEndPages, MatrixEditorMovesOverThePage) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(startWithPlanOne(t));
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem(t, "orvane", 7, "1"));
    ASSERT_NO_FATAL_FAILURE(answerProblemNameQuestion(t, ""));
    ASSERT_TRUE(shows(t, 1, "Modify the model coefficients    Page: 1"));
    struct Step {
        const char* key;  // tmux key name, or "" for none
        int row, col;     // where the cursor must then stand
    };
    const Step steps[] = {
        {"", 3, 6},       // the objective's first cell
        {"Down", 5, 6},   // constraint 1, over the "Subject to" line
        {"Left", 3, 30},  // left-out: the objective's last cell
        {"Enter", 5, 6},  // after variable n of the objective: the next line
        {"Enter", 5, 18}, {"Enter", 5, 30}, {"Enter", 5, 42},  // the relation field
        {"Enter", 5, 44},                                      // the right-hand side
        {"Up", 5, 44},                      // no right-hand side above: the same field
        {"Down", 6, 44},  {"Left", 6, 42},  // left-out: the relation field
        {"Left", 6, 30},                    // left-out: the last cell
        {"Home", 3, 6},   {"Down", 5, 6},   {"Down", 6, 6},
    };
    for (const Step& step : steps) {
        if (*step.key) t.press(step.key);
        ASSERT_TRUE(t.waitForCursor(step.row, step.col))
            << "after " << step.key << " the cursor is at " << t.cursor() << t.dump();
    }
    t.type("5");  // over "+2.00000": the field reads 52.00000
    t.press("Enter");
    ASSERT_TRUE(t.waitForCursor(6, 18));
    EXPECT_TRUE(shows(t, 6, "(2)  52.00000X1"));
    t.press("C-End");
    ASSERT_TRUE(shows(t, "Return to the main menu"));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Escape"));
    std::string rec = dumpRecord(t);
    EXPECT_EQ(jsonField(rec, "coefficients"),
              "[[1,1,1],[1,2,1],[1,3,1],[2,1,52],[2,2,-1],[3,2,1],[3,3,1]]");
}

// The bounds screen's walk: left-out goes back field by field and from the integrality
// field to the row above; an unknown letter and a lower bound above the upper one keep
// the cursor in their field until it is left to the left.
TEST(EndToEndPages, BoundsScreenMovesAndRefuses) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(startWithPlanOne(t));
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem(t, "orvane", 7, "8"));
    ASSERT_NO_FATAL_FAILURE(answerProblemNameQuestion(t, ""));
    ASSERT_TRUE(shows(t, 1, "Integrality and Bounds     Page: 1"));
    struct Step {
        const char* keys;  // typed literally when not a key name
        bool literal;
        int row, col;
    };
    const Step steps[] = {
        {"", false, 5, 33},      {"Enter", false, 5, 46},
        {"Enter", false, 5, 61}, {"Enter", false, 6, 33},
        {"Left", false, 5, 61},  {"Left", false, 5, 46},
        {"Left", false, 5, 33},  {"Left", false, 5, 33},
        {"Down", false, 6, 33},  {"Down", false, 7, 33},
        {"Down", false, 25, 0},  // the page-end text
        {"x", true, 7, 61},      // any other key: the upper bound of variable n
        {"Up", false, 6, 61},    {"Home", false, 5, 33},
        {"Z", true, 5, 33},  // an unknown letter fills the field and is refused
        {"c", true, 5, 46},      {"50      ", true, 5, 46},  // 50 above the upper bound 40
        {"Enter", false, 5, 46}, {"Left", false, 5, 33},
    };
    for (const Step& step : steps) {
        if (step.literal)
            t.type(step.keys);
        else if (*step.keys)
            t.press(step.keys);
        if (step.row == 25) {
            ASSERT_TRUE(shows(t, 25, "End of page")) << "after " << step.keys;
            continue;
        }
        ASSERT_TRUE(t.waitForCursor(step.row, step.col))
            << "after " << step.keys << " the cursor is at " << t.cursor() << t.dump();
    }
    t.press("C-End");
    ASSERT_TRUE(shows(t, 25, "All pages have been shown. Press any key to continue."));
    t.press("Enter");
    ASSERT_TRUE(shows(t, "Return to the main menu"));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Escape"));
    std::string rec = dumpRecord(t);
    EXPECT_EQ(jsonField(rec, "varLower"), "[50,0,0]");  // stored although refused
    EXPECT_EQ(jsonField(rec, "varKind"), "[0,1,0]");
}

}  // namespace
}  // namespace oredit::e2e
