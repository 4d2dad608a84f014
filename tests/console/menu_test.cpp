/*
 * Runs menus on scripted keys and checks the number chosen, the same number stored in EntryMode,
 * the beeps for keys that are no choice, and the drawing left on the screen. The keys are queued
 * first, as runMenu reads until one of them makes a choice. What is on the screen after the return
 * is the last state of the menu, so the place of the bar and its pointer can be read from it. The
 * expected rows and columns follow from the number of items and the longest item.
 */
#include "console/menu.h"

#include <gtest/gtest.h>

#include "host/hosttexts.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

// Takes three cells, so it starts three columns left of the item text.
const std::string kPointer = "\xCD\xCD>";

// The last header line is the caption, placed below the separator at the pointer's column. The
// lines before it are centred above the separator.
const std::vector<std::string> kHeader = {"Modify the Model", "Pick what to change", "Choose:"};
const std::vector<std::string> kSeven = {"Coefficients", "Constraints", "Variables", "Goals",
                                         "Criterion",    "Bounds",      "Return"};

// Twelve items go past the ten digits, so the labels 0, B and C come into play.
std::vector<std::string> twelveItems() {
    std::vector<std::string> items;
    for (int k = 1; k <= 12; ++k)
        items.push_back("Item " + std::to_string(k));
    return items;
}

// Seven items of at most 12 characters: item width 24, box 70 wide and 13 high, so the
// box spans rows 6 to 19 and columns 5 to 76; items at column 28 on rows 12 to 18.
constexpr int kItemColumn = 28;
// Counts items from 1, as runMenu's result does: item 1 is on row 12, item 7 on row 18.
int itemRow(int k) {
    return 11 + k;
}

class SevenItemMenu : public ::testing::Test {
  protected:
    // A test may call this several times on one harness; EntryMode then still holds the choice of
    // the run before.
    int run() { return runMenu(h.s, kHeader, kSeven); }
    std::string pointerAt(int k) const {
        return h.con.screen().textAt(itemRow(k), kItemColumn - 3, 3);
    }
    bool highlighted(int k) const {
        // Looks at the first cell of the item, its label, since the bar does not include the
        // pointer.
        Cell c = h.con.screen().cell(itemRow(k), kItemColumn);
        return c.foreground() == 8 && c.background() == 7;
    }
    test::Harness h;
};

TEST_F(SevenItemMenu, Layout) {
    // A value other than the expected result, so that the 1 below must have been stored by the
    // menu. It also shows that the bar starts on item 1 whatever EntryMode holds.
    h.rec.EntryMode = 7;
    h.keys.enter();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(h.rec.EntryMode, 1);

    std::string pad(4, ' ');
    EXPECT_EQ(h.row(5), "");
    EXPECT_EQ(h.row(6), pad + "\xDA" + std::string(70, '\xC4') + "\xBF") << h.dump();
    std::string title = "Modify the Model";
    // The title has 16 characters and starts in column 40 - 8 = 32. With the frame in column 5
    // that leaves 26 blanks before it, and 28 after it up to column 75.
    EXPECT_EQ(h.row(7), pad + "\xB3" + std::string(40 - 8 - 6, ' ') + title +
                            std::string(76 - 32 - 16, ' ') + "\xB3");
    EXPECT_EQ(h.con.screen().cell(7, 32).foreground(), h.rec.titleColour);
    EXPECT_EQ(h.con.screen().textAt(8, 31, 19), "Pick what to change");
    EXPECT_EQ(h.row(9), pad + "\xC6" + std::string(70, '\xCD') + "\xB5");
    // Three columns left of the items, in column 25, right above the place of the pointer.
    EXPECT_EQ(h.con.screen().textAt(10, kItemColumn - 3, 7), "Choose:");
    EXPECT_EQ(h.con.screen().cell(10, kItemColumn - 3).foreground(), h.rec.titleColour);
    EXPECT_EQ(h.row(11), pad + "\xB3" + std::string(70, ' ') + "\xB3");
    std::string first = "1  ----  Coefficients";
    // Columns 6 to 24 are 19 blanks, the pointer takes 25 to 27, and the 21 characters of the item
    // run from 28 to 48, which leaves 27 blanks before the right side.
    EXPECT_EQ(h.row(12), pad + "\xB3" + std::string(19, ' ') + kPointer + first +
                             std::string(76 - 28 - 21, ' ') + "\xB3");
    EXPECT_EQ(h.con.screen().textAt(18, kItemColumn, 15), "7  ----  Return");
    EXPECT_EQ(h.row(19), pad + "\xC0" + std::string(70, '\xC4') + "\xD9");
    EXPECT_EQ(h.row(20), "");

    std::string hint = h.rec.hostText(text::menuHintText);
    // Worked out from the text's length by the centring rule, so a change of wording does not
    // break the test.
    int hintColumn = 40 - static_cast<int>(hint.size()) / 2;
    EXPECT_EQ(h.con.screen().textAt(25, hintColumn, static_cast<int>(hint.size())), hint);
    EXPECT_EQ(h.con.screen().cell(25, hintColumn).foreground(), 8);
    EXPECT_EQ(h.con.screen().cell(25, hintColumn).background(), 7);

    EXPECT_TRUE(highlighted(1));
    EXPECT_EQ(h.con.screen().cell(itemRow(1), kItemColumn - 3).background(), 0);
    for (int k = 2; k <= 7; ++k) {
        EXPECT_FALSE(highlighted(k)) << "item " << k;
        EXPECT_EQ(h.con.screen().cell(itemRow(k), kItemColumn).foreground(), h.rec.normalColour);
        EXPECT_EQ(pointerAt(k), "   ") << "item " << k;
    }
    EXPECT_FALSE(h.con.screen().cursorVisible);
}

TEST_F(SevenItemMenu, OnlyItsDigitsAreKeys) {
    // With seven items, 8, 9, 0 and the four letters are no labels, and Home and Right do not move
    // the bar. That makes 7 + 2 = 9 beeps before 7 chooses.
    h.keys.type("890aBbH").pressExt(key::Home).pressExt(key::Right).type("7");
    EXPECT_EQ(run(), 7);
    EXPECT_EQ(h.keys.beeps, 9);
    EXPECT_EQ(h.rec.EntryMode, 7);
    // A label key moves the bar to its item before the menu returns, unlike Esc.
    EXPECT_FALSE(highlighted(1));
    EXPECT_EQ(pointerAt(1), "   ");
}

TEST_F(SevenItemMenu, EscChoosesTheLastItemWithoutMovingTheBar) {
    h.keys.pressExt(key::Down).press(key::Esc);
    EXPECT_EQ(run(), 7);
    EXPECT_EQ(h.rec.EntryMode, 7);
    // Down has put the bar on item 2 and it stays there, though the result is 7. The bar on the
    // screen is therefore no sign of what was chosen.
    EXPECT_TRUE(highlighted(2));
    EXPECT_EQ(pointerAt(2), kPointer);
    EXPECT_FALSE(highlighted(7));
    EXPECT_EQ(pointerAt(7), "   ");
}

TEST_F(SevenItemMenu, UpAndDownGoRound) {
    h.keys.pressExt(key::Up).enter();
    EXPECT_EQ(run(), 7);
    EXPECT_TRUE(highlighted(7));
    EXPECT_EQ(pointerAt(7), kPointer);
    EXPECT_FALSE(highlighted(1));
    EXPECT_EQ(pointerAt(1), "   ");

    // Seven steps lead back to where the bar began. The run before ended on item 7, so the result
    // 1 also shows that each run starts on item 1.
    for (int i = 0; i < 7; ++i)
        h.keys.pressExt(key::Down);
    h.keys.enter();
    EXPECT_EQ(run(), 1);

    // The bar goes 2, 3, 2.
    h.keys.pressExt(key::Down).pressExt(key::Down).pressExt(key::Up).enter();
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(h.rec.EntryMode, 2);
}

// Twelve items of at most 7 characters: item width 19, so the item column is 30.5,
// rounded up to 31; the box is 18 high from row 3, items on rows 9 to 20.
TEST(TwelveItemMenu, LabelsAndKeys) {
    struct Case {
        std::string keys;
        int chosen;
        int beeps;
    };
    // Item 10 has the label 0, and items 11 and 12 have B and C, taken in either case. A is no
    // label, and D would need a thirteenth item, so "AaDd0" beeps four times before 0 chooses.
    const Case cases[] = {{"0", 10, 0}, {"9", 9, 0},      {"1", 1, 0},   {"b", 11, 0},
                          {"C", 12, 0}, {"AaDd0", 10, 4}, {"Ee!9", 9, 3}};
    for (const Case& c : cases) {
        test::Harness h;
        h.keys.type(c.keys);
        EXPECT_EQ(runMenu(h.s, kHeader, twelveItems()), c.chosen) << "keys " << c.keys;
        EXPECT_EQ(h.rec.EntryMode, c.chosen) << "keys " << c.keys;
        EXPECT_EQ(h.keys.beeps, c.beeps) << "keys " << c.keys;
        EXPECT_EQ(h.con.screen().textAt(9, 31, 15), "1  ----  Item 1") << h.dump();
        // Item 10 stands nine rows below item 1, on row 9 + 9 = 18.
        EXPECT_EQ(h.con.screen().textAt(18, 31, 16), "0  ----  Item 10");
        EXPECT_EQ(h.con.screen().textAt(19, 31, 16), "B  ----  Item 11");
        EXPECT_EQ(h.con.screen().textAt(20, 31, 16), "C  ----  Item 12");
        EXPECT_EQ(h.con.screen().cell(21, 5).ch, 0xC0);
    }
}

// The modification menus: a title and a caption over 12 or 13 items. Box height N + 5,
// so the frame starts on row 4 (12 items) or 3 (13 items) and ends on row 21 either way.
TEST(LongMenus, FrameRowsForTwelveAndThirteenItems) {
    struct Case {
        int items;
        int top;
        const char* lastKeys;  // the last item's label, as typed
    };
    // Heights 17 and 18 give top rows 12 - 8 = 4 and 12 - 9 = 3, and adding the height gives 21
    // both times.
    for (const Case& c : {Case{12, 4, "c"}, Case{13, 3, "d"}}) {
        SCOPED_TRACE(std::to_string(c.items) + " items");
        test::Harness h;
        std::vector<std::string> items;
        for (int k = 1; k <= c.items; ++k)
            items.push_back("Item " + std::to_string(k));
        h.keys.type("e").type(c.lastKeys);
        // Stops this test if the choice is wrong, as the drawing checks below would then say
        // little.
        ASSERT_EQ(runMenu(h.s, {"Modify the model X", "Choose:"}, items), c.items);
        EXPECT_EQ(h.keys.beeps, 1);  // "E" is an item key only from 14 items on
        const Screen& sc = h.con.screen();
        EXPECT_EQ(sc.cell(c.top, 5).ch, 0xDA) << h.dump();
        EXPECT_EQ(h.row(c.top - 1), "");
        EXPECT_EQ(sc.textAt(c.top + 1, 31, 18), "Modify the model X");
        EXPECT_EQ(sc.cell(c.top + 2, 5).ch, 0xC6);
        EXPECT_EQ(sc.textAt(c.top + 3, 28, 7), "Choose:");
        EXPECT_EQ(sc.textAt(c.top + 5, 31, 15), "1  ----  Item 1");
        // Subtracting 32 turns the small ASCII letter into its capital, since labels are shown as
        // capitals though the key typed is a small letter.
        std::string last = std::string(1, static_cast<char>(c.lastKeys[0] - 32)) + "  ----  Item " +
                           std::to_string(c.items);
        // The last item stands right above the bottom frame: 12 items from row 9 and 13 from row 8
        // both end on row 20.
        EXPECT_EQ(sc.textAt(20, 31, static_cast<int>(last.size())), last);
        EXPECT_EQ(sc.cell(21, 5).ch, 0xC0);
        EXPECT_EQ(sc.cell(21, 76).ch, 0xD9);
        EXPECT_EQ(h.row(22), "");
    }
}

TEST(MenuWidth, WideItemsWidenTheBox) {
    test::Harness h;
    // 60 characters plus 12 for the label and the pointer make the item width of 72. The box needs
    // 2 more, and 74 exceeds the 70 seen in the other menus.
    std::vector<std::string> items = {std::string(60, 'a'), "b"};
    h.keys.enter();
    runMenu(h.s, {"T", "C"}, items);
    // item width 72, inner width 74, height 7: the box spans columns 3 to 78 from row 9;
    // items at column 4 from row 14
    EXPECT_EQ(h.con.screen().cell(9, 3).ch, 0xDA) << h.dump();
    EXPECT_EQ(h.con.screen().cell(9, 78).ch, 0xBF);
    EXPECT_EQ(h.con.screen().textAt(14, 4, 9), "1  ----  ");
    // The pointer keeps its place three columns left of the item, so on this row it covers the
    // frame's left side in column 3.
    EXPECT_EQ(h.con.screen().textAt(14, 1, 3), "\xCD\xCD>");
}

}  // namespace
}  // namespace oredit
