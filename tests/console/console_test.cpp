// Writing at the cursor (wrap at column 80, scrolling of rows 1 to 24, row 25 fixed) and
// line input with echo.
#include "console/console.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace oredit {
namespace {

// Fills rows 1 to 24 with their row letters so that scrolling shows.
void fillRows(test::Harness& h) {
    for (int r = 1; r <= 24; ++r) {
        h.con.locate(r, 1);
        h.con.print(std::string(1, static_cast<char>('a' + r - 1)));
    }
}

TEST(ConsolePrint, WrapsAtColumnEightyAndScrollsPastRowTwentyFour) {
    test::Harness h;
    fillRows(h);
    h.con.locate(24, 1);
    h.con.print(std::string(85, 'x'));
    EXPECT_EQ(h.row(1), "b");  // row 1 scrolled off
    EXPECT_EQ(h.row(22), "w");
    EXPECT_EQ(h.row(23), std::string(80, 'x'));
    EXPECT_EQ(h.row(24), "xxxxx");
    EXPECT_EQ(h.row(25), "");
    EXPECT_EQ(h.con.cursorRow(), 24);
    EXPECT_EQ(h.con.cursorCol(), 6);

    // a text that ends in column 80 leaves the cursor there until more follows, so the
    // line end after it moves one row only
    test::Harness g;
    g.con.locate(10, 1);
    g.con.print(std::string(80, 'y'));
    EXPECT_EQ(g.con.cursorRow(), 10);
    g.con.newLine();
    EXPECT_EQ(g.con.cursorRow(), 11);
    EXPECT_EQ(g.con.cursorCol(), 1);
    g.con.print("z");
    EXPECT_EQ(g.row(11), "z");

    // the line end on row 24 scrolls, on row 23 it does not
    test::Harness k;
    fillRows(k);
    k.con.locate(23, 5);
    k.con.newLine();
    EXPECT_EQ(k.row(1), "a");
    EXPECT_EQ(k.con.cursorRow(), 24);
    k.con.newLine();
    EXPECT_EQ(k.row(1), "b");
    EXPECT_EQ(k.row(24), "");
    EXPECT_EQ(k.con.cursorRow(), 24);
}

TEST(ConsolePrint, RowTwentyFiveNeverScrollsNorWraps) {
    test::Harness h;
    fillRows(h);
    h.con.locate(25, 75);
    h.con.print("abcdefghij");
    EXPECT_EQ(h.rawRow(25).substr(74), "abcdef");
    h.con.print("XYZ");  // still past column 80: dropped, column 80 keeps its character
    EXPECT_EQ(h.rawRow(25).substr(74), "abcdef");
    h.con.newLine();
    EXPECT_EQ(h.con.cursorRow(), 25);
    EXPECT_EQ(h.con.cursorCol(), 1);
    h.con.print("m");
    EXPECT_EQ(h.rawRow(25).substr(0, 2), "m ");
    for (int r = 1; r <= 24; ++r)
        EXPECT_EQ(h.row(r), std::string(1, static_cast<char>('a' + r - 1))) << "row " << r;
}

TEST(ConsoleReadLine, TakesPrintableCodePageCharactersOnly) {
    test::Harness h;
    h.con.locate(5, 1);
    h.keys.type("a\tb\x01");
    h.keys.press(127).press(0x81).press(0xF3).press(0xFF).pressExt(key::Left).press(0x7E);
    h.keys.enter();
    EXPECT_EQ(h.con.readLine(), "ab\x81\xF3\xFF~");
    EXPECT_EQ(h.row(5), "ab\x81\xF3\xFF~");
    EXPECT_EQ(h.con.cursorRow(), 6);
    EXPECT_EQ(h.con.cursorCol(), 1);
    EXPECT_EQ(h.keys.beeps, 0);
}

TEST(ConsoleReadLine, BackspaceAndEscTakeBackWhatWasTyped) {
    test::Harness h;
    h.con.locate(3, 1);
    h.con.print("? ");
    h.keys.type("abc").press(key::Backspace).type("d").press(key::Esc).type("xy");
    h.keys.press(key::Backspace).press(key::Backspace).press(key::Backspace).type("z").enter();
    EXPECT_EQ(h.con.readLine(), "z");
    EXPECT_EQ(h.row(3), "? z");  // the prompt is not taken back
}

TEST(ConsoleReadLine, BackspaceCrossesAWrappedRowAfterTheScroll) {
    test::Harness h;
    fillRows(h);
    h.con.locate(24, 1);
    h.con.print("? ");
    h.keys.type(std::string(76, 'p') + "qrs");  // "qr" end row 24, "s" wraps and scrolls
    for (int k = 0; k < 3; ++k)
        h.keys.press(key::Backspace);
    h.keys.type("Q").enter();
    EXPECT_EQ(h.con.readLine(), std::string(76, 'p') + "Q");
    EXPECT_EQ(h.row(22), "w");
    EXPECT_EQ(h.row(23), "? " + std::string(76, 'p') + "Q");  // now one row up
    EXPECT_EQ(h.row(24), "");
    EXPECT_EQ(h.con.cursorRow(), 24);
    EXPECT_EQ(h.con.cursorCol(), 1);
}

TEST(ConsoleReadLine, LimitsAndTheEndOfRowTwentyFive) {
    test::Harness h;
    h.con.locate(1, 1);
    h.keys.type("abcdef").enter();
    EXPECT_EQ(h.con.readLine(4), "abcd");
    EXPECT_EQ(h.keys.beeps, 2);

    test::Harness g;
    g.con.locate(25, 77);
    g.keys.type("12345").press(key::Backspace).type("9").enter();
    EXPECT_EQ(g.con.readLine(), "1239");  // columns 77 to 80 hold four; "5" beeps
    EXPECT_EQ(g.rawRow(25).substr(76), "1239");
    EXPECT_EQ(g.keys.beeps, 1);
    EXPECT_EQ(g.row(24), "");
}

}  // namespace
}  // namespace oredit
