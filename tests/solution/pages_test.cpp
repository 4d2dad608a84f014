// The solution report in screen pages: how lines fall on pages, and paging through them.
#include <gtest/gtest.h>

#include "console/keys.h"
#include "solution/solution.h"
#include "tests/solution/fakesolver.h"

namespace oredit::test {
namespace {

// Counts from 1, so numbered("X", 2) gives X1 and X2, and a count of 0 gives no lines.
std::vector<std::string> numbered(const std::string& stem, int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back(stem + std::to_string(i));
    return lines;
}

std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A page as "text" rows, headings marked with "#".
std::vector<std::string> shown(const ReportPage& page) {
    // The mark lets one string comparison check both a row's text and whether it is a heading.
    std::vector<std::string> rows;
    for (const ReportRow& r : page)
        rows.push_back((r.heading ? "#" : "") + r.text);
    return rows;
}

// A page holds 20 rows, and a section's heading takes one of them on each page. So 45 variables
// fall as X1 to X19, X20 to X38 and X39 to X45, the last page having 1 + 7 = 8 rows. A blank line
// that would come first on a page is dropped, which is why Y stands directly under the continued
// heading.
TEST(ReportPages, LinesFallOnPages) {
    const std::string head[] = {"Problem: P", "Status: Optimal", "Objective value: 1"};
    const std::vector<std::string> top(std::begin(head), std::end(head));
    // 63 characters, so two copies with a blank between make 127. The last blank that lets the
    // first row fit in 78 is at offset 74: the row keeps the 74 characters before it, the blank is
    // dropped, and the rest from 75 goes on after four blanks.
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        // per page: its row count, first row and last row
        std::vector<std::tuple<std::size_t, std::string, std::string>> pages;
    };
    // Rows hold 78 characters, and continuation rows lose four to the indent. 170 characters
    // without a blank therefore split into 78, 74 and 18. In the last case the heading and 18
    // lines fill 19 rows; the 100-character line needs two more, so it moves whole to the next
    // page as 78 and 22 characters under the repeated heading.
    const Case cases[] = {
        {"each section starts a page",
         join({top, {"Variables"}, numbered("X", 2), {"Constraints"}, numbered("C", 2)}),
         {{3, "Problem: P", "Objective value: 1"},
          {3, "#Variables", "X2"},
          {3, "#Constraints", "C2"}}},
        {"a long section goes on under its heading",
         join({top, {"Variables"}, numbered("X", 45)}),
         {{3, "Problem: P", "Objective value: 1"},
          {20, "#Variables", "X19"},
          {20, "#Variables (continued)", "X38"},
          {8, "#Variables (continued)", "X45"}}},
        {"an empty report is one empty page", {}, {{0, "", ""}}},
        {"blank lines part lines on a page, but start no page and end none before a section",
         join({top,
               {"", "Variables"},
               numbered("X", 19),
               {"", "Y"},
               {"Constraints", "C1", "", "C2"}}),
         {{3, "Problem: P", "Objective value: 1"},
          {20, "#Variables", "X19"},
          {2, "#Variables (continued)", "Y"},
          {4, "#Constraints", "C2"}}},
        {"a line too long for a row goes on indented, cut at a blank",
         {words + " " + words},
         {{2, (words + " " + words).substr(0, 74), "    " + (words + " " + words).substr(75)}}},
        {"a line without blanks is cut at the width",
         {std::string(170, 'v')},
         {{3, std::string(78, 'v'), "    " + std::string(170 - 78 - 74, 'v')}}},
        {"a wrapped line is not split over two pages",
         join({{"Variables"}, numbered("X", 18), {std::string(100, 'w')}}),
         {{19, "#Variables", "X18"}, {3, "#Variables (continued)", "    " + std::string(22, 'w')}}},
    };
    for (const auto& c : cases) {
        const std::vector<ReportPage> pages = reportPages(c.lines);
        // The loop indexes the expected pages by the actual ones, so a differing count has to end
        // the test here.
        ASSERT_EQ(pages.size(), c.pages.size()) << c.what;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::vector<std::string> rows = shown(pages[p]);
            const auto& [count, first, last] = c.pages[p];
            ASSERT_EQ(rows.size(), count) << c.what << ", page " << p + 1;
            // An empty page has no first or last row, and front() or back() on it would be
            // undefined.
            if (count == 0) continue;
            EXPECT_EQ(rows.front(), first) << c.what << ", page " << p + 1;
            EXPECT_EQ(rows.back(), last) << c.what << ", page " << p + 1;
            // 79 rather than 78, because the heading mark added by shown() counts here too.
            for (const std::string& r : rows)
                EXPECT_LE(r.size(), 79u) << c.what << ": " << r;
        }
    }
}

// Text padded with blanks to `width`.
std::string pad(const std::string& text, std::size_t width) {
    // Text already at or over the width comes back unchanged; comparing first keeps the unsigned
    // subtraction from wrapping round.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// A column is as wide as its longest entry or caption, plus two blanks: LONGNAME makes the first
// one 8 + 2 = 10 wide. The number of columns picks the captions: under Variables three columns
// include the reduced cost and two do not, under Constraints five columns lack the dual price, and
// a count that fits neither form gets no captions.
TEST(ReportPages, TablesGetCaptionsAndColumnsAsWideAsTheirEntries) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> rows;  // the first page
    };
    // With this value in four columns, the first four columns take 8 + 24 + 6 + 22 = 60
    // characters. Slack would end at 84, past the 78 of a row, so it and the dual price go to a
    // second row that starts at offset 8, under Activity.
    const std::string big = "1.2345678901234567e+30";  // 22 characters
    const Case cases[] = {
        {"variables with reduced costs",
         {"Variables", "X1          0.5                       0",
          "LONGNAME    12.25                     -1"},
         {"#Variables", "#Name      Value  Reduced cost", "X1        0.5    0",
          "LONGNAME  12.25  -1"}},
        {"integer variables: the value only",
         {"Variables", "X1          3", "X2          -4"},
         {"#Variables", "#Name  Value", "X1    3", "X2    -4"}},
        {"integer constraints: no dual price",
         {"Constraints", "1      2                         <=  3                         1"},
         {"#Constraints", "#Number  Activity  Rel.  Right-hand side  Slack",
          "1       2         <=    3                1"}},
        {"a table too wide for a row goes on under the second column",
         {"Constraints", "1      " + big + "    >=  " + big + "    " + big + "    " + big},
         {"#Constraints", "#" + pad("Number", 8) + pad("Activity", 24) + "Rel.  Right-hand side",
          "#" + pad("", 8) + pad("Slack", 24) + "Dual price",
          pad("1", 8) + pad(big, 24) + pad(">=", 6) + big, pad("", 8) + pad(big, 24) + big}},
        {"a table of another shape has no captions",
         {"Variables", "A  B  C  D"},
         {"#Variables", "A  B  C  D"}},
    };
    for (const auto& c : cases) {
        const std::vector<ReportPage> pages = reportPages(c.lines);
        ASSERT_EQ(pages.size(), 1u) << c.what;
        EXPECT_EQ(shown(pages[0]), c.rows) << c.what;
    }
}

// Whatever the report holds, its pages keep within the screen and lose no character of it.
TEST(ReportPages, OddReportsStayOnTheScreenWhole) {
    // Over 60 rows long, so this word cannot be kept on a single page the way shorter wrapped
    // lines are.
    const std::string wide(5000, 'w');
    std::string manyColumns;
    for (int c = 0; c < 30; ++c)
        manyColumns += "col" + std::to_string(c) + "    ";
    struct Case {
        const char* what;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a very long word", {"Status: " + wide, "Variables", wide, "X  " + wide}},
        {"a table of thirty columns", join({{"Constraints"}, {manyColumns, manyColumns}})},
        {"a first column wider than a row",
         {"Variables", std::string(77, 'n') + "  1  2", "X  1  2"}},
        {"blanks only", {"   ", "", "Variables", "     ", "", "Constraints", "  "}},
        {"sections one after another", {"Variables", "Constraints", "Variables", "Constraints"}},
        {"a long section of two-row lines",
         join({{"Constraints"},
               std::vector<std::string>(
                   50, "1      " + std::string(22, '1') + "    <=  " + std::string(22, '2') +
                           "    " + std::string(22, '3') + "    " + std::string(22, '4'))})},
    };
    // Blanks are left out of the comparison because indents, column padding and cuts at a blank
    // change them; all other characters must come out in their original order.
    auto letters = [](const std::string& s) {
        std::string out;
        for (char ch : s)
            if (ch != ' ') out += ch;
        return out;
    };
    for (const auto& c : cases) {
        const std::vector<ReportPage> pages = reportPages(c.lines);
        // Section names are skipped on the way in and heading rows on the way out, since repeated
        // headings and captions add text that the report does not hold.
        std::string in, out;
        for (const std::string& l : c.lines)
            if (l != "Variables" && l != "Constraints") in += letters(l);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_LE(pages[p].size(), 20u) << c.what << ", page " << p + 1;
            for (const ReportRow& r : pages[p]) {
                EXPECT_LE(r.text.size(), 78u) << c.what << ", page " << p + 1;
                if (!r.heading) out += letters(r.text);
            }
        }
        EXPECT_EQ(out, in) << c.what;
    }
}

// The tests count on this layout: five pages, with X20 to X38 on page 3 and the constraints on
// page 5.
class ReportPaging : public ::testing::Test {
  protected:
    ReportPaging() {
        h.rec.problemName = "MIX";
        // The status page, three pages of variables, one of constraints.
        pages = reportPages(join({{"Problem: MIX", "Status: Optimal"},
                                  {"Variables"},
                                  numbered("X", 45),
                                  {"Constraints"},
                                  numbered("C", 3)}));
    }
    Harness h;
    std::vector<ReportPage> pages;
};

// All cases share one harness, so each call must start again at page 1 whatever page the case
// before it ended on. The page line is read from row 24 after the call has returned, which works
// because leaving keeps the last page on the screen.
TEST_F(ReportPaging, KeysMoveBetweenPages) {
    struct Case {
        std::vector<Key> keys;  // ended by Esc unless they leave by themselves
        int page;               // the page shown last
        int beeps;
        const char* what;
    };
    const Key pgDn = Key::ext(key::PgDn), pgUp = Key::ext(key::PgUp), home = Key::ext(key::Home),
              end = Key::ext(key::End);
    const Case cases[] = {
        {{}, 1, 0, "the first page first"},
        {{pgDn, pgDn}, 3, 0, "PgDn"},
        {{Key::ch(key::Enter), Key::ch(' '), Key::ch('/'), Key::ext(key::Down)},
         5,
         0,
         "Enter, blank, / and Down are PgDn too"},
        {{end}, 5, 0, "End: the last page"},
        {{end, pgUp, Key::ext(key::Up)}, 3, 0, "PgUp and Up go back"},
        {{end, home}, 1, 0, "Home: the first page"},
        {{pgUp}, 1, 0, "PgUp on the first page stays"},
        {{Key::ch('x'), Key::ext(key::Ins)}, 1, 2, "other keys beep"},
        {{end, pgDn}, 5, 0, "PgDn on the last page leaves"},
        {{pgDn, Key::ext(key::CtrlEnd)}, 2, 0, "Ctrl-End leaves"},
    };
    for (const auto& c : cases) {
        h.keys.keys.assign(c.keys.begin(), c.keys.end());
        // Ctrl-End leaves from any page, PgDn only from page 5. The page has to be checked too:
        // the case of two PgDn also ends with that key, but stops on page 3 and still needs Esc.
        // An Esc added where the keys leave by themselves would stay in the queue and fail the
        // check below.
        const bool leaves = !c.keys.empty() && (c.keys.back() == Key::ext(key::CtrlEnd) ||
                                                (c.keys.back() == pgDn && c.page == 5));
        if (!leaves) h.keys.press(key::Esc);
        h.keys.beeps = 0;
        showReportPages(h.s, pages);
        // Keys still queued would mean that paging ended before the last one.
        EXPECT_TRUE(h.keys.keys.empty()) << c.what;
        EXPECT_EQ(h.row(24), centred("Page " + std::to_string(c.page) + " of 5")) << c.what;
        EXPECT_EQ(h.keys.beeps, c.beeps) << c.what;
    }
}

// Three different colours, so that each cell checked below tells which setting it was drawn with.
TEST_F(ReportPaging, APageInThePackagesLook) {
    h.rec.normalColour = 10;
    h.rec.fieldColour = 11;
    h.rec.titleColour = 13;
    // Two PgDn lead to page 3, a full one: its heading is on row 3 and its 19 variables are on
    // rows 4 to 22.
    h.keys.pressExt(key::PgDn).pressExt(key::PgDn).press(key::Esc);
    showReportPages(h.s, pages);
    EXPECT_EQ(h.row(1), centred("Solution of the model MIX"));
    EXPECT_EQ(h.row(2), "");
    EXPECT_EQ(h.row(3), " Variables (continued)");
    EXPECT_EQ(h.row(4), " X20");
    EXPECT_EQ(h.row(22), " X38");
    EXPECT_EQ(h.row(23), "");
    EXPECT_EQ(h.row(25),
              centred("PgDn next  PgUp previous  Home first  End last  Esc back to the menu"));
    const Screen& sc = h.con.screen();
    // The 25-character title covers columns 28 to 52, so column 40 lies inside it. Report rows
    // start in column 2, which makes that cell their first character.
    EXPECT_EQ(sc.cell(1, 40).foreground(), 13) << "title";
    EXPECT_EQ(sc.cell(3, 2).foreground(), 11) << "section heading";
    EXPECT_EQ(sc.cell(4, 2).foreground(), 10) << "report line";
    EXPECT_EQ(sc.cell(25, 10).background(), 7) << "message line";
    EXPECT_FALSE(sc.cursorVisible);
}

// F8 must print and stay on the page, leaving Esc to end the paging. The blanks around C3 and X1
// make the search match whole entries, and finding no X1 shows that the other pages were not
// printed.
TEST_F(ReportPaging, F8PrintsThePageShown) {
    h.keys.pressExt(key::End).pressExt(key::F8).press(key::Esc);
    showReportPages(h.s, pages);
    const std::string printed = h.platform.printed();
    EXPECT_NE(printed.find("Solution of the model MIX"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" C3 "), std::string::npos) << printed;
    EXPECT_NE(printed.find("Page 5 of 5"), std::string::npos) << printed;
    EXPECT_EQ(printed.find(" X1 "), std::string::npos) << printed;
}

}  // namespace
}  // namespace oredit::test
