// orvane's fixed format: the same model as the free-format test through the header form,
// the names screen, the coefficient page and the bounds screen.
#include <gtest/gtest.h>

#include "tests/e2e/scenarios.h"
#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"

namespace oredit::e2e {
namespace {

// Types `value` into the field under the cursor and leaves it with Enter.
void field(Terminal& t, const std::string& value) {
    t.type(value);
    t.press("Enter");
}

TEST(EndToEndOrvaneFixedFormat, SameModelAsFreeFormat) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(startNewModel(t, "orvane", "Plan One"));
    ASSERT_NO_FATAL_FAILURE(confirmHeaderForm(t, {"1", "3", "3", "0", "0", "0", "1"}));

    // Names: one line of three frames, the numbers in front.
    ASSERT_TRUE(shows(t, 1, "Enter the variable names using at most 8 characters"));
    EXPECT_TRUE(
        rowsAre(t, 1,
                {centred("Enter the variable names using at most 8 characters") + "   Page 1",
                 centred("(To use the default names X1,X2,...,Xn, press the ENTER key)"),
                 " 1:   <        > 2:   <        > 3:   <        >", ""}));
    field(t, "x1");
    field(t, "x 2");
    field(t, "X3");
    ASSERT_TRUE(shows(t, 25, "End of page"));
    EXPECT_EQ(t.trimmedRow(3), " 1:   <x1      > 2:   <x 2     > 3:   <X3      >");
    t.press("NPage");

    // The coefficient page of a new model: empty cells, the default relation of a
    // maximising model.
    ASSERT_TRUE(shows(t, 1, "Enter the Coefficients of the LP Model"));
    std::string emptyCell = "________";
    EXPECT_TRUE(rowsAre(
        t, 1,
        {centred("Enter the Coefficients of the LP Model") + "    Page: 1", "",
         "Max  " + emptyCell + "X1  " + emptyCell + "X2  " + emptyCell + "X3", "Subject to",
         "(1)  " + emptyCell + "X1  " + emptyCell + "X2  " + emptyCell + "X3  \u2264 " + emptyCell,
         "(2)  " + emptyCell + "X1  " + emptyCell + "X2  " + emptyCell + "X3  \u2264 " +
             emptyCell}));
    for (const char* v : {"3", "2", "-1"})  // objective
        field(t, v);
    for (const char* v : {"1", "1", "1", "", "10"})  // Enter keeps the shown relation
        field(t, v);
    for (const char* v : {"2", "-1", ""})
        field(t, v);
    t.type(">=");  // a full field ends without Enter
    field(t, "2");
    for (const char* v : {"", "1", "1", "=", "5"})
        field(t, v);
    ASSERT_TRUE(shows(t, 25, "End of page"));
    EXPECT_TRUE(rowsAre(t, 3,
                        {"Max  3_______X1  2_______X2  -1______X3", "Subject to",
                         "(1)  1_______X1  1_______X2  1_______X3  \u2264 10______",
                         "(2)  2_______X1  -1______X2  ________X3  >=2_______",
                         "(3)  ________X1  1_______X2  1_______X3  = 5_______"}));
    t.press("NPage");

    // Bounds: an upper bound typed over the shown 1E+30 fills the field with blanks.
    ASSERT_TRUE(shows(t, 1, "Integrality and Bounds     Page: 1"));
    EXPECT_TRUE(rowsAre(t, 5,
                        {"        1     X1               <C>          <+0      >     <+1.0E+30>",
                         "        2     X2               <C>          <+0      >     <+1.0E+30>",
                         "        3     X3               <C>          <+0      >     <+1.0E+30>"}));
    field(t, "");
    field(t, "");
    t.type("40      ");
    t.type("i");
    field(t, "");
    field(t, "");
    field(t, "");
    field(t, "");
    t.type("8       ");
    ASSERT_TRUE(shows(t, 25, "End of page"));
    ASSERT_NO_FATAL_FAILURE(pastLastPage(t));
    expectHandBackTo(t, "TORVA");

    std::string fixed = dumpRecord(t);
    EXPECT_EQ(jsonField(fixed, "headerValues"), "[1,3,3,0,0,0,1]");
    Terminal free;
    ASSERT_NO_FATAL_FAILURE(enterPlanOneFreeFormat(free));
    quitFreeFormat(free);
    expectSameFields(fixed, dumpRecord(free), kModelFields);
}

// An integer model (MELKI, entry 2): the bounds screen follows even with field 7 at 0, and a
// binary variable gets the bounds 0 and 1 whatever was typed.
TEST(EndToEndOrvaneFixedFormat, IntegerModelAlwaysGetsTheBoundsScreen) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_NO_FATAL_FAILURE(startNewModel(t, "orvane", "Int", 2, "2"));
    ASSERT_NO_FATAL_FAILURE(confirmHeaderForm(t, {"1", "2", "1", "0", "1", "0", "0"}));
    ASSERT_TRUE(shows(t, 1, "Enter the Coefficients of the LP Model"));
    for (const char* v : {"1", "1", "1", "1", "", "3"})
        field(t, v);
    ASSERT_TRUE(shows(t, 25, "End of page"));
    t.press("NPage");
    ASSERT_TRUE(shows(t, 1, "Integrality and Bounds     Page: 1"));
    field(t, "");
    field(t, "");
    field(t, "");
    t.type("b");
    field(t, "");
    t.type("5       ");
    ASSERT_TRUE(shows(t, 25, "End of page"));
    EXPECT_TRUE(rowsAre(t, 5,
                        {"        1     X1               <C>          <+0      >     <+1.0E+30>",
                         "        2     X2               <b>          <+0      >     <5       >"}));
    ASSERT_NO_FATAL_FAILURE(pastLastPage(t));
    expectHandBackTo(t, "MELKI");
    std::string rec = dumpRecord(t);
    expectFields(rec, {{"varKind", "[0,2]"},
                       {"varLower", "[0,0]"},
                       {"varUpper", "[1e+30,1]"},
                       {"headerValues", "[1,2,1,0,1,0,1]"}});
}

}  // namespace
}  // namespace oredit::e2e
