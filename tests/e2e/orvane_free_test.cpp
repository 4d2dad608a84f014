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
    ASSERT_NO_FATAL_FAILURE(enterPlanOneFreeFormat(t));

    ASSERT_NO_FATAL_FAILURE(listModel(t));
    EXPECT_TRUE(rowsAre(t, 1, kPlanOneListing));
    EXPECT_TRUE(rowsAre(t, 13, {"", "", ""}));
    ASSERT_NO_FATAL_FAILURE(backToPrompt(t));

    ASSERT_NO_FATAL_FAILURE(quitFreeFormat(t));
    std::string entered = dumpRecord(t);
    expectFields(entered,
                 {{"modelPresent", "1"}, {"modelKind", "-1"}, {"headerValues", "[1,3,3,0,1,1,1]"}});

    // Save as a model file.
    ASSERT_NO_FATAL_FAILURE(saveModelFile(t, "orvane", "plan.dat"));
    EXPECT_TRUE(sameBytes(t.readFile("PLAN.DAT"), planOneModelFile()));

    // Read it back: the record holds the same model.
    ASSERT_NO_FATAL_FAILURE(readPlanOne(t));
    expectSameFields(dumpRecord(t), entered, kModelFields);

    // Display the coefficient pages, then the bounds page.
    ASSERT_NO_FATAL_FAILURE(showFirstPage(t, "orvane", "1"));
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
    ASSERT_NO_FATAL_FAILURE(pastLastPage(t));
    expectHandBackTo(t, "TORVA");
}

// Answering the quit question as the other questions are answered, "y" and Enter, in the
// editor the host started: the Enter goes with the answer, so the host's menu that follows
// waits for a key of its own (Esc, Quit) instead of starting a new model with it.
TEST(EndToEndOrvaneFreeFormat, TheEnterAfterTheQuitAnswerStaysWithTheEditor) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    ASSERT_TRUE(t.start("torva", {"--record", "r.rec"}));
    ASSERT_TRUE(shows(t, "Choose an action"));
    t.type("1");
    ASSERT_TRUE(shows(t, 1, "What is the name of the new problem (model)? "));
    t.line("Quick");
    ASSERT_TRUE(shows(t, 1, "LP Model Entry for Quick"));
    fillHeaderForm(t, {"1", "1", "1", "0", "1", "1", "0"});
    ASSERT_TRUE(shows(t, 25, "Are these values correct?"));
    t.press("Enter");
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    t.press("Enter");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));
    t.line("q");
    ASSERT_TRUE(shows(t, 25, "Are you sure to quit free format data entry (Y/N)?"));
    t.press("y Enter");  // one write to the terminal, as fast typing gives
    ASSERT_TRUE(shows(t, "Choose an action"));
    t.press("Escape");
    EXPECT_EQ(t.waitExit(), 0) << t.dump();
}

}  // namespace
}  // namespace oredit::e2e
