// The VariableNamesScreen and the default names.
#include <gtest/gtest.h>

#include "fixedform/screens.h"
#include "host/hosttexts.h"
#include "tests/fixedform/script.h"

namespace oredit::test {
namespace {

class NamesScreen : public ::testing::Test {
  protected:
    void newModel(int n) {
        h.rec.numVars = n;
        h.rec.numCons = 1;
        h.rec.sizeModelStore(0);
        h.rec.editingState = EditingState::NewModel;
    }
    std::string name(int j) const { return h.rec.store.varName(j); }
    Harness h;
};

TEST_F(NamesScreen, LayoutOfThreeNames) {
    newModel(3);
    ASSERT_TRUE(runsOutOfKeys([&] { runVariableNamesScreen(h.s); }));
    EXPECT_EQ(h.row(1),
              centred("Enter the variable names using at most 8 characters") + "   Page 1");
    EXPECT_EQ(at(h, 1, 66, 10), "   Page 1 ");
    EXPECT_EQ(h.row(2), centred("(To use the default names X1,X2,...,Xn, press the ENTER key)"));
    EXPECT_EQ(h.row(3), " 1:   <        > 2:   <        > 3:   <        >");
    EXPECT_EQ(h.row(4), "");
    EXPECT_EQ(h.con.cursorRow(), 3);
    EXPECT_EQ(h.con.cursorCol(), 8);
    EXPECT_NE(h.row(25).find(h.rec.hostText(text::pageKeysText)), std::string::npos);
    const int title = h.rec.titleColour, field = h.rec.fieldColour, normal = h.rec.normalColour;
    // Shown again for an existing model, with a name to show.
    h.keys.keys.clear();
    h.rec.editingState = EditingState::Editing;
    h.rec.store.varName(2) = "B";
    ASSERT_TRUE(runsOutOfKeys([&] { runVariableNamesScreen(h.s); }));
    expectColours(h, {{"title", 1, 16, title},
                      {"page number", 1, 72, 7},
                      {"second line", 2, 10, normal},
                      {"number", 3, 18, field},
                      {"frame", 3, 23, field},
                      {"name", 3, 24, normal},
                      {"message line", 25, 40, 8, 7}});
}

TEST_F(NamesScreen, TypedNamesAndDefaults) {
    newModel(3);
    // "ab c" in name 1, name 2 left empty, Down on the only line reaches the page end.
    Script(h).enter("ab c").down().next();
    EXPECT_EQ(runVariableNamesScreen(h.s), 81);
    EXPECT_EQ(name(1), "ABC");
    EXPECT_EQ(name(2), "X2");
    EXPECT_EQ(name(3), "X3");
    EXPECT_EQ(h.row(3).substr(0, 16), " 1:   <ab c    >");  // the screen keeps what was typed
}

TEST_F(NamesScreen, SameNameTwiceIsAccepted) {
    newModel(2);
    Script(h).enter("a").enter("A").next();
    EXPECT_EQ(runVariableNamesScreen(h.s), 81);
    EXPECT_EQ(name(1), "A");
    EXPECT_EQ(name(2), "A");
    EXPECT_EQ(h.keys.beeps, 0);
}

TEST_F(NamesScreen, OneHundredAndElevenNames) {
    newModel(111);
    ASSERT_TRUE(runsOutOfKeys([&] { runVariableNamesScreen(h.s); }));
    EXPECT_EQ(h.row(3).substr(0, 16), " 1:   <        >");
    EXPECT_EQ(h.row(24).substr(64), " 110: <        >");
    EXPECT_NE(h.row(25).find(h.rec.hostText(text::pageKeysText)), std::string::npos);
    // Down from line 22 reaches the page end; PgDn there shows name 111 alone.
    h.keys.keys.clear();
    Script(h).pass(105).down();
    ASSERT_TRUE(runsOutOfKeys([&] { runVariableNamesScreen(h.s); }));
    EXPECT_NE(h.row(25).find(h.rec.hostText(text::pageEndText)), std::string::npos);
    h.keys.keys.clear();
    Script(h).pgDn();
    ASSERT_TRUE(runsOutOfKeys([&] { runVariableNamesScreen(h.s); }));
    EXPECT_NE(h.row(1).find("Page 2"), std::string::npos);
    EXPECT_EQ(h.row(3), " 111: <        >");
    EXPECT_EQ(h.row(4), "");
    EXPECT_EQ(h.con.cursorRow(), 3);
    EXPECT_EQ(h.con.cursorCol(), 8);
}

TEST_F(NamesScreen, CtrlEndStillGivesDefaultNames) {
    newModel(4);
    Script(h).enter("y").ctrlEnd();
    EXPECT_EQ(runVariableNamesScreen(h.s), 117);
    EXPECT_EQ(name(1), "Y");
    EXPECT_EQ(name(2), "X2");
    EXPECT_EQ(name(4), "X4");
}

TEST_F(NamesScreen, Movement) {
    newModel(12);
    const auto screen = [&] { runVariableNamesScreen(h.s); };
    expectCursorCases(
        h, screen,
        {
            {"Enter to the next group", [](Script& k) { k.pass(1); }, 3, 24},
            {"after group 5 the next line", [](Script& k) { k.pass(5); }, 4, 8},
            {"Down", [](Script& k) { k.pass(2).down(); }, 4, 40},
            {"Up", [](Script& k) { k.pass(7).up(); }, 3, 40},
            {"Up on line 1 to the first name", [](Script& k) { k.pass(3).up(); }, 3, 8},
            {"left-out", [](Script& k) { k.pass(2).left(); }, 3, 24},
            {"left-out from group 1", [](Script& k) { k.pass(5).left(); }, 3, 72},
            {"left-out from the first name", [](Script& k) { k.left(); }, 3, 8},
            {"Home", [](Script& k) { k.pass(8).home(); }, 3, 8},
            {"other key at the page end", [](Script& k) { k.pass(2).end().type("x"); }, 3, 40},
        });
    // Down from a name without one below it, and Enter after name n, wait on the page end.
    expectWaitsOnText(h, screen, text::pageEndText,
                      {[](Script& k) { k.pass(7).down(); }, [](Script& k) { k.pass(12); }});
}

TEST_F(NamesScreen, SecondPageOfOneHundredAndElevenNames) {
    newModel(1111);
    Script(h).pgDn();
    ASSERT_TRUE(runsOutOfKeys([&] { runVariableNamesScreen(h.s); }));
    EXPECT_NE(h.row(1).find("Page 2"), std::string::npos);
    EXPECT_EQ(h.row(3).substr(0, 7), " 111: <");
    // Names from 1000 on: the frame overwrites the blank after the colon.
    h.keys.keys.clear();
    for (int i = 0; i < 9; ++i)
        Script(h).pgDn();
    ASSERT_TRUE(runsOutOfKeys([&] { runVariableNamesScreen(h.s); }));
    EXPECT_EQ(h.row(3).substr(0, 17), " 991: <        > ");
    EXPECT_EQ(h.row(5).substr(16, 7), " 1002:<");
    // PgDn on the last page finishes; PgUp goes back a page.
    h.keys.keys.clear();
    for (int i = 0; i < 10; ++i)
        Script(h).pgDn();
    Script(h).pgUp();
    ASSERT_TRUE(runsOutOfKeys([&] { runVariableNamesScreen(h.s); }));
    EXPECT_NE(h.row(1).find("Page 10"), std::string::npos);
    h.keys.keys.clear();
    for (int i = 0; i < 11; ++i)
        Script(h).pgDn();
    EXPECT_EQ(runVariableNamesScreen(h.s), 81);
    EXPECT_EQ(name(1111), "X1111");
}

TEST_F(NamesScreen, ExistingNamesAreShownAndKeptNormalised) {
    newModel(3);
    h.rec.editingState = EditingState::Editing;
    h.rec.store.varName(1) = "x12";
    h.rec.store.varName(2) = "cost";
    h.rec.store.varName(3) = "z";
    Script(h).type("A\r").pass(1).pgDn();  // "A" over "x12"
    runVariableNamesScreen(h.s);
    EXPECT_EQ(name(1), "A12");
    EXPECT_EQ(name(2), "COST");
    EXPECT_EQ(name(3), "Z");  // left with PgDn: read back as well
}

// A stored name longer than the field (possible from a model file) shows its first eight
// characters inside the frame; passing through its field keeps it whole, in normal form,
// and only a field that is typed in takes what it shows.
TEST_F(NamesScreen, LongStoredNamesPassThroughWhole) {
    newModel(5);
    h.rec.editingState = EditingState::Editing;
    const char* stored[] = {"Capacity_1", "PRODUCTION", "x3", "LONGNAME99", "Fifth_name"};
    for (int j = 1; j <= 5; ++j)
        h.rec.store.varName(j) = stored[j - 1];
    // Names 1 and 2 passed; Z typed over the start of name 4; Ctrl-End in name 5.
    Script(h).pass(3).type("Z\r").ctrlEnd();
    EXPECT_EQ(runVariableNamesScreen(h.s), 117);
    EXPECT_EQ(h.row(3).substr(0, 16), " 1:   <Capacity>");
    EXPECT_EQ(h.row(3).substr(64), " 5:   <Fifth_na>");
    EXPECT_EQ(h.row(4), "") << "nothing wraps past the last frame";
    const char* kept[] = {"CAPACITY_1", "PRODUCTION", "X3", "ZONGNAME", "FIFTH_NAME"};
    for (int j = 1; j <= 5; ++j)
        EXPECT_EQ(name(j), kept[j - 1]) << "name " << j;
}

TEST(DefaultNames, EveryNameReplaced) {
    Harness h;
    makeModel(h.rec, 3, 1);
    h.rec.store.varName(2) = "KEEP";
    h.con.print("something");
    applyDefaultNames(h.s);
    EXPECT_EQ(h.rec.store.varName(1), "X1");
    EXPECT_EQ(h.rec.store.varName(2), "X2");
    EXPECT_EQ(h.rec.store.varName(3), "X3");
    EXPECT_EQ(h.row(1), "");
}

}  // namespace
}  // namespace oredit::test
