// The BoundsScreen: its two layouts, the integrality and bound fields, refused values,
// and output of its pages.
#include <gtest/gtest.h>

#include "console/lines.h"
#include "fixedform/screens.h"
#include "host/hosttexts.h"
#include "host/storecodes.h"
#include "tests/fixedform/script.h"

namespace oredit::test {
namespace {

// Drives runBoundsScreen with scripted keys on a small model and checks what it leaves in the
// screen rows, the store, the beep count and the cursor. A test first builds its model, then
// queues keys through Script, then runs the screen, either to its end or until it waits with no
// key left. One harness serves the whole test, so a second run starts from the bounds the first
// one stored. The Bounds tests walk three fields a row (kind, lower, upper); GoalBounds and
// BoundsOnlyScreen walk two, which changes where Enter, left and Down lead.
class Bounds : public ::testing::Test {
  protected:
    // The default kind lets the framework construct the fixture without arguments; a derived
    // fixture passes another kind, which must reach the harness at construction.
    explicit Bounds(EditorKind kind = EditorKind::Orvane) : h(kind) {}
    void model(int n) { makeModel(h.rec, n, 1); }
    ModelStore& st() { return h.rec.store; }
    // Drops the key that runBoundsScreen returns; a test that checks this key calls the function
    // itself.
    void screen() { runBoundsScreen(h.s); }
    // The script must be queued before this call, since the screen runs inside it. The result is
    // row, then column, both counted from 1.
    std::pair<int, int> cursorAfterScript() {
        return cursorWhenWaiting(h, [&] { screen(); });
    }
    Harness h;
};

TEST_F(Bounds, OrvaneLayout) {
    model(3);
    st().varKind(2) = 1;
    st().varKind(3) = 2;
    st().varLower(1) = -5;
    // Column 33 is the letter inside the frame that starts at column 32.
    EXPECT_EQ(cursorAfterScript(), std::make_pair(5, 33));
    EXPECT_EQ(h.row(1), centred("Integrality and Bounds     Page: 1"));
    EXPECT_EQ(h.row(3), layoutRow({{5, "Var. no."},
                                   {15, "Name"},
                                   {25, "Integrality(C/I/B)"},
                                   {45, "Lower bound"},
                                   {60, "Upper bound"}}));
    EXPECT_EQ(
        h.row(5),
        layoutRow({{8, " 1"}, {15, "X1"}, {32, "<C>"}, {45, "<-5.00000>"}, {60, "<+1.0E+30>"}}));
    EXPECT_EQ(at(h, 6, 32, 3), "<I>");
    EXPECT_EQ(at(h, 7, 32, 3), "<B>");
    // Zero is the short text "+0", so blanks must fill the eight places between the brackets.
    EXPECT_EQ(at(h, 7, 45, 10), "<+0      >");
    EXPECT_NE(h.row(25).find(h.rec.hostText(text::pageKeysText)), std::string::npos);
    const int field = h.rec.fieldColour, normal = h.rec.normalColour;
    // A bound's frame takes ten columns: the upper one opens at 60, holds its value in 61 to 68
    // and closes at 69. Frames have the record's field colour, while the letters and values inside
    // have colour 7.
    expectColours(h, {{"title", 1, 23, h.rec.titleColour},
                      {"heading", 3, 5, field},
                      {"number", 5, 9, normal},
                      {"name", 5, 15, normal},
                      {"kind frame", 5, 32, field},
                      {"kind letter", 6, 33, 7},
                      {"lower frame", 5, 45, field},
                      {"lower bound", 5, 46, 7},
                      {"upper frame", 5, 69, field},
                      {"upper bound", 5, 61, 7}});
}

TEST_F(Bounds, KindsAndBoundsAreStored) {
    model(3);
    // row 1: integer, lower passes, upper 10; row 2: binary; row 3: continuous, lower 2
    Script(h)
        .type("i")
        .pass(1)
        .fill("10")
        .type("b")
        .pass(2)
        .type("c")
        .fill("2")
        .end()
        .next()
        .next();
    runBoundsScreen(h.s);
    EXPECT_EQ(varKindOf(st(), 1), VarKind::Integer);
    EXPECT_EQ(varKindOf(st(), 2), VarKind::Binary);
    EXPECT_EQ(varKindOf(st(), 3), VarKind::Continuous);
    EXPECT_FLOAT_EQ(st().varUpper(1), 10);
    EXPECT_FLOAT_EQ(st().varLower(3), 2);
    // Choosing binary leaves the stored upper bound at 1E+30; it is not cut to 1.
    EXPECT_FLOAT_EQ(st().varUpper(2), 1e30f);
    EXPECT_EQ(h.rec.boundsFlag(), 1);
    EXPECT_EQ(h.keys.beeps, 0);
}

TEST_F(Bounds, RefusedFieldsAreEditedAgain) {
    model(2);
    // A letter other than C, I, B: beep, the variable is continuous, the cursor stays.
    Script(h).type("x");
    EXPECT_EQ(cursorAfterScript(), std::make_pair(5, 33));
    EXPECT_EQ(h.keys.beeps, 1);
    EXPECT_EQ(varKindOf(st(), 1), VarKind::Continuous);
    // An upper bound below the lower bound: beep, stored, and the cursor stays until the
    // lower bound is lowered on its left.
    h.keys.keys.clear();
    // The count runs on from the refused letter above, so it is cleared to count this script
    // alone.
    h.keys.beeps = 0;
    Script(h).type("c").fill("5").fill("3").down();
    EXPECT_EQ(cursorAfterScript(), std::make_pair(5, 61));
    // One beep for the 3 typed under a lower bound of 5, and one more when Down tries to leave the
    // field while the bounds still conflict.
    EXPECT_EQ(h.keys.beeps, 2);
    EXPECT_FLOAT_EQ(st().varUpper(1), 3);
    h.keys.keys.clear();
    // The store still holds 5 and 3 from the run before. Left goes back to the lower bound, and
    // filling in 1 there moves on to the upper bound, where the cursor is expected.
    Script(h).type("c").fill("5").fill("3").left().fill("1");
    EXPECT_EQ(cursorAfterScript(), std::make_pair(5, 61));
    EXPECT_FLOAT_EQ(st().varLower(1), 1);
    Script(h).type("c").pass(2);  // the page again: now consistent, on to the next row
    EXPECT_EQ(cursorAfterScript(), std::make_pair(6, 33));
}

TEST_F(Bounds, Movement) {
    model(3);
    // Enter walks kind, lower, upper, then the next row's kind. So pass(4) from the first kind
    // stops at row 6's lower bound: 5,46, then 5,61, then 6,33, then 6,46.
    expectCursorCases(
        h, [&] { screen(); },
        {
            {"Down", [](Script& k) { k.pass(1).down(); }, 6, 46},
            {"Up on the first row", [](Script& k) { k.pass(2).up(); }, 5, 61},
            {"Up", [](Script& k) { k.pass(4).up(); }, 5, 46},
            {"left-out from a kind", [](Script& k) { k.pass(3).left(); }, 5, 61},
            {"left-out from a lower bound", [](Script& k) { k.pass(4).left(); }, 6, 33},
            {"left-out from the first kind", [](Script& k) { k.left(); }, 5, 33},
            {"Home", [](Script& k) { k.pass(5).home(); }, 5, 33},
            {"other key at the page end", [](Script& k) { k.end().type("x"); }, 7, 61},
        });
    // Down from the last row and Enter on its upper bound wait on the page end.
    expectWaitsOnText(h, [&] { screen(); }, text::pageEndText,
                      {[](Script& k) { k.pass(6).down(); }, [](Script& k) { k.pass(9); }});
}

TEST_F(Bounds, PassingThroughKeepsRoundedBounds) {
    model(1);
    st().varLower(1) = 123456.7f;
    st().varUpper(1) = 1.2345678e7f;
    ASSERT_TRUE(runsOutOfKeys([&] { runBoundsScreen(h.s); }));
    // The cell has room for only a rounded value: 123456.7 shows as 123457. Reading the cell back
    // on Enter would therefore change the bound.
    EXPECT_EQ(at(h, 5, 46, 8), " +123457");
    h.keys.keys.clear();
    Script(h).pass(3).next().next();
    runBoundsScreen(h.s);
    // Compared exactly, because an untouched field must leave the stored single as it was; the
    // second bound, 12345678, would come back as 12000000 from its text +1.2E+07.
    EXPECT_EQ(st().varLower(1), 123456.7f);
    EXPECT_EQ(st().varUpper(1), 1.2345678e7f);
    // Typing over the shown value reads the field back: 100 over +1.0E+30 is 1000E+30.
    st().varUpper(1) = 1e30f;
    // The three digits overwrite "+1." in the first three places and leave "0E+30" standing, which
    // gives 1000E+30.
    Script(h).pass(2).type("100\r").next().next();
    runBoundsScreen(h.s);
    EXPECT_FLOAT_EQ(st().varUpper(1), 1e33f);
}

TEST_F(Bounds, PagesOfTwentyVariables) {
    // Twenty fill one page; PgDn on it shows the closing text.
    model(20);
    // PgDn on the last page brings up the closing text, and the z that answers it is what the
    // screen returns.
    Script(h).pgDn().type("z");
    EXPECT_EQ(runBoundsScreen(h.s), 'z');
    EXPECT_EQ(h.row(1), centred("Integrality and Bounds     Page: 1"));
    // Twenty rows from row 5 end at row 24, just above the message row 25. The first digit stands
    // at column 9 for one-digit and two-digit numbers alike.
    EXPECT_EQ(at(h, 24, 8, 3), " 20");
    EXPECT_NE(h.row(25).find(h.rec.hostText(text::matrixClosingText) +
                             h.rec.hostText(text::continueText)),
              std::string::npos);

    model(21);
    Script(h).pgDn();
    ASSERT_TRUE(runsOutOfKeys([&] { runBoundsScreen(h.s); }));
    EXPECT_NE(h.row(1).find("Page: 2"), std::string::npos);
    EXPECT_EQ(at(h, 5, 8, 3), " 21");
    // Page 2 has a single variable, so row 6 must not keep what page 1 showed there.
    EXPECT_EQ(h.row(6), "");
    h.keys.keys.clear();
    Script(h).pgDn().ctrlEnd().type("z");
    EXPECT_EQ(runBoundsScreen(h.s), 'z');  // the closing text's key
    EXPECT_NE(h.row(25).find(h.rec.hostText(text::matrixClosingText)), std::string::npos);
}

TEST_F(Bounds, OutputToPrinterAndScreen) {
    model(21);
    h.rec.editingState = EditingState::Output;
    h.s.setOutputTarget(OutputTarget::FixedPrinter);
    // A single key is enough for both printed pages; output to the screen below takes three.
    Script(h).next();
    runBoundsScreen(h.s);
    std::string printed = h.platform.printed();
    EXPECT_NE(printed.find("Page: 1"), std::string::npos);
    EXPECT_NE(printed.find("Page: 2"), std::string::npos);
    EXPECT_NE(printed.find("X21"), std::string::npos);
    EXPECT_EQ(h.rec.boundsFlag(), 0);  // output edits nothing

    h.s.setOutputTarget(OutputTarget::FixedScreen);
    Script(h).next().next().next();
    runBoundsScreen(h.s);
    // An empty queue proves that the screen output waited for all three keys.
    EXPECT_TRUE(h.keys.keys.empty());
    EXPECT_NE(h.row(25).find(h.rec.hostText(text::matrixClosingText)), std::string::npos);
}

class GoalBounds : public Bounds {
  protected:
    // Selects the layout without the kind column, so the first field is the lower bound at column
    // 46.
    GoalBounds() : Bounds(EditorKind::Taberin) {}
};

TEST_F(GoalBounds, BoundsOnlyLayoutAndFields) {
    model(2);
    EXPECT_EQ(cursorAfterScript(), std::make_pair(5, 46));
    EXPECT_EQ(h.row(1), layoutRow({{26, "Bounded Values for Variables"}, {70, "Page: 1"}}));
    EXPECT_EQ(h.row(3), layoutRow({{10, "Variable Number"},
                                   {30, "Variable Name"},
                                   {45, "Lower Bound"},
                                   {60, "Upper Bound"}}));
    EXPECT_EQ(h.row(5),
              layoutRow({{16, " 1"}, {34, "X1"}, {45, "<+0      >"}, {60, "<+1.0E+30>"}}));
    expectColours(h, {{"title", 1, 26, h.rec.titleColour},
                      {"page number", 1, 70, h.rec.normalColour},
                      {"heading", 3, 10, h.rec.fieldColour},
                      {"number", 5, 17, h.rec.normalColour},
                      {"name", 5, 34, h.rec.normalColour}});
    h.keys.keys.clear();
    // left-out from the first lower bound stays; from row 2 it goes to row 1's lower bound
    Script(h).left();
    EXPECT_EQ(cursorAfterScript(), std::make_pair(5, 46));
    Script(h).pass(2).left();
    EXPECT_EQ(cursorAfterScript(), std::make_pair(5, 46));
    // Fills both bounds of row 1 and the lower bound of row 2, then passes the last upper bound to
    // reach the page end.
    Script(h).fill("-1").fill("4").fill("2").pass(1).next().next();
    runBoundsScreen(h.s);
    EXPECT_FLOAT_EQ(st().varLower(1), -1);
    EXPECT_FLOAT_EQ(st().varUpper(1), 4);
    EXPECT_FLOAT_EQ(st().varLower(2), 2);
    EXPECT_EQ(h.rec.boundsFlag(), 1);
}

// Two fields a row (lower bound at column 46, upper at 61), three variables on rows 5 to 7.
TEST(BoundsOnlyScreen, MovementOverTwoFieldsARow) {
    // Both kinds must move alike, so one table serves them; the trace names the program in a
    // failure.
    for (EditorKind kind : {EditorKind::Taberin, EditorKind::Muskal}) {
        Harness hh(kind);
        makeModel(hh.rec, 3, 1);
        SCOPED_TRACE(hh.s.variant.programName);
        auto run = [&] { runBoundsScreen(hh.s); };
        // With two fields a row, pass(3) stops at row 6's upper bound and pass(4) at row 7's lower
        // bound. Left from a lower bound goes to the lower bound above, not to the upper bound
        // that Enter came from.
        expectCursorCases(
            hh, run,
            {
                {"lower to upper", [](Script& k) { k.pass(1); }, 5, 61},
                {"upper to the next row's lower", [](Script& k) { k.pass(2); }, 6, 46},
                {"Down from a lower bound", [](Script& k) { k.down(); }, 6, 46},
                {"Down from an upper bound", [](Script& k) { k.pass(1).down(); }, 6, 61},
                {"Up on the first row stays", [](Script& k) { k.up(); }, 5, 46},
                {"Up from an upper bound", [](Script& k) { k.pass(3).up(); }, 5, 61},
                {"left-out from an upper bound", [](Script& k) { k.pass(3).left(); }, 6, 46},
                {"left-out from a lower bound", [](Script& k) { k.pass(4).left(); }, 6, 46},
                {"Home", [](Script& k) { k.pass(3).home(); }, 5, 46},
                {"other key at the page end", [](Script& k) { k.end().type("x"); }, 7, 61},
            });
        // The last row can be left from either field: pass(4) and pass(5) stop at its lower and
        // upper bound for Down, and the sixth Enter leaves the upper bound.
        expectWaitsOnText(hh, run, text::pageEndText,
                          {[](Script& k) { k.pass(4).down(); }, [](Script& k) { k.pass(6); },
                           [](Script& k) { k.pass(5).down(); }});
    }
}

}  // namespace
}  // namespace oredit::test
