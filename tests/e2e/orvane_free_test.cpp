// orvane as a user runs it: a new model typed in free format, listed, saved as a model
// file, read back and shown as coefficient pages.
#include <gtest/gtest.h>

#include "tests/e2e/scenarios.h"
#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"

namespace oredit::e2e {
namespace {

TEST(EndToEndOrvaneFreeFormat, EnterListSaveReadAndDisplay) {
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

    quitFreeFormat(t);
    if (HasFatalFailure()) return;
    std::string entered = t.runTool("torva", {"--record", "r.rec", "--dump"});
    EXPECT_EQ(jsonField(entered, "modelPresent"), "1");
    EXPECT_EQ(jsonField(entered, "modelKind"), "-1");
    EXPECT_EQ(jsonField(entered, "headerValues"), "[1,3,3,0,1,1,1]");

    // Save as a model file.
    saveModelFile(t, "orvane", "plan.dat");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(sameBytes(t.readFile("PLAN.DAT"), planOneModelFile()));

    // Read it back: the record holds the same model.
    readPlanOne(t);
    if (HasFatalFailure()) return;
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
