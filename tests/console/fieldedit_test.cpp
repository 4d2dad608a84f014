/*
 * Drives the field editor with scripted keys and checks the cells it leaves, the exit it returns,
 * the keys left unread and the beeps. The usual path is to queue the keys, show the old value,
 * call editField and read the cells back; the keys come first because the editor reads them while
 * it runs. The table tests share one harness among their cases, so each case first clears what the
 * one before left queued. The last tests cover the step after an edit: reading the field's text
 * back and turning it into a single-precision number, with overflow as an error.
 */
#include "console/fieldedit.h"

#include <gtest/gtest.h>

#include <ostream>

#include "console/lines.h"
#include "host/errors.h"
#include "tests/support/harness.h"
#include "tests/support/keyscript.h"

namespace oredit {
namespace {

// Row 10 keeps the field clear of the insert mark, which stands in row 1, column 78. A field of
// four takes columns 20 to 23.
constexpr int kRow = 10;
constexpr int kCol = 20;

class FieldEdit : public ::testing::Test {
  protected:
    // Shows `text` as the field's current value and edits it.
    FieldExit edit(const std::string& text, FieldMode mode) {
        showAt(h.s, text, kRow, kCol);
        // The length of the shown text sets the field's width, so an unfilled field has to be
        // passed with its padding: "12__" is a field of four with two places open.
        return editField(h.s, kRow, kCol, static_cast<int>(text.size()), mode);
    }
    // The edited content is taken from the screen cells; the returned exit only tells how the edit
    // ended.
    std::string field(int width = 4) const { return h.con.screen().textAt(kRow, kCol, width); }

    test::Harness h;
};

// One field edit: the keys pressed, the field shown before and its mode, and what the edit
// leaves: the field, the exit, the keys never read and the beeps. Insert mode is always off
// (its mark erased) when the call returns.
struct EditCase {
    const char* what;
    const char* keys;  // a key script (tests/support/keyscript.h)
    const char* before;
    FieldMode mode;
    const char* after;
    // 0 when there is no key to report: after Enter, after the last place was filled, or after a
    // cursor key or Backspace led out of the field.
    int exit = 0;  // FieldExit::key
    // -1 when Backspace or Left was pressed at the first position, 0 in the other cases.
    int leftOut = 0;
    // Keys still queued after the return. With "1234x" the 4 fills the last place and ends the
    // edit, so x stays for the next read and the count is 1.
    std::size_t unread = 0;
    int beeps = 0;
};

std::ostream& operator<<(std::ostream& os, const EditCase& c) {
    return os << c.what << ": keys \"" << c.keys << "\" on \"" << c.before << "\" in mode "
              << static_cast<int>(c.mode);
}

TEST_F(FieldEdit, KeysBeforeAndModeGiveTheFieldAndTheExit) {
    constexpr FieldMode T = FieldMode::Text, TU = FieldMode::TextUnderscored, N = FieldMode::Number,
                        NU = FieldMode::NumberUnderscored;
    // The case with most steps is "<Ins><Del>8<Right>7<Enter>" on "1234". Del gives "234 " and
    // insert stays on, 8 pushes the rest right to "8234", Right moves to the third place and turns
    // insert off, and 7 overwrites the 3, which gives "8274". Were insert still on, the result
    // would be "8273".
    const EditCase cases[] = {
        // Leaving the field without a key to report.
        {"a full field returns without Enter", "1234x", "____", TU, "1234", 0, 0, 1},
        {"Backspace at the first position leaves", "<Bksp>x", "12__", TU, "12__", 0, -1, 1},
        {"Left at the first position leaves", "<Right><Left><Left>", "1234", T, "1234", 0, -1},
        {"Right from the last position ends", "<Right><Right><Right><Right>", "1234", T, "1234"},
        // Overwrite, Backspace and Del.
        {"overwrite, then Enter", "7<Enter>", "1234", T, "7234"},
        {"Backspace shifts the rest left, pads with _", "<Right><Right><Bksp><Enter>", "1234", TU,
         "134_"},
        {"Backspace pads with a blank", "<Right><Right><Bksp><Enter>", "1234", N, "134 "},
        {"Del closes the gap", "<Right><Del><Enter>", "1234", T, "134 "},
        {"Del at the last position writes the padding only", "<Right><Right><Right><Del><Enter>",
         "1234", NU, "123_"},
        // Insert mode.
        {"insert pushes the rest right, drops the last", "<Ins>9<Enter>", "1234", T, "9123"},
        {"insert survives Del but not a cursor key", "<Ins><Del>8<Right>7<Enter>", "1234", T,
         "8274"},
        {"typing the last place in insert mode ends the field", "<Right><Right><Right><Ins>5x",
         "1234", T, "1235", 0, 0, 1},
        // Page keys and the exits.
        {"/ ends as PgDn", "/", "1234", T, "1234", key::PgDn},
        {"Esc ends as PgUp", "<Esc>", "1234", N, "1234", key::PgUp},
        {"Home exits", "5<Home>", "1234", T, "5234", key::Home},
        {"Up exits", "5<Up>", "1234", T, "5234", key::Up},
        {"PgUp exits", "5<PgUp>", "1234", T, "5234", key::PgUp},
        {"End exits", "5<End>", "1234", T, "5234", key::End},
        {"Down exits", "5<Down>", "1234", T, "5234", key::Down},
        {"PgDn exits", "5<PgDn>", "1234", T, "5234", key::PgDn},
        {"Ctrl-End exits", "5<CtrlEnd>", "1234", T, "5234", key::CtrlEnd},
        // Beeps: keys the field does not take.
        {"F1 and an unknown scan code beep", "<F1><86>5<Enter>", "1234", T, "5234", 0, 0, 0, 2},
        {"numeric mode 3 takes only number characters", "xA1e<Enter>", "    ", N, "1e  ", 0, 0, 0,
         2},
        {"numeric mode 4 takes signs, point and exponent", "+.E-", "____", NU, "+.E-"},
        {"mode 1 takes letters", "xA<Enter>", "    ", T, "xA  "},
    };
    for (const EditCase& c : cases) {
        // A case may leave a key queued, such as the x of the first one, and the next edit would
        // read it as its own input.
        h.keys.keys.clear();
        h.keys.beeps = 0;
        test::pressScript(h.keys, c.keys);
        FieldExit e = edit(c.before, c.mode);
        EXPECT_EQ(field(), c.after) << c;
        EXPECT_EQ(e.key, c.exit) << c;
        EXPECT_EQ(e.leftOut, c.leftOut) << c;
        EXPECT_EQ(h.keys.keys.size(), c.unread) << c;
        EXPECT_EQ(h.keys.beeps, c.beeps) << c;
        // Row 1, column 78 holds the insert mark. It has to be blank after each exit, also where
        // insert was still on when Enter came or the last place was filled.
        EXPECT_EQ(h.con.screen().cell(1, 78).ch, ' ') << c;
    }
}

// A field stands between a frame or other fields: insert pushes characters out of the
// field's last place, never into the cells beside it.
TEST_F(FieldEdit, InsertModeNeverWritesPastTheField) {
    constexpr FieldMode T = FieldMode::Text, TU = FieldMode::TextUnderscored, N = FieldMode::Number,
                        NU = FieldMode::NumberUnderscored;
    struct Case {
        int from;  // the position where insert goes on
        const char* typed;
        FieldMode mode;
        const char* field;
    };
    // With "98765" from the first place the field goes 9123, 9812, 9871, 9876; the 6 fills the
    // last place and ends the edit, so 5 and Enter stay unread. With "98" from the second place it
    // goes 1923, 1982.
    const Case cases[] = {
        {0, "98765", T, "9876"}, {1, "98", T, "1982"}, {2, "9", TU, "1293"},
        {3, "9", NU, "1239"},    {0, "9", N, "9123"},
    };
    for (const Case& c : cases) {
        h.keys.keys.clear();
        // The brackets stand in columns 19 and 24, right beside the field, and are drawn anew for
        // each case, so damage done in one case does not show up in the next.
        showAt(h.s, "<1234>", kRow, kCol - 1);
        for (int i = 0; i < c.from; ++i)
            h.keys.pressExt(key::Right);
        h.keys.pressExt(key::Ins).type(c.typed).enter();
        edit("1234", c.mode);
        const std::string what = std::string("insert at ") + std::to_string(c.from) + " typing " +
                                 c.typed + " in mode " + std::to_string(static_cast<int>(c.mode));
        EXPECT_EQ(field(), c.field) << what;
        EXPECT_EQ(h.con.screen().textAt(kRow, kCol - 1, 1), "<") << what;
        // Reads two cells, so a character pushed beyond the bracket into column 25 would show as
        // well.
        EXPECT_EQ(h.con.screen().textAt(kRow, kCol + 4, 2), "> ") << what;
    }
}

TEST_F(FieldEdit, WritesInTheColoursCurrentAtTheCall) {
    // The value is shown before the colours change, so cells that end up in 14 on 1 were written
    // by the edit.
    showAt(h.s, "1234", kRow, kCol);
    h.con.setColour(14, 1);
    // Inserting at the first place turns "1234" into "9123". Each of the four cells gets a new
    // character, so the loop below can expect the new colours in the whole field.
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
    // The recording comes before the key is handed out, so entry n shows the screen as the first n
    // keys left it, and entry 0 the screen before any key.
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
    // The session needs a console built on the watching backend; from the harness it takes only
    // the records and the platform.
    Session s(h.rec, con, h.platform);
    showAt(s, "1234", kRow, kCol);
    // Five keys make five waits. Entry 1 follows Right (no mark), entry 2 the first Ins (mark),
    // entry 3 the second Ins (no mark), entry 4 the third Ins (mark again), so insert is on when
    // Down arrives.
    keys.pressExt(key::Right)
        .pressExt(key::Ins)
        .pressExt(key::Ins)
        .pressExt(key::Ins)
        .pressExt(key::Down);
    FieldExit e = editField(s, kRow, kCol, 4, FieldMode::Text);
    EXPECT_EQ(e.key, key::Down);
    // An assertion that stops the test, because the lines below index up to entry 4.
    ASSERT_EQ(keys.marks.size(), 5u);
    EXPECT_EQ(keys.marks[1].ch, ' ');
    EXPECT_EQ(keys.marks[2].ch, 'I');
    EXPECT_EQ(keys.marks[2].foreground(), 0);
    EXPECT_EQ(keys.marks[2].background(), 7);
    EXPECT_EQ(keys.marks[3].ch, ' ');
    EXPECT_EQ(keys.marks[4].ch, 'I');
    EXPECT_EQ(con.screen().cell(1, 78).ch, ' ');  // Down turned insert off before returning
    // Drawing or erasing the mark must not leave the cursor beside it while a key is awaited; it
    // belongs in the field.
    for (int col : keys.cursorCols)
        EXPECT_NE(col, 78);
    EXPECT_EQ(keys.cursorCols[4], kCol + 1);
}

TEST(FieldEditInsertMark, ErasedWhenAFunctionKeyLeavesTheCall) {
    test::Harness h;
    showAt(h.s, "1234", kRow, kCol);
    h.keys.pressExt(key::Ins).pressExt(key::F9);
    // The function key leaves editField as an exception and not as a FieldExit, so the mark has to
    // be erased on that way out too.
    EXPECT_THROW(editField(h.s, kRow, kCol, 4, FieldMode::Text), HandBackRequest);
    EXPECT_EQ(h.con.screen().cell(1, 78).ch, ' ');
}

TEST(FieldReadBack, DropsBlanksAndUnderscores) {
    test::Harness h;
    showAt(h.s, " 1_2 ", 3, 1);
    EXPECT_EQ(readFieldBack(h.s, 3, 1, 5), "12");
    // In this state blanks and underscores both stay in the text, not the blanks alone.
    h.rec.editingState = EditingState::KeepBlanks;
    EXPECT_EQ(readFieldBack(h.s, 3, 1, 5), " 1_2 ");
    EXPECT_FLOAT_EQ(fieldValue("-1.5E2"), -150.0f);
    EXPECT_EQ(fieldValue("abc"), 0.0f);
}

// A field's number beyond single precision is an overflow, not a value stored as infinity;
// up to the largest single and half its last place it rounds to that single.
TEST(FieldReadBack, NumbersBeyondSinglePrecisionOverflow) {
    const struct {
        const char* text;
        bool overflows;
        // Not looked at when overflows is true.
        float value;
    } cases[] = {
        {"3.4E38", false, 3.4e38f},
        {"-3.4E38", false, -3.4e38f},
        {"3.402823E38", false, 3.402823e38f},
        {"3.5E38", true, 0},
        {"-1E39", true, 0},
        {"1E99", true, 0},
        {"9E999", true, 0},
        {"1E-99", false, 0},
        {"12345678", false, 12345678.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.overflows) {
            // The comparison is exact: 12345678 lies below 2 to the 24th and so has an exact
            // single, and 1E-99 is too small for one and gives 0 without an error.
            EXPECT_EQ(fieldValue(c.text), c.value);
            continue;
        }
        // Caught by hand and not with EXPECT_THROW, so that the error's code and location can be
        // checked as well.
        try {
            fieldValue(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), err::overflow);
            EXPECT_EQ(e.location(), loc::fieldValueTooLarge);
        }
    }
}

}  // namespace
}  // namespace oredit
