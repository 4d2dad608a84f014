// orvane's output menu through the real program: the fixed form printed and saved as a
// text file, the free form printed and saved; the bytes compared.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/scenarios.h"
#include "tests/e2e/screencheck.h"
#include "tests/e2e/terminal.h"

namespace oredit::e2e {
namespace {

// 24 screen rows of 80 characters, each ended by CR LF; rows not given are blank.
std::string page(const std::vector<std::string>& rows) {
    // Each line comes to 82 bytes and a page to 24 * 82 = 1968. Rows past the 24th are dropped.
    std::string out;
    for (std::size_t r = 0; r < 24; ++r) {
        std::string line = r < rows.size() ? rows[r] : "";
        // resize pads a short row and cuts a long one. It counts bytes, so rows must be plain
        // ASCII: a box-drawing character takes three bytes in UTF-8.
        line.resize(80, ' ');
        out += line + "\r\n";
    }
    return out;
}

// Plan One's pages as printed: the relation signs translated to "<" and ">".
std::string planOnePages() {
    // The page number is appended after centring the title alone, whereas the bounds page centres
    // its heading with the number included.
    return page({centred("Model Plan One") + "    Page: 1", "",
                 "Max  +3.00000X1  +2.00000X2  -1.00000X3", "Subject to",
                 "(1)  +1.00000X1  +1.00000X2  +1.00000X3  < +10.0000",
                 "(2)  +2.00000X1  -1.00000X2  +0      X3  > +2.00000",
                 "(3)  +0      X1  +1.00000X2  +1.00000X3  = +5.00000"});
}

std::string planOneBoundsPage() {
    return page({centred("Integrality and Bounds     Page: 1"), "",
                 "    Var. no.  Name      Integrality(C/I/B)  Lower bound    Upper bound", "",
                 "        1     X1               <C>          <+0      >     <+40.0000>",
                 "        2     X2               <I>          <+0      >     <+1.0E+30>",
                 "        3     X3               <C>          <+0      >     <+8.00000>"});
}

// Plan One's free-format listing as written to a file or the printer.
std::string planOneListingBytes() {
    // Trailing blanks count here: the second line is a single blank and the objective ends in one,
    // while kPlanOneListing, which holds screen rows, has neither. X2 gets no line under Bounds,
    // its range being 0 to 1E+30.
    return "Free Format Model for Plan One\r\n \r\n>> Max   3X1+ 2X2-1X3 \r\n>>Subject to\r\n"
           ">> (1)  1X1+ 1X2+ 1X3 <= 10 \r\n>> (2)  2X1-1X2 >= 2 \r\n>> (3)  1X2+ 1X3 = 5 \r\n"
           ">>Bounds\r\n>> X1 <=  40\r\n>> X3 <=  8\r\n>>Integer\r\n>> X2\r\n";
}

// Gives each test its own Terminal with Plan One already read into the record, so a test only has
// to pick a menu item. choose() starts the editor anew, so it may be called again once the run
// before has ended.
class EndToEndOutputMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
        // Set before the first editor starts, and pointing into the terminal's own directory,
        // where the tests read printer.out back.
        t.setEnv("OREDIT_PRINTER", (t.dir() / "printer.out").string());
        startWithPlanOne(t);
    }
    // Starts the output menu and picks `item`.
    void choose(const std::string& item) { chooseMenuItem(t, "orvane", 4, item); }
    void answerFileName(const std::string& name) {
        ASSERT_TRUE(shows(t, 22, "What is the file name ? "));
        EXPECT_EQ(t.textAt(22, 15, 24), "What is the file name ? ");
        t.line(name);
    }
    // The closing text must be on the screen before Enter is sent. endWith() then waits for exit
    // status 0, so the program is done when a test reads its output and record.
    void endsWith(const std::string& text) {
        ASSERT_TRUE(shows(t, 25, text));
        ASSERT_NO_FATAL_FAILURE(endWith(t, "Enter"));
        expectHandBackTo(t, "TORVA");
    }
    Terminal t;
};

TEST_F(EndToEndOutputMenu, FixedFormToThePrinterAndToAFile) {
    ASSERT_NO_FATAL_FAILURE(choose("2"));
    ASSERT_NO_FATAL_FAILURE(endsWith("All pages have been shown. Press any key to continue."));
    // On the printer each page is followed by a form feed with its own CR LF; in the file compared
    // below the same pages stand back to back.
    EXPECT_TRUE(sameBytes(t.readFile("printer.out"),
                          planOnePages() + "\f\r\n" + planOneBoundsPage() + "\f\r\n"));
    // The record keeps the number of the picked item: "2" here, and "7" after Escape in
    // MenuBoxLayout, the same as for the item that returns to the main menu.
    EXPECT_EQ(jsonField(dumpRecord(t), "EntryMode"), "2");

    ASSERT_NO_FATAL_FAILURE(choose("3"));
    // The blank and the small letters would show up any normalising of the kind model file names
    // get, where plan.mps is written as PLAN.MPS.
    answerFileName("Fixed Form.txt");
    ASSERT_NO_FATAL_FAILURE(endsWith("All pages have been shown. Press any key to continue."));
    ASSERT_TRUE(t.exists("Fixed Form.txt")) << "the name is kept as typed";
    EXPECT_TRUE(sameBytes(t.readFile("Fixed Form.txt"), planOnePages() + planOneBoundsPage()));
}

TEST_F(EndToEndOutputMenu, FreeFormToThePrinterAndToAFile) {
    ASSERT_NO_FATAL_FAILURE(choose("5"));
    ASSERT_NO_FATAL_FAILURE(endsWith("Press any key to continue."));
    EXPECT_TRUE(sameBytes(t.readFile("printer.out"), planOneListingBytes()));

    ASSERT_NO_FATAL_FAILURE(choose("6"));
    answerFileName("plan.txt");
    ASSERT_NO_FATAL_FAILURE(endsWith("Press any key to continue."));
    EXPECT_TRUE(sameBytes(t.readFile("plan.txt"), planOneListingBytes()));
}

// An empty file name sends the free form to the screen, which is cleared first.
TEST_F(EndToEndOutputMenu, EmptyFileNameShowsTheListing) {
    ASSERT_NO_FATAL_FAILURE(choose("6"));
    answerFileName("");
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    // Without the clearing, remains of the menu such as item 1 on row 12 would stand beside the
    // listing's twelfth line, ">> X2".
    EXPECT_TRUE(rowsAre(t, 1, kPlanOneListing));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Enter"));
}

// The menu box: frame, separator, centred title, pointer and items in their columns.
TEST_F(EndToEndOutputMenu, MenuBoxLayout) {
    ASSERT_NO_FATAL_FAILURE(choose(""));
    // Built by appending, because the line character takes three bytes in UTF-8 and
    // std::string(70, c) can repeat single bytes only.
    const std::string line70 = [] {
        std::string l;
        for (int i = 0; i < 70; ++i)
            l += "\u2500";
        return l;
    }();
    EXPECT_EQ(t.trimmedRow(5), "    \u250c" + line70 + "\u2510");
    EXPECT_EQ(t.textAt(9, 5, 2), "\u255e\u2550");
    EXPECT_EQ(t.textAt(9, 76, 1), "\u2561");
    EXPECT_EQ(t.textAt(19, 5, 1), "\u2514");
    EXPECT_EQ(t.textAt(19, 76, 1), "\u2518");
    for (int r = 6; r <= 18; ++r) {
        if (r == 9) continue;
        EXPECT_EQ(t.textAt(r, 5, 1), "\u2502") << "left side, row " << r << t.dump();
        EXPECT_EQ(t.textAt(r, 76, 1), "\u2502") << "right side, row " << r << t.dump();
    }
    std::string title = "Display, Print or Save the Model Plan One";
    EXPECT_EQ(t.textAt(6, centredColumn(title), static_cast<int>(title.size())), title);
    // Items of 23 characters: the item column (80 - 35) / 2, the pointer three before it.
    EXPECT_EQ(t.textAt(12, 20, 35), "\u2550\u2550>1  ----  Display in fixed format");
    EXPECT_EQ(t.textAt(18, 20, 35), "   7  ----  Return to the main menu");
    EXPECT_EQ(t.trimmedRow(25),
              centred("Use the arrow keys and Enter, or press the key of an item"));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Escape"));
    EXPECT_EQ(jsonField(dumpRecord(t), "EntryMode"), "7");
}

// F8 on the menu: the 24 rows in plain characters (corners and sides as "|", the lines and
// the pointer's double lines as "-") and a form feed; the menu is still there and goes on
// taking its keys.
TEST_F(EndToEndOutputMenu, F8PrintsTheMenuWhichWaitsOn) {
    ASSERT_NO_FATAL_FAILURE(choose(""));
    t.press("F8");
    std::string printed;
    // F8 does not end the program, so there is no exit to wait for. The file is polled with up to
    // 100 waits of 50 ms, about 5 seconds, until the closing form feed arrives, which keeps a
    // half-written print from being compared. After a timeout the comparison below fails.
    for (int tries = 0; tries < 100; ++tries) {
        printed = t.exists("printer.out") ? t.readFile("printer.out") : "";
        if (printed.find("\f\r\n") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Inside the frame (columns 5 and 76): texts centred on the screen or at a column.
    auto framed = [](const std::string& text, int column) {
        // Column 0 asks for centring. Columns count from 1 and string positions from 0, hence 4
        // and 75 for the sides.
        std::string line(80, ' ');
        line[4] = line[75] = '|';
        if (column == 0) column = centredColumn(text);
        line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
        return line;
    };
    const std::string border = "    |" + std::string(70, '-') + "|";
    const char* items[] = {"Display in fixed format", "Print in fixed format",
                           "Save in fixed format",    "Display in free format",
                           "Print in free format",    "Save in free format",
                           "Return to the main menu"};
    // Four blank rows put the border on row 5, as on the screen, and the items pushed below land
    // on rows 12 to 18. page() stops at 24 rows, so the key hint on row 25 is not expected in
    // print.
    std::vector<std::string> rows = {
        "",
        "",
        "",
        "",
        border,
        framed("Display, Print or Save the Model Plan One", 0),
        framed("Fixed format: coefficient pages; free format: the model as text", 0),
        framed("A text file can be read, printed or edited with other programs", 0),
        border,
        framed("Choose: arrow keys and Enter, an item's key, or Esc", 20),
        framed("", 6),
    };
    for (int k = 1; k <= 7; ++k)
        rows.push_back(framed(
            std::string(k == 1 ? "-->" : "   ") + std::to_string(k) + "  ----  " + items[k - 1],
            20));
    rows.push_back(border);
    EXPECT_TRUE(sameBytes(printed, page(rows) + "\f\r\n"));

    EXPECT_EQ(t.textAt(12, 20, 35), "\u2550\u2550>1  ----  Display in fixed format");
    t.press("Down");
    ASSERT_TRUE(t.waitForRow(13, "\u2550\u2550>2  ----  Print in fixed format")) << t.dump();
    EXPECT_EQ(t.textAt(12, 20, 3), "   ");
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Escape"));
    expectHandBackTo(t, "TORVA");
    EXPECT_EQ(jsonField(dumpRecord(t), "EntryMode"), "7");
}

// 21 variables: one coefficient page, two bounds pages, the second holding variable 21
// alone; every printed page is 24 lines and a form feed.
TEST(EndToEndPrintedPages, BoundsPagesOfTwentyOneVariables) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    t.setEnv("OREDIT_PRINTER", (t.dir() / "printer.out").string());
    std::string file = zoned({" 81 ", " 1 ", " 21 ", " 1 ", "Many"});
    // A variable's fields are lower bound, upper bound, objective coefficient, kind and name. The
    // upper bound of 9 sets V21 apart from the twenty others.
    for (int k = 1; k <= 21; ++k)
        file += zoned({" 0 ", k == 21 ? " 9 " : " 1E+30 ", " 1 ", " 0 ", "V" + std::to_string(k)});
    // The count of coefficients, the one coefficient (constraint 1, variable 21, value 1), then
    // the constraint's type and its right-hand side 9.
    file += zoned({" 1 "}) + zoned({" 1 ", " 21 ", " 1 "}) + zoned({" 1 ", " 9 "});
    t.writeFile("MANY.DAT", file);
    ASSERT_NO_FATAL_FAILURE(readModelFile(t, "orvane", "many.dat"));

    ASSERT_NO_FATAL_FAILURE(chooseMenuItem(t, "orvane", 4, "2"));
    ASSERT_TRUE(shows(t, 25, "All pages have been shown. Press any key to continue."));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Enter"));
    std::string printed = t.readFile("printer.out");
    std::vector<std::string> pages;
    // Takes the text before each form feed as one page and steps 3 bytes on, over the form feed,
    // CR and LF.
    for (std::size_t at = 0, ff; (ff = printed.find("\f\r\n", at)) != std::string::npos;
         at = ff + 3)
        pages.push_back(printed.substr(at, ff - at));
    ASSERT_EQ(pages.size(), 3u) << visible(printed);
    for (const auto& p : pages)
        EXPECT_EQ(p.size(), 24u * 82u) << visible(p);
    // Four heading rows leave 24 - 4 = 20 variables for the first bounds page, so variable 21
    // falls to the second.
    EXPECT_EQ(pages[2],
              page({centred("Integrality and Bounds     Page: 2"), "",
                    "    Var. no.  Name      Integrality(C/I/B)  Lower bound    Upper bound", "",
                    "        21    V21              <C>          <+0      >     <+9.00000>"}));
    EXPECT_EQ(pages[1].substr(4 * 82, 82),
              std::string("        1     V1               <C>          <+0      >     <+1.0E+30>") +
                  std::string(11, ' ') + "\r\n");
}

// A listing on the screen stops after every 21 counted lines.
TEST(EndToEndScreenListing, PausesEveryTwentyOneLines) {
    OREDIT_REQUIRE_TMUX();
    Terminal t;
    std::string file = zoned({" 81 ", " 1 ", " 1 ", " 25 ", "Long"}) +
                       zoned({" 0 ", " 1E+30 ", " 1 ", " 0 ", "X1"}) + zoned({" 25 "});
    for (int i = 1; i <= 25; ++i)
        file += zoned({" " + std::to_string(i) + " ", " 1 ", " 1 "});
    for (int i = 1; i <= 25; ++i)
        file += zoned({" 1 ", " " + std::to_string(i) + " "});
    t.writeFile("LONG.DAT", file);
    ASSERT_NO_FATAL_FAILURE(readModelFile(t, "orvane", "long.dat"));

    ASSERT_NO_FATAL_FAILURE(chooseMenuItem(t, "orvane", 4, "4"));
    ASSERT_TRUE(shows(t, 23, "-- Press any key to continue --"));
    // Title, blank line, objective and "Subject to" make 4 lines, so constraint 17 is the 21st and
    // the pause follows it.
    EXPECT_TRUE(rowsAre(
        t, 1,
        {"Free Format Model for Long", "", ">> Max   1X1", ">>Subject to", ">> (1)  1X1 <= 1"}));
    EXPECT_TRUE(
        rowsAre(t, 21, {">> (17)  1X1 <= 17", "", "-- Press any key to continue --", "", ""}));
    t.type("q");
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    // The eight remaining constraints scroll the screen up eight rows: (17) moves from row 21 to
    // 13 and the pause text from 23 to 15, with (18) right below it.
    EXPECT_TRUE(rowsAre(
        t, 13,
        {">> (17)  1X1 <= 17", "", "-- Press any key to continue --", ">> (18)  1X1 <= 18"}));
    EXPECT_TRUE(rowsAre(t, 23, {">> (25)  1X1 <= 25", ""}));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "Enter"));
}

}  // namespace
}  // namespace oredit::e2e
