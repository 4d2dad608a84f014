/*
 * Checks the routines that put styled text, centred text, boxes and the message line on the
 * screen, and the questions answered by one key or by a line. Each test draws or asks through a
 * harness session, then compares characters, colours and cursor place with positions worked out by
 * hand. Where a routine must set or restore something, the test first puts the screen in a
 * different state, so that a pass cannot come from what was there before. The question tests queue
 * their keys before the call that reads them.
 */
#include "console/lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/harness.h"
#include "tests/support/keyscript.h"

namespace oredit {
namespace {

// The text in what goes into each failure message, since the tests call this for many cells.
void expectColours(const Cell& c, int fg, int bg, bool blink, const std::string& what) {
    EXPECT_EQ(c.foreground(), fg) << what;
    EXPECT_EQ(c.background(), bg) << what;
    EXPECT_EQ(c.blink(), blink) << what;
}

TEST(Styles, TextColoursAndTheStateLeftAfterwards) {
    test::Harness h;
    // Three different colours, so that a style drawn in another style's colour fails.
    h.rec.normalColour = 2;
    h.rec.fieldColour = 3;
    h.rec.titleColour = 14;
    struct Case {
        Style style;
        int fg, bg;
        bool blink;
    };
    const Case cases[] = {{Style::Normal, 2, 0, false},
                          {Style::Field, 3, 0, false},
                          {Style::Title, 14, 0, false},
                          {Style::Message, 8, 7, false},
                          {Style::Alert, 0, 7, true}};
    int row = 2;
    for (const Case& c : cases) {
        // Neither 5 nor 3 is expected afterwards, so the 7 on 0 checked below must have been set
        // by showStyled itself, and must be set again for each style.
        h.con.setColour(5, 3);
        showStyled(h.s, "ab", row, 10, c.style);
        std::string what = "style " + std::to_string(static_cast<int>(c.style));
        expectColours(h.con.screen().cell(row, 10), c.fg, c.bg, c.blink, what);
        expectColours(h.con.screen().cell(row, 11), c.fg, c.bg, c.blink, what);
        EXPECT_EQ(h.con.foreground(), 7) << what;
        EXPECT_EQ(h.con.background(), 0) << what;
        EXPECT_EQ(h.con.cursorRow(), row) << what;
        EXPECT_EQ(h.con.cursorCol(), 12) << what;  // behind the text, no line feed
        ++row;
    }
}

TEST(ShowCentred, ColumnIsFortyLessHalfTheLength) {
    test::Harness h;
    // An empty text draws nothing but still moves the cursor to column 40.
    showCentred(h.s, "", 3, Style::Normal);
    EXPECT_EQ(h.con.cursorCol(), 40);
    EXPECT_EQ(h.row(3), "");

    // 40 - 1 = 39 is the first column, hence 38 blanks before it. Four characters give 40 - 2 = 38
    // and 37 blanks.
    showCentred(h.s, "abc", 4, Style::Normal);  // 3 / 2 rounds toward zero
    EXPECT_EQ(h.row(4), std::string(38, ' ') + "abc");

    showCentred(h.s, "abcd", 5, Style::Normal);
    EXPECT_EQ(h.row(5), std::string(37, ' ') + "abcd");

    // 78 characters start in column 40 - 39 = 1, so this is the longest text the rule can place
    // without a column below 1.
    std::string longest(78, 'x');
    showCentred(h.s, longest, 25, Style::Message);
    EXPECT_EQ(h.rawRow(25), longest + "  ");
}

TEST(ClearMessageLine, SeventyEightBlanksInNormalStyle) {
    test::Harness h;
    h.rec.normalColour = 2;
    // Fills the whole row so that the end of the clearing shows: columns 79 and 80 must keep their
    // x.
    showAt(h.s, std::string(80, 'x'), 25, 1);
    clearMessageLine(h.s);
    EXPECT_EQ(h.rawRow(25), std::string(78, ' ') + "xx");
    expectColours(h.con.screen().cell(25, 1), 2, 0, false, "column 1");
    expectColours(h.con.screen().cell(25, 78), 2, 0, false, "column 78");
}

TEST(OneKeyWait, ClassifiesKeys) {
    struct Case {
        Key k;
        int code;
    };
    const Case cases[] = {
        {Key::ch(13), 81},
        {Key::ch(' '), 81},
        {Key::ch('/'), 81},
        {Key::ext(key::End), 81},
        {Key::ext(key::Down), 81},
        {Key::ext(key::PgDn), 81},
        {Key::ch('O'), 81},
        {Key::ch('P'), 81},
        {Key::ch('Q'), 81},
        {Key::ch(27), 73},
        {Key::ext(key::PgUp), 73},
        {Key::ch('I'), 73},
        {Key::ext(key::Home), 71},
        {Key::ch('y'), 121},
        {Key::ch('Y'), 89},
        {Key::ch('u'), 116},
        {Key::ext(key::CtrlEnd), 117},
        {Key::ch('t'), 116},
    };
    for (const Case& c : cases) {
        test::Harness h;
        h.keys.keys.push_back(c.k);
        KeyAnswer a = oneKeyWait(h.s, "Press a key");
        EXPECT_EQ(a.code, c.code) << "key " << c.k.code << (c.k.extended ? " extended" : "");
        // The text still names the key really pressed, so a caller can tell apart keys that share
        // a code.
        EXPECT_EQ(a.text, c.k.text()) << "key " << c.k.code;
    }
}

TEST(OneKeyWait, MessageCentredOnRowTwentyFive) {
    test::Harness h;
    showAt(h.s, std::string(80, 'x'), 25, 1);
    // Hidden first, so that the visible cursor checked at the end comes from the call.
    h.con.showCursor(false);
    h.keys.type("y");
    KeyAnswer a = oneKeyWait(h.s, "Continue");
    EXPECT_EQ(a.text, "y");
    // "Continue" has 8 characters and starts in column 40 - 4 = 36. The row is cleared up to
    // column 78 before that, so 35 blanks stand on each side and the last two x stay.
    EXPECT_EQ(h.rawRow(25), std::string(35, ' ') + "Continue" + std::string(35, ' ') + "xx");
    expectColours(h.con.screen().cell(25, 36), 8, 7, false, "message");
    expectColours(h.con.screen().cell(25, 1), h.rec.normalColour, 0, false, "cleared part");
    EXPECT_TRUE(h.con.screen().cursorVisible);
}

// A question answered by one key takes the Enter typed right after a typed answer, as the
// questions answered by a line want it; every other key typed ahead stays for the next read.
TEST(OneKeyAnswer, TakesTheEnterAfterATypedAnswerAndNothingElse) {
    struct Case {
        const char* script;  // the answer, then what was typed ahead
        std::string answer;
        const char* left;  // the keys the next read gets
    };
    // Enter is taken only after a typed character such as y. After Enter, Esc or PgDn as the
    // answer, a following Enter stays queued. The PgDn text starts with a zero byte, so its length
    // has to be given or the string would end up empty.
    const Case cases[] = {
        {"y<Enter>", "y", ""},
        {"n<Enter>x", "n", "x"},
        {"yx<Enter>", "y", "x<Enter>"},
        {"y<Enter><Enter>", "y", "<Enter>"},
        {"<Enter><Enter>", "\r", "<Enter>"},
        {"<Esc><Enter>", "\x1b", "<Enter>"},
        {"<PgDn><Enter>", std::string("\0Q", 2), "<Enter>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The second harness serves only as a key queue, filled by the same script reader, so the
        // keys left over can be compared as a whole.
        test::Harness h, expected;
        test::pressScript(h.keys, c.script);
        test::pressScript(expected.keys, c.left);
        EXPECT_EQ(oneKeyAnswer(h.s, "Sure (Y/N)?").text, c.answer);
        EXPECT_EQ(h.keys.keys, expected.keys.keys);
    }
}

TEST(ReadAnswerLine, NormalFormOfTheTypedLine) {
    struct Case {
        const char* typed;
        const char* answer;
    };
    // Blanks go, letters become capitals, and an equals sign next to < or > is dropped: " a <= b"
    // becomes "A<B". An equals sign standing alone stays, as in "A=B".
    for (Case c : {Case{"y es", "YES"}, Case{"", ""}, Case{"n", "N"}, Case{" a <= b", "A<B"},
                   Case{"x=> 1", "X>1"}, Case{"a = b", "A=B"}}) {
        test::Harness h;
        showAt(h.s, "Go on ", 5, 1);
        h.keys.line(c.typed);
        EXPECT_EQ(readAnswerLine(h.s), c.answer) << "typed \"" << c.typed << "\"";
        // The screen keeps the line as typed, and the "? " comes from readAnswerLine, since only
        // "Go on " was shown before.
        std::string shown = std::string("Go on ? ") + c.typed;
        // Trailing blanks are cut for the comparison with row(): with nothing typed, "Go on ? " is
        // expected as "Go on ?". The question mark ends the loop at the latest.
        while (shown.back() == ' ')
            shown.pop_back();
        EXPECT_EQ(h.row(5), shown);
        EXPECT_EQ(h.con.cursorRow(), 6);
        EXPECT_EQ(h.con.cursorCol(), 1);
    }
}

TEST(DrawBox, FrameAndSeparator) {
    test::Harness h;
    h.rec.fieldColour = 3;
    BoxPlace b = drawBox(h.s, 10, 70);
    // These places fit 12 - 10 / 2 = 7 and 40 - 70 / 2 = 5. The height is the distance from the
    // top row to the bottom row, here 7 to 17, and the width counts the cells between the sides,
    // which stand in columns 5 and 76.
    EXPECT_EQ(b.top, 7);
    EXPECT_EQ(b.left, 5);
    std::string line(70, '\xC4');
    EXPECT_EQ(h.row(7), std::string(4, ' ') + "\xDA" + line + "\xBF");
    for (int r = 8; r <= 16; ++r)
        EXPECT_EQ(h.row(r), std::string(4, ' ') + "\xB3" + std::string(70, ' ') + "\xB3")
            << "row " << r;
    EXPECT_EQ(h.row(17), std::string(4, ' ') + "\xC0" + line + "\xD9");
    EXPECT_EQ(h.row(18), "");
    EXPECT_EQ(h.row(6), "");
    expectColours(h.con.screen().cell(7, 5), 3, 0, false, "corner");
    expectColours(h.con.screen().cell(12, 76), 3, 0, false, "side");
    EXPECT_EQ(h.con.foreground(), 7);

    // The column is that of the left side and the width that of the box, so the end pieces replace
    // the side characters in columns 5 and 76.
    drawSeparator(h.s, 9, 5, 70);
    EXPECT_EQ(h.row(9), std::string(4, ' ') + "\xC6" + std::string(70, '\xCD') + "\xB5");
    expectColours(h.con.screen().cell(9, 40), 3, 0, false, "separator");

    // odd sizes: both divisions round toward zero
    test::Harness g;
    // 12 - 5 / 2 = 10 and 40 - 71 / 2 = 5, so the bottom is row 15 and the right side column 5 +
    // 72 = 77.
    BoxPlace odd = drawBox(g.s, 5, 71);
    EXPECT_EQ(odd.top, 10);
    EXPECT_EQ(odd.left, 5);
    EXPECT_EQ(g.con.screen().cell(15, 5).ch, 0xC0);
    EXPECT_EQ(g.con.screen().cell(15, 77).ch, 0xD9);
}

}  // namespace
}  // namespace oredit
