// The output menu: its box, the six targets, the fallbacks of an empty file name, and the
// bounds pages that follow the coefficient pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "host/hosttexts.h"
#include "modify/menus.h"
#include "tests/modify/scripts.h"

namespace oredit::test {
namespace {

// Sends a small model through the output menu and checks what arrives on the screen, at the
// printer or in a file of the platform's folder. Each script holds the item number, a file name
// where one is asked for, and one key for each expected wait. A run that returns with no keys left
// shows that there were exactly as many waits as planned. Saved text is split here at CR LF so
// that tests can count rows, 24 to a page. Fixed-form output leaves its channel open, so some
// tests close the files before they look at the folder.
std::vector<std::string> splitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Stepping over both characters of the line end keeps blank lines as empty strings, so the
    // blank rows of a page are counted too.
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    // Only a last line without a line end is added here; text that ends in CR LF gives no extra
    // empty entry.
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

// The search goes on one character after each hit, so overlapping hits count: "aa" occurs twice in
// "aaa".
int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The names come in no defined order, so a caller that compares the list must sort it first.
// Subfolders are listed by name but not entered.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    return names;
}

class OutputMenuTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so each one starts with this model and an
    // empty key script.
    OutputMenuTest() {
        fillModel(h.rec, 3, 2);
        // Turns constraint 2 into a "greater" row, so that the page shows both relation signs.
        h.rec.store.conType(2) = -1;
    }
    Ended run() {
        return runScripted([this] { runOutputMenu(h.s); });
    }
    // Members are built before the constructor body runs, so the harness is ready for `fillModel`
    // although it is declared last.
    Harness h{EditorKind::Orvane};
};

TEST_F(OutputMenuTest, NoModelShowsOnlyTheMessageAndReturns) {
    // Takes away the model that the fixture has just filled in.
    h.rec.modelPresent = 0;
    // Set beforehand so that the check at the end can tell an untouched mode from one written by a
    // menu.
    h.rec.EntryMode = codeOf(EntryMode::OutputMenu);
    anyKey(h);
    ASSERT_EQ(run(), Ended::Returned) << h.dump();
    EXPECT_NE(h.row(10).find(h.rec.hostText(text::noModelText)), std::string::npos) << h.dump();
    // With the other rows blank, no part of the menu box can have been drawn before the message.
    for (int r = 1; r <= 24; ++r)
        if (r != 10) {
            EXPECT_EQ(h.row(r), "") << "row " << r << "\n" << h.dump();
        }
    EXPECT_EQ(h.rec.EntryMode, codeOf(EntryMode::OutputMenu));  // no menu ran
    // The error context is set even on this early way out.
    EXPECT_EQ(h.s.errorContext, ErrorContext::OutputMenu);
}

TEST_F(OutputMenuTest, BoxHoldsHeaderWithProblemNameAndSevenItems) {
    struct Case {
        std::string header1;
        std::string shown;
    };
    // The name follows the host text directly, with no blank of its own.
    for (const Case& c :
         {Case{"Display, Print or Save the Model ", "Display, Print or Save the Model DEMO"},
          Case{"Output of", "Output ofDEMO"}}) {
        // Each round needs its own harness, because the changed host text and the used-up keys
        // would carry over in the fixture's.
        Harness g{EditorKind::Orvane};
        fillModel(g.rec, 3, 2);
        g.rec.hostTexts[text::outputMenuTitlePrefix - 1] = c.header1;
        // Esc leaves without choosing an item and must give the same target as the Return item,
        // `Leave`.
        g.keys.press(key::Esc);
        ASSERT_EQ(runScripted([&] { runOutputMenu(g.s); }), Ended::Returned) << g.dump();
        // 4 header lines and 7 items: the box is 14 rows high from row 5; items from row 12.
        EXPECT_NE(g.row(6).find(c.shown), std::string::npos) << g.dump();
        // The three free-format names are fixed in the program; the other four come from the
        // host's text table.
        const std::vector<std::string> items = {g.rec.hostText(text::displayFixedItemText),
                                                g.rec.hostText(text::printFixedItemText),
                                                g.rec.hostText(text::saveFixedItemText),
                                                "Display in free format",
                                                "Print in free format",
                                                "Save in free format",
                                                g.rec.hostText(text::returnItemText)};
        // The caption stands inside the box, above the blank row before the items.
        EXPECT_NE(g.row(10).find(g.rec.hostText(text::outputMenuChoiceText)), std::string::npos)
            << g.dump();
        // The border in column 76 must be the last character of the row, so the caption may not
        // run through it.
        EXPECT_EQ(g.row(10).substr(75), "\xB3") << g.dump();
        EXPECT_EQ(g.row(11).find_first_not_of(' '), 4u) << g.dump();
        // Item 1 is on row 12 and item 7 on row 18, the last of the 14 rows that begin with row 5.
        for (int k = 1; k <= 7; ++k) {
            std::string line = std::to_string(k) + "  ----  " + items[k - 1];
            EXPECT_NE(g.row(11 + k).find(line), std::string::npos) << line << "\n" << g.dump();
        }
        EXPECT_EQ(g.s.outputTarget(), OutputTarget::Leave);
    }
}

TEST_F(OutputMenuTest, FixedFormToFileWritesThePageAsTextWithPlainRelationSigns) {
    h.keys.type("3").line("out.txt");
    anyKey(h);  // the closing text after the last page
    ASSERT_EQ(run(), Ended::Returned) << h.dump();
    EXPECT_EQ(h.s.outputTarget(), OutputTarget::FixedFile);
    EXPECT_EQ(h.rec.editingState, EditingState::Output);
    // Complete on disk although the channel is left open for a later close.
    const std::string file = h.platform.readFile("out.txt");
    const auto lines = splitCrLf(file);
    ASSERT_EQ(lines.size(), 24u) << file;  // one page of rows 1 to 24
    EXPECT_NE(lines[0].find(h.rec.hostText(text::displayTitlePrefix) + "DEMO"), std::string::npos);
    EXPECT_NE(lines[0].find("Page: 1"), std::string::npos) << lines[0];
    // In the PC's code page 437 these two bytes are the one-character signs for "less or equal"
    // and "greater or equal". The file must hold plain < and > in their place.
    EXPECT_EQ(file.find('\xF3'), std::string::npos);
    EXPECT_EQ(file.find('\xF2'), std::string::npos);
    // Both start as false, so a constraint row that is missing altogether fails the test as well.
    bool lessSeen = false, greaterSeen = false;
    for (const auto& l : lines) {
        // `rfind` with position 0 is a test for "starts with", which keeps a "(1)" further along a
        // line from matching.
        if (l.rfind("(1)", 0) == 0) lessSeen = l.find('<') != std::string::npos;
        if (l.rfind("(2)", 0) == 0) greaterSeen = l.find('>') != std::string::npos;
    }
    EXPECT_TRUE(lessSeen) << file;
    EXPECT_TRUE(greaterSeen) << file;
}

TEST_F(OutputMenuTest, FixedFormToPrinterCopiesThePageWithFormFeed) {
    h.keys.type("2");
    // The closing text waits for a key even when the pages go to the printer, but the page itself
    // does not.
    anyKey(h);
    ASSERT_EQ(run(), Ended::Returned) << h.dump();
    const std::string printed = h.platform.printed();
    EXPECT_NE(printed.find(h.rec.hostText(text::displayTitlePrefix) + "DEMO"), std::string::npos)
        << printed;
    // One page was printed, so there is one form feed.
    EXPECT_EQ(countOf(printed, "\f"), 1);
    EXPECT_NE(printed.find('<'), std::string::npos);
    EXPECT_NE(printed.find('>'), std::string::npos);
    EXPECT_EQ(h.s.outputTarget(), OutputTarget::FixedPrinter);
}

TEST_F(OutputMenuTest, FixedFormFileWithEmptyNameShowsPagesOnScreenWithKeyWait) {
    // Without a name the pages fall back to the screen. That takes two keys where a file takes
    // one, because a page on the screen waits before the closing text does.
    h.keys.type("3").line("");
    pgDn(h);    // the page waits for a key
    anyKey(h);  // the closing text
    ASSERT_EQ(run(), Ended::Returned) << h.dump();
    EXPECT_TRUE(h.keys.keys.empty());
    EXPECT_EQ(h.s.outputTarget(), OutputTarget::FixedScreen);
    // CON is the DOS name of the console.
    EXPECT_EQ(h.s.outputDevice, "CON");
    EXPECT_NE(h.row(1).find(h.rec.hostText(text::displayTitlePrefix) + "DEMO"), std::string::npos)
        << h.dump();
    EXPECT_TRUE(filesIn(h.platform.dir).empty());
}

// Orvane adds the bounds pages if the model kind is 2, an integer model, or the bounds flag is
// set. Taberin and Muskal go by the flag alone, so kind 2 with flag 0 gives them none.
TEST(OutputMenuBounds, BoundsPagesFollowWhenTheModelHasBoundsOrIsInteger) {
    struct Case {
        EditorKind kind;
        int modelKind;
        float boundsFlag;
        const char* boundsTitle;  // nullptr: no bounds pages
    };
    const Case cases[] = {
        {EditorKind::Orvane, 2, 0, "Integrality and Bounds"},
        {EditorKind::Orvane, 1, 1, "Integrality and Bounds"},
        {EditorKind::Orvane, 1, 0, nullptr},
        {EditorKind::Taberin, 2, 0, nullptr},
        {EditorKind::Taberin, 1, 1, "Bounded Values for Variables"},
        {EditorKind::Muskal, 2, 0, nullptr},
        {EditorKind::Muskal, 1, 1, "Bounded Values for Variables"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(editorName(c.kind)) + " modelKind " + std::to_string(c.modelKind) +
                     " bounds flag " + std::to_string(c.boundsFlag));
        Harness h{c.kind};
        fillModel(h.rec, 3, 2);
        h.rec.modelKind = c.modelKind;
        h.rec.setBoundsFlag(c.boundsFlag);
        h.keys.type("3").line("out.txt");
        anyKey(h);  // one closing text, after the coefficient pages or after the bounds pages
        ASSERT_EQ(runScripted([&] { runOutputMenu(h.s); }), Ended::Returned) << h.dump();
        // No key left over means that the closing text came once, not once for each set of pages.
        EXPECT_TRUE(h.keys.keys.empty());
        const std::string file = h.platform.readFile("out.txt");
        if (c.boundsTitle) {
            EXPECT_NE(file.find(c.boundsTitle), std::string::npos) << file;
            // One coefficient page and one bounds page, 24 rows each.
            EXPECT_EQ(splitCrLf(file).size(), 48u);
        } else {
            // "Bound" is part of both titles, so one search rules out either kind of page.
            EXPECT_EQ(file.find("Bound"), std::string::npos) << file;
            EXPECT_EQ(splitCrLf(file).size(), 24u);
        }
    }
}

TEST(OutputMenuBounds, OnTheScreenAnIntegerModelGoesOnToTheBoundsPage) {
    for (int modelKind : {2, 1}) {
        SCOPED_TRACE("modelKind " + std::to_string(modelKind));
        Harness h{EditorKind::Orvane};
        fillModel(h.rec, 3, 2);
        h.rec.modelKind = modelKind;
        h.rec.setBoundsFlag(0);
        h.keys.type("1");
        pgDn(h);  // past the one coefficient page
        // The script ends after the PgDn, and the screen shows what followed the coefficient page:
        // the bounds page for kind 2, the closing text for kind 1.
        ASSERT_EQ(runScripted([&] { runOutputMenu(h.s); }), Ended::ScriptRanOut) << h.dump();
        if (modelKind == 2) {
            EXPECT_NE(h.row(1).find("Integrality and Bounds"), std::string::npos) << h.dump();
        } else {
            EXPECT_NE(h.row(25).find("All pages have been shown."), std::string::npos) << h.dump();
            EXPECT_EQ(findRow(h, "Integrality and Bounds"), 0) << h.dump();
        }
    }
}

TEST(OutputMenuFreeForm, SaveWritesTheListingWithoutPausesOrClearing) {
    Harness h{EditorKind::Orvane};
    fillModel(h.rec, 2, 25);  // more than 21 listing lines
    h.keys.type("6").line("list.txt");
    anyKey(h);  // the continue text; a pause would take it and leave the wait without a key
    ASSERT_EQ(runScripted([&] { runOutputMenu(h.s); }), Ended::Returned) << h.dump();
    const std::string file = h.platform.readFile("list.txt");
    EXPECT_EQ(file.rfind("Free Format Model for DEMO\r\n", 0), 0u) << file;
    // The last of the 25 constraints is there, so the listing was not cut off where the screen
    // would pause.
    EXPECT_NE(file.find(">> (25) "), std::string::npos) << file;
    EXPECT_EQ(file.find("Press any key"), std::string::npos);
    EXPECT_NE(h.row(12).find("1  ----  "), std::string::npos) << h.dump();  // menu still there
    // The listing closes its channel by itself, unlike the fixed-form pages.
    EXPECT_FALSE(h.s.outputChannel.isOpen());
    EXPECT_EQ(h.s.outputTarget(), OutputTarget::FreeFile);
}

TEST(OutputMenuFreeForm, PrintSendsTheListingToThePrinter) {
    Harness h{EditorKind::Orvane};
    fillModel(h.rec, 2, 25);
    h.keys.type("5");
    // Answers the continue text; a pause inside the listing would use up this key and the run
    // would not return.
    anyKey(h);
    ASSERT_EQ(runScripted([&] { runOutputMenu(h.s); }), Ended::Returned) << h.dump();
    const std::string printed = h.platform.printed();
    EXPECT_EQ(printed.rfind("Free Format Model for DEMO\r\n", 0), 0u) << printed;
    EXPECT_EQ(printed.find("Press any key"), std::string::npos);
    EXPECT_NE(h.row(12).find("1  ----  "), std::string::npos) << h.dump();
    EXPECT_FALSE(h.s.outputChannel.isOpen());
}

// A null name means that no name is asked for, while an empty one is typed as a bare Enter. The
// save item then falls back to `FixedScreen`, not `FreeScreen`, yet what it shows is still the
// free-format listing.
TEST(OutputMenuFreeForm, ScreenListingClearsFirst) {
    struct Case {
        const char* why;
        const char* fileName;  // nullptr: item 4 asks for none
        OutputTarget target;
    };
    for (const Case& c : {Case{"display item", nullptr, OutputTarget::FreeScreen},
                          Case{"save item, empty name", "", OutputTarget::FixedScreen}}) {
        SCOPED_TRACE(c.why);
        Harness h{EditorKind::Orvane};
        fillModel(h.rec, 2, 2);
        h.keys.type(c.fileName ? "6" : "4");
        if (c.fileName) h.keys.line(c.fileName);
        anyKey(h);
        ASSERT_EQ(runScripted([&] { runOutputMenu(h.s); }), Ended::Returned) << h.dump();
        // The title can be on row 1, with no menu item left on the screen, only if the screen was
        // cleared first.
        EXPECT_EQ(h.row(1), "Free Format Model for DEMO") << h.dump();
        EXPECT_EQ(findRow(h, "1  ----  "), 0) << h.dump();
        EXPECT_EQ(h.s.outputTarget(), c.target);
        EXPECT_TRUE(filesIn(h.platform.dir).empty());
    }
}

TEST(OutputMenuFreeForm, ScreenListingPausesAfterTwentyOneLines) {
    // The display item, and the save item given an empty file name.
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save item, empty name" : "display item");
        Harness h{EditorKind::Orvane};
        fillModel(h.rec, 2, 25);
        h.keys.type(save ? "6" : "4");
        if (save) h.keys.line("");
        anyKey(h);  // the pause
        anyKey(h);  // the continue text
        ASSERT_EQ(runScripted([&] { runOutputMenu(h.s); }), Ended::Returned) << h.dump();
        // Both keys are used, so 25 constraints cause one pause and no second one.
        EXPECT_TRUE(h.keys.keys.empty());
        EXPECT_NE(findRow(h, "-- Press any key to continue --"), 0) << h.dump();
        EXPECT_TRUE(filesIn(h.platform.dir).empty());
    }
}

// Saving the pages (item 3) or the listing (item 6) over an existing file asks first; the
// name matches regardless of case. "Y" replaces that very file; anything else keeps it and
// asks for another name.
TEST(OutputMenuTextSave, AnExistingFileIsReplacedOnlyOnYes) {
    struct Case {
        const char* item;
        const char* answer;
    };
    // An empty answer counts as no, just like n.
    const Case cases[] = {{"3", "y"}, {"3", "n"}, {"6", "Y"}, {"6", "n"}, {"6", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("item ") + c.item + ", answer «" + c.answer + "»");
        Harness h{EditorKind::Orvane};
        fillModel(h.rec, 2, 2);
        h.platform.writeFile("List.txt", "OLD");
        // Setting bit 0x20 turns Y into y. An empty answer gives 0x20, a blank, and so does not
        // count as yes.
        const bool replace = (*c.answer | 0x20) == 'y';
        h.keys.type(c.item).line("LIST.TXT").line(c.answer);
        // After a refusal the menu asks for another name, which the script must supply.
        if (!replace) h.keys.line("other.txt");
        anyKey(h);  // the closing text of the pages, or the continue text of the listing
        ASSERT_EQ(runScripted([&] { runOutputMenu(h.s); }), Ended::Returned) << h.dump();
        EXPECT_TRUE(h.keys.keys.empty());
        // The pages of item 3 leave their channel open, so it is closed before the folder and the
        // files are read.
        h.s.closeAllFiles();
        std::vector<std::string> files = filesIn(h.platform.dir);
        // Capital letters sort before small ones, so "List.txt" comes ahead of "other.txt" as in
        // the expected list.
        std::sort(files.begin(), files.end());
        const std::string written = h.platform.readFile(replace ? "List.txt" : "other.txt");
        const std::vector<std::string> expected =
            replace ? std::vector<std::string>{"List.txt"}
                    : std::vector<std::string>{"List.txt", "other.txt"};
        // After a yes only "List.txt" may exist: the old spelling stays, and no second file
        // appears under the name as typed.
        EXPECT_EQ(files, expected);
        if (!replace) {
            EXPECT_EQ(h.platform.readFile("List.txt"), "OLD");
        }
        EXPECT_NE(written.find(*c.item == '6' ? "Free Format Model for DEMO"
                                              : h.rec.hostText(text::displayTitlePrefix) + "DEMO"),
                  std::string::npos)
            << written;
    }
    // The question stands on the row below the prompt, as the model save asks it.
    Harness h{EditorKind::Orvane};
    fillModel(h.rec, 2, 2);
    h.platform.writeFile("LIST.TXT", "OLD");
    h.keys.type("6").line("list.txt").line("y");
    anyKey(h);
    ASSERT_EQ(runScripted([&] { runOutputMenu(h.s); }), Ended::Returned) << h.dump();
    // The 24 characters of the prompt and the 8 of the name make 32, starting in column 15.
    EXPECT_EQ(h.rawRow(22).substr(14, 32), "What is the file name ? list.txt") << h.dump();
    EXPECT_EQ(h.row(23), h.rec.hostText(text::overwriteQuestionText) + "? y") << h.dump();
    EXPECT_NE(h.row(12).find("1  ----  "), std::string::npos) << "nothing scrolled\n" << h.dump();
}

// A name beginning with a drive letter saves in that drive's folder, from either item.
TEST(OutputMenuTextSave, ADriveLetterSavesInThatDrivesFolder) {
    struct Case {
        const char* item;
        const char* typed;
        int drive;  // 0 A, 1 B, 2 C
        const char* file;
    };
    // The last case finds the folder "Sub" although "sub" is typed. A new file keeps the spelling
    // typed for it, as "PAGES.TXT" shows.
    const Case cases[] = {{"6", "a:list.txt", 0, "list.txt"},
                          {"3", "B:PAGES.TXT", 1, "PAGES.TXT"},
                          {"6", "c:sub/l.txt", 2, "Sub/l.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Harness h{EditorKind::Orvane};
        fillModel(h.rec, 2, 2);
        // Both folders are made before the run, since the save is meant to find them there.
        std::filesystem::create_directories(h.platform.dir / "floppy");
        std::filesystem::create_directories(h.platform.dir / "Sub");
        // Drives A and B share one folder here. Drive C is not set, so its case relies on the
        // folder that the harness provides.
        h.platform.drives[0] = h.platform.dir / "floppy";
        h.platform.drives[1] = h.platform.dir / "floppy";
        h.keys.type(c.item).line(c.typed);
        anyKey(h);
        ASSERT_EQ(runScripted([&] { runOutputMenu(h.s); }), Ended::Returned) << h.dump();
        h.s.closeAllFiles();
        const std::filesystem::path folder = *h.platform.drives[c.drive];
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / c.file)) << (folder / c.file);
    }
}

}  // namespace
}  // namespace oredit::test
