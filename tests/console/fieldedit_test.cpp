#include "console/fieldedit.h"

#include <gtest/gtest.h>

#include "console/lines.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

constexpr int kRow = 10;
constexpr int kCol = 20;

class FieldEdit : public ::testing::Test {
  protected:
    // Shows `text` as the field's current value and edits it.
    FieldExit edit(const std::string& text, int mode) {
        showAt(h.s, text, kRow, kCol);
        return editField(h.s, kRow, kCol, static_cast<int>(text.size()),
                         static_cast<FieldMode>(mode));
    }
    std::string field(int width = 4) const { return h.con.screen().textAt(kRow, kCol, width); }

    test::Harness h;
};

TEST_F(FieldEdit, FullFieldReturnsWithoutEnter) {
    h.keys.type("1234x");
    FieldExit e = edit("____", 2);
    EXPECT_EQ(e.key, 0);
    EXPECT_EQ(e.leftOut, 0);
    EXPECT_EQ(field(), "1234");
    EXPECT_EQ(h.keys.keys.size(), 1u);  // the "x" was never read
}

TEST_F(FieldEdit, BackspaceAtFirstPositionLeavesTheField) {
    h.keys.press(key::Backspace).type("x");
    FieldExit e = edit("12__", 2);
    EXPECT_EQ(e.key, 0);
    EXPECT_EQ(e.leftOut, -1);
    EXPECT_EQ(field(), "12__");
    EXPECT_EQ(h.keys.keys.size(), 1u);
}

TEST_F(FieldEdit, LeftAtFirstPositionLeavesTheField) {
    h.keys.pressExt(key::Right).pressExt(key::Left).pressExt(key::Left);
    FieldExit e = edit("1234", 1);
    EXPECT_EQ(e.key, 0);
    EXPECT_EQ(e.leftOut, -1);
    EXPECT_EQ(field(), "1234");
}

TEST_F(FieldEdit, OverwriteThenEnter) {
    h.keys.type("7").enter();
    FieldExit e = edit("1234", 1);
    EXPECT_EQ(e.key, 0);
    EXPECT_EQ(e.leftOut, 0);
    EXPECT_EQ(field(), "7234");
}

TEST_F(FieldEdit, BackspaceShiftsTheRestLeftAndPads) {
    h.keys.pressExt(key::Right).pressExt(key::Right).press(key::Backspace).enter();
    edit("1234", 2);
    EXPECT_EQ(field(), "134_");

    h.keys.pressExt(key::Right).pressExt(key::Right).press(key::Backspace).enter();
    edit("1234", 3);
    EXPECT_EQ(field(), "134 ");
}

TEST_F(FieldEdit, DelClosesTheGapAndPads) {
    h.keys.pressExt(key::Right).pressExt(key::Del).enter();
    edit("1234", 1);
    EXPECT_EQ(field(), "134 ");

    // at the last position only the padding character is written
    h.keys.pressExt(key::Right)
        .pressExt(key::Right)
        .pressExt(key::Right)
        .pressExt(key::Del)
        .enter();
    edit("1234", 4);
    EXPECT_EQ(field(), "123_");
}

TEST_F(FieldEdit, InsertPushesTheRestRightAndDropsTheLast) {
    h.keys.pressExt(key::Ins).type("9").enter();
    edit("1234", 1);
    EXPECT_EQ(field(), "9123");
    EXPECT_EQ(h.con.screen().cell(1, 78).ch, ' ');

    // insert mode survives Del but not a cursor key
    h.keys.pressExt(key::Ins).pressExt(key::Del).type("8").pressExt(key::Right).type("7").enter();
    edit("1234", 1);
    EXPECT_EQ(field(), "8274");
}

// A field stands between a frame or other fields: insert pushes characters out of the
// field's last place, never into the cells beside it.
TEST_F(FieldEdit, InsertModeNeverWritesPastTheField) {
    struct Case {
        int from;  // the position where insert goes on
        const char* typed;
        int mode;
        const char* field;
    };
    const Case cases[] = {
        {0, "98765", 1, "9876"}, {1, "98", 1, "1982"}, {2, "9", 2, "1293"},
        {3, "9", 4, "1239"},     {0, "9", 3, "9123"},
    };
    for (const Case& c : cases) {
        h.keys.keys.clear();
        showAt(h.s, "<1234>", kRow, kCol - 1);
        for (int i = 0; i < c.from; ++i)
            h.keys.pressExt(key::Right);
        h.keys.pressExt(key::Ins).type(c.typed).enter();
        edit("1234", c.mode);
        const std::string what = std::string("insert at ") + std::to_string(c.from) + " typing " +
                                 c.typed + " in mode " + std::to_string(c.mode);
        EXPECT_EQ(field(), c.field) << what;
        EXPECT_EQ(h.con.screen().textAt(kRow, kCol - 1, 1), "<") << what;
        EXPECT_EQ(h.con.screen().textAt(kRow, kCol + 4, 2), "> ") << what;
    }
}

TEST_F(FieldEdit, TypingTheLastPlaceInInsertModeEndsTheField) {
    h.keys.pressExt(key::Right)
        .pressExt(key::Right)
        .pressExt(key::Right)
        .pressExt(key::Ins)
        .type("5x");
    FieldExit e = edit("1234", 1);
    EXPECT_EQ(e.key, 0);
    EXPECT_EQ(field(), "1235");
    EXPECT_EQ(h.con.screen().cell(1, 78).ch, ' ');
    EXPECT_EQ(h.keys.keys.size(), 1u);
}

TEST_F(FieldEdit, SlashAndEscEndTheEditingAsPageKeys) {
    h.keys.type("/");
    EXPECT_EQ(edit("1234", 1).key, key::PgDn);
    EXPECT_EQ(field(), "1234");
    h.keys.press(key::Esc);
    EXPECT_EQ(edit("1234", 3).key, key::PgUp);
    EXPECT_EQ(field(), "1234");
}

TEST_F(FieldEdit, ExitKeys) {
    struct Case {
        int scan;
        int exit;
    };
    for (Case c : {Case{key::Home, 71}, Case{key::Up, 72}, Case{key::PgUp, 73}, Case{key::End, 79},
                   Case{key::Down, 80}, Case{key::PgDn, 81}, Case{key::CtrlEnd, 117}}) {
        h.keys.keys.clear();
        h.keys.type("5").pressExt(c.scan);
        FieldExit e = edit("1234", 1);
        EXPECT_EQ(e.key, c.exit) << "scan code " << c.scan;
        EXPECT_EQ(e.leftOut, 0) << "scan code " << c.scan;
        EXPECT_EQ(field(), "5234") << "scan code " << c.scan;
    }
}

TEST_F(FieldEdit, RightFromTheLastPositionEndsTheField) {
    for (int i = 0; i < 4; ++i)
        h.keys.pressExt(key::Right);
    FieldExit e = edit("1234", 1);
    EXPECT_EQ(e.key, 0);
    EXPECT_EQ(e.leftOut, 0);
    EXPECT_EQ(field(), "1234");
}

TEST_F(FieldEdit, OtherExtendedKeysBeep) {
    h.keys.pressExt(59).pressExt(key::F8 + 20).type("5").enter();  // F1 and an unknown scan code
    edit("1234", 1);
    EXPECT_EQ(h.keys.beeps, 2);
    EXPECT_EQ(field(), "5234");
}

TEST_F(FieldEdit, NumericModesAcceptOnlyNumberCharacters) {
    h.keys.type("xA1e").enter();
    edit("    ", 3);
    EXPECT_EQ(h.keys.beeps, 2);
    EXPECT_EQ(field(), "1e  ");

    h.keys.beeps = 0;
    h.keys.type("+.E-");  // a full field ends without Enter
    edit("____", 4);
    EXPECT_EQ(h.keys.beeps, 0);
    EXPECT_EQ(field(), "+.E-");

    h.keys.type("xA").enter();
    edit("    ", 1);
    EXPECT_EQ(h.keys.beeps, 0);
    EXPECT_EQ(field(), "xA  ");
}

TEST_F(FieldEdit, WritesInTheColoursCurrentAtTheCall) {
    showAt(h.s, "1234", kRow, kCol);
    h.con.setColour(14, 1);
    h.keys.pressExt(key::Ins).type("9").enter();
    editField(h.s, kRow, kCol, 4, FieldMode::Text);
    for (int c = kCol; c < kCol + 4; ++c) {
        EXPECT_EQ(h.con.screen().cell(kRow, c).foreground(), 14) << "column " << c;
        EXPECT_EQ(h.con.screen().cell(kRow, c).background(), 1) << "column " << c;
    }
}

// Records the insert mark and the cursor at every key wait.
class WatchingBackend : public MemoryBackend {
  public:
    Key readKey(const Screen& screen) override {
        marks.push_back(screen.cell(1, 78));
        cursorCols.push_back(screen.cursorCol);
        return MemoryBackend::readKey(screen);
    }
    std::vector<Cell> marks;
    std::vector<int> cursorCols;
};

TEST(FieldEditInsertMark, ShownWhileInsertIsOnAndErasedWhenItGoesOff) {
    test::Harness h;
    WatchingBackend keys;
    Console con(keys);
    Session s(h.rec, con, h.platform);
    showAt(s, "1234", kRow, kCol);
    keys.pressExt(key::Right)
        .pressExt(key::Ins)
        .pressExt(key::Ins)
        .pressExt(key::Ins)
        .pressExt(key::Down);
    FieldExit e = editField(s, kRow, kCol, 4, FieldMode::Text);
    EXPECT_EQ(e.key, key::Down);
    ASSERT_EQ(keys.marks.size(), 5u);
    EXPECT_EQ(keys.marks[1].ch, ' ');
    EXPECT_EQ(keys.marks[2].ch, 'I');
    EXPECT_EQ(keys.marks[2].foreground(), 0);
    EXPECT_EQ(keys.marks[2].background(), 7);
    EXPECT_EQ(keys.marks[3].ch, ' ');
    EXPECT_EQ(keys.marks[4].ch, 'I');
    EXPECT_EQ(con.screen().cell(1, 78).ch, ' ');  // Down turned insert off before returning
    for (int col : keys.cursorCols)
        EXPECT_NE(col, 78);
    EXPECT_EQ(keys.cursorCols[4], kCol + 1);
}

TEST(FieldEditInsertMark, ErasedWhenAFunctionKeyLeavesTheCall) {
    test::Harness h;
    showAt(h.s, "1234", kRow, kCol);
    h.keys.pressExt(key::Ins).pressExt(key::F9);
    EXPECT_THROW(editField(h.s, kRow, kCol, 4, FieldMode::Text), HandBackRequest);
    EXPECT_EQ(h.con.screen().cell(1, 78).ch, ' ');
}

TEST(FieldReadBack, DropsBlanksAndUnderscores) {
    test::Harness h;
    showAt(h.s, " 1_2 ", 3, 1);
    EXPECT_EQ(readFieldBack(h.s, 3, 1, 5), "12");
    h.rec.editingState = 3;
    EXPECT_EQ(readFieldBack(h.s, 3, 1, 5), " 1_2 ");
    EXPECT_FLOAT_EQ(fieldValue("-1.5E2"), -150.0f);
    EXPECT_EQ(fieldValue("abc"), 0.0f);
}

}  // namespace
}  // namespace oredit
