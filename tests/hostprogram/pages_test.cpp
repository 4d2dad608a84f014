// The solution report in screen pages: how its header, notes and tables fall on pages, and
// paging through them.
#include <gtest/gtest.h>

#include <utility>

#include "console/keys.h"
#include "hostprogram/solution.h"
#include "tests/hostprogram/fakesolver.h"
#include "tests/support/words.h"

namespace oredit::test {
namespace {

using solve::Report;
using solve::ReportSection;
using solve::ReportTable;
using solve::SectionKind;

// A table under `captions` (the first a text column, the others numbers).
ReportTable table(const std::vector<std::string>& captions,
                  const std::vector<std::vector<std::string>>& rows,
                  const std::string& title = "") {
    ReportTable t;
    t.title = title;
    // The flag beside a caption marks a number column. Numbers stand at the right of their column
    // and text at the left, so the first column gets false.
    for (std::size_t c = 0; c < captions.size(); ++c)
        t.columns.push_back({captions[c], c > 0});
    // The second member marks a row as zero, which the non-zero filter leaves out. It goes by the
    // text of the second cell, so "0" is marked but "0.0" would not be; a row of one cell is never
    // marked.
    for (const auto& cells : rows)
        t.rows.push_back({cells, cells.size() > 1 && cells[1] == "0"});
    return t;
}

// n rows "X1 1", "X2 2", ...
std::vector<std::vector<std::string>> numbered(const std::string& stem, int n) {
    std::vector<std::vector<std::string>> rows;
    // Counting starts at 1, so no value is "0" and no row made here is marked as zero.
    for (int i = 1; i <= n; ++i)
        rows.push_back({stem + std::to_string(i), std::to_string(i)});
    return rows;
}

ReportSection section(SectionKind kind, const std::string& title, std::vector<ReportTable> t) {
    // The empty third member is the section's notes, which these tests leave out.
    return {kind, title, {}, std::move(t)};
}

Report reportOf(std::vector<std::string> header, std::vector<ReportSection> sections) {
    // Only the header and the sections are set. The remaining members, such as the notes and the
    // run time, keep their defaults unless a test fills them in.
    Report r;
    r.header = std::move(header);
    r.sections = std::move(sections);
    return r;
}

// A page as "text" rows, headings marked with "#".
std::vector<std::string> shown(const ReportPage& page) {
    std::vector<std::string> rows;
    // The mark goes in front of the text, so a row's expected width must be counted without it.
    for (const ReportRow& r : page)
        rows.push_back((r.heading ? "#" : "") + r.text);
    return rows;
}

// With the blank row after them these lines take 4 of a page's 20 rows, which the row counts below
// build on.
const std::vector<std::string> kTop = {"Problem: P", "Status: Optimal", "Objective value: 1 (MIN)"};

// A 3 x 3 model: everything on the first page, the tables under their captions.
TEST(ReportPages, ASmallModelFitsOnePage) {
    // The page takes 16 rows: 4 header lines, a blank, 2 + 3 for the variables, a blank, and 2 + 3
    // for the constraints. A column is as wide as its widest caption or cell, with two blanks
    // between columns.
    const std::vector<ReportPage> pages =
        reportPages(solve::buildReport(sampleSolution("P", 3, 3)));
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> expected = {
        "Problem: P",
        "Status: Optimal",
        "Objective value: 12.5 (MIN)",
        "Iterations: 7",
        "",
        "#Variables",
        "#Name  Value  Reduced cost",
        "X1      0.5             0",
        "X2        1             0",
        "X3      1.5            -1",
        "",
        "#Constraints",
        "#Name  Activity  Rel.  Right-hand side  Slack  Dual price",
        "R1           2  <=                  3      1        0.25",
        "R2           4  >=                  5      1        0.25",
        "R3           6  <=                  7      1        0.25",
    };
    EXPECT_EQ(shown(pages[0]), expected);
}

TEST(ReportPages, LinesFallOnPages) {
    const std::string words10 = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";
    // 63 + 1 + 63 = 127 characters. The second "gamma" would end at column 80, past the width of
    // 78, so the line is cut at the blank before it: 74 characters stay and the text goes on from
    // position 75.
    const std::string long2 = words10 + " " + words10;
    const auto vars = [](int n) {
        return section(SectionKind::Variables, "Variables",
                       {table({"Name", "Value"}, numbered("X", n))});
    };
    const auto cons = [](int n) {
        return section(SectionKind::Constraints, "Constraints",
                       {table({"Name", "Activity"}, numbered("C", n))});
    };
    struct Case {
        const char* what;
        Report report;
        // per page: its row count, first row and last row
        std::vector<std::tuple<std::size_t, std::string, std::string>> pages;
    };
    // With kTop, a page has 4 rows of header and blank, 2 of heading and captions, and room for 14
    // values: X1 to X14. A continued page repeats heading and captions and holds 18 more, to X32,
    // then X45 ends the third page at 2 + 13 = 15 rows. In the third case 19 rows are used, and a
    // blank, heading, captions and first row would make 23, so the section moves to a new page,
    // where it needs no blank before it.
    const Case cases[] = {
        {"sections follow each other on a page",
         reportOf(kTop, {vars(2), cons(2)}),
         {{13, "Problem: P", "C2           2"}}},
        {"a long table goes on under its section and captions",
         reportOf(kTop, {vars(45)}),
         {{20, "Problem: P", "X14      14"},
          {20, "#Variables (continued)", "X32      32"},
          {15, "#Variables (continued)", "X45      45"}}},
        {"a section starts a page when its captions and first row would not fit",
         reportOf(kTop, {vars(13), cons(1)}),
         {{19, "Problem: P", "X13      13"}, {3, "#Constraints", "C1           1"}}},
        {"an empty report is one empty page", Report{}, {{0, "", ""}}},
        {"a line too long for a row goes on indented, cut at a blank",
         reportOf({long2}, {}),
         {{2, long2.substr(0, 74), "    " + long2.substr(75)}}},
        {"a line without blanks is cut at the width",
         reportOf({std::string(170, 'v')}, {}),
         {{3, std::string(78, 'v'), "    " + std::string(170 - 78 - 74, 'v')}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ReportPage> pages = reportPages(c.report);
        // Fatal, because the loop below indexes the expected pages by the same number.
        ASSERT_EQ(pages.size(), c.pages.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const std::vector<std::string> rows = shown(pages[p]);
            const auto& [count, first, last] = c.pages[p];
            ASSERT_EQ(rows.size(), count) << ::testing::PrintToString(rows);
            // An empty page has no first or last row, and front() and back() may not be called on
            // an empty vector.
            if (count == 0) continue;
            EXPECT_EQ(rows.front(), first);
            EXPECT_EQ(rows.back(), last);
            // A continued table has to repeat its captions directly under the repeated heading.
            if (p > 0 && first == "#Variables (continued)") {
                EXPECT_EQ(rows[1], "#Name  Value");
            }
        }
    }
}

// Text padded with blanks to `width`.
std::string pad(const std::string& text, std::size_t width) {
    // The comparison comes first because the sizes are unsigned: a text longer than the width
    // would otherwise ask for a huge number of blanks. Such a text is returned uncut.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}
// The counterpart for number columns, with the blanks in front.
std::string padLeft(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

TEST(ReportPages, TablesTooWideForARowGoOnInASecondRow) {
    const std::string big = "-1.234567E+15";  // 13 characters
    const std::string name(20, 'N');
    // 20 + 4 x (2 + 15) = 88 columns: the last column goes under the second.
    Report r =
        reportOf({}, {section(SectionKind::Constraints, "Constraints",
                              {table({"Name", "Activity", "Right-hand side", "Slack", "Dual price"},
                                     {{name, big, big, big, big}})})});
    // By the cells, the first four columns take 20 + (2 + 13) + (2 + 15) + (2 + 13) = 67 columns.
    // The fifth would bring the row to 82, past 78, so it goes on below.
    const std::vector<ReportPage> pages = reportPages(r);
    ASSERT_EQ(pages.size(), 1u);
    // 20 for the name and 2 for the gap: the column that goes on below starts where the second
    // column starts.
    const std::string indent(22, ' ');
    const std::vector<std::string> expected = {
        "#Constraints",
        "#" + pad("Name", 22) + padLeft("Activity", 13) + "  Right-hand side          Slack",
        "#" + indent + "   Dual price",
        name + "  " + big + "    " + big + "  " + big,
        indent + big,
    };
    EXPECT_EQ(shown(pages[0]), expected);

    // A column wider than any row: the table's lines as text, wrapped.
    Report wide =
        reportOf({}, {section(SectionKind::Variables, "Variables",
                              {table({"Name", "Value"}, {{std::string(90, 'w'), "1"}})})});
    const std::vector<std::string> rows = shown(reportPages(wide)[0]);
    // The heading, then captions and values on two rows each. As text a line is 90 + 2 + 5 = 97
    // characters: the first row takes 78, and the next holds 4 blanks, the last 12 letters, and
    // the 1 at the right of its five-wide column.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3], std::string(78, 'w'));
    EXPECT_EQ(rows[4], "    " + std::string(12, 'w') + "      1");
}

// A first column so wide that the others would stand one a row under its end: the rows
// after the first are indented as a long line goes on, each cell still under its caption,
// and the caption rows and the first line stay on the page with the heading.
TEST(ReportPages, AVeryWideFirstColumnLetsTheOthersGoOnIndented) {
    // The name and its gap take 63 columns, so Activity still fits, ending at 71, but Right-hand
    // side would end at 88. Indented by 4, the other three columns share one row of 4 + 15 + 2 + 7
    // + 2 + 10 = 40.
    const std::string name(61, 'C');
    const std::string name2 = "DEMAND";
    Report r =
        reportOf(std::vector<std::string>(15, "Line"),
                 {section(SectionKind::Constraints, "Constraints",
                          {table({"Name", "Activity", "Right-hand side", "Slack", "Dual price"},
                                 {{name, "1234568", "1234568", "0", "-3.5"},
                                  {name2, "1234568", "0.001", "1234567", "0"}})})});
    const std::vector<ReportPage> pages = reportPages(r);
    // The 15 header lines and a blank take 16 rows. Heading, two caption rows and the two rows of
    // the first line need 5 more, 21 in all, so the whole section moves to the second page instead
    // of being split from its first values.
    ASSERT_EQ(pages.size(), 2u) << "the heading, captions and first line go on together";
    const std::string indent(4, ' ');
    const std::vector<std::string> expected = {
        "#Constraints",
        "#" + pad("Name", 63) + "Activity",
        "#" + indent + "Right-hand side    Slack  Dual price",
        name + "  " + padLeft("1234568", 8),
        indent + padLeft("1234568", 15) + "  " + padLeft("0", 7) + "  " + padLeft("-3.5", 10),
        pad(name2, 63) + padLeft("1234568", 8),
        indent + padLeft("0.001", 15) + "  " + "1234567" + "  " + padLeft("0", 10),
    };
    EXPECT_EQ(shown(pages[1]), expected);

    // Under the first column's end a column of 61 would not fit: indented, the table is
    // still laid out in its columns, not wrapped as text.
    Report limiting = reportOf(
        {},
        {section(SectionKind::Ranges, "Ranges",
                 {table({"Name", "Cost", "Limiting"}, {{std::string(57, 'P'), "-3.5", name}})})});
    // Name and Cost end at 57 + 2 + 4 = 63. The last column is 61 wide: from column 59 it would
    // end at 120, but after an indent of 4 it ends at 65 and fits.
    const std::vector<std::string> rows = shown(reportPages(limiting)[0]);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3], std::string(57, 'P') + "  -3.5");
    EXPECT_EQ(rows[4], indent + name);
}

// "Only non-zero values" leaves out the variables that show as 0, and says so.
TEST(ReportPages, OnlyNonZeroValues) {
    const solve::Solution s = sampleSolution("P", 8, 1);  // X4 and X8 are 0
    const Report r = solve::buildReport(s);
    // Starts at a value no page has, so the 0 expected below must have been written by the call.
    // Pages are counted from 0 here, though the screen counts them from 1.
    int variablesPage = -1;
    const std::vector<std::string> rows = shown(reportPages(r, true, &variablesPage)[0]);
    EXPECT_EQ(variablesPage, 0);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "#Variables (non-zero values only)"), rows.end());
    for (const std::string name : {"X1", "X3", "X5", "X7"})
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
            // rfind from position 0 tests whether the row starts with the name. The blank after
            // the name keeps X1 from matching a longer name such as X10.
            return row.rfind(name + " ", 0) == 0;
        })) << name;
    for (const std::string& row : rows)
        EXPECT_TRUE(row.rfind("X4 ", 0) != 0 && row.rfind("X8 ", 0) != 0) << row;
    // The constraints are all shown, whatever their values.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "#Constraints"), rows.end());

    // Values of 1e-12 are not exactly zero but show as 0, and the filter goes by what is shown.
    // With all rows gone, a sentence takes the place of the table.
    solve::Solution zeros = s;
    for (solve::VariableValue& v : zeros.variables)
        v.value = 1e-12;
    const std::vector<std::string> none = shown(reportPages(solve::buildReport(zeros), true)[0]);
    EXPECT_NE(std::find(none.begin(), none.end(), "No variable has a non-zero value."), none.end());

    // Where the variables start: after a header long enough to fill a page.
    Report late = r;
    // 19 lines and the blank fill the 20 rows, so the variables start on the second page, index 1.
    // The variable still holds 0 from the call above, so the new value must come from this call.
    late.header.assign(19, "Line");
    reportPages(late, true, &variablesPage);
    EXPECT_EQ(variablesPage, 1);
}

// Whatever the report holds, its pages keep within the screen and lose no character of it.
TEST(ReportPages, OddReportsStayOnTheScreenWhole) {
    const std::string wide(5000, 'w');
    std::vector<std::string> thirty;
    for (int c = 0; c < 30; ++c)
        thirty.push_back("col" + std::to_string(c));
    struct Case {
        const char* what;
        Report report;
    };
    // The last case has a name column of 4 and three of 2 + 22, which make 76. The fourth number
    // would end at 100, so each of the 50 lines takes two rows and the table runs over many pages.
    const Case cases[] = {
        {"a very long word",
         reportOf({"Status: " + wide},
                  {section(SectionKind::Variables, "Variables",
                           {table({"Name", "Value"}, {{wide, "1"}, {"X", wide}})})})},
        {"a table of thirty columns", reportOf({}, {section(SectionKind::Constraints, "Constraints",
                                                            {table(thirty, {thirty, thirty})})})},
        {"a first column wider than a row",
         reportOf({}, {section(SectionKind::Variables, "Variables",
                               {table({"Name", "A", "B"},
                                      {{std::string(77, 'n'), "1", "2"}, {"X", "1", "2"}})})})},
        {"sections without tables, one after another",
         reportOf({}, {section(SectionKind::Variables, "Variables", {}),
                       section(SectionKind::Constraints, "Constraints", {}),
                       section(SectionKind::Ranges, "Ranges", {})})},
        {"a long table of two-row lines",
         reportOf({}, {section(SectionKind::Constraints, "Constraints",
                               {table({"Name", "A", "B", "C", "D"},
                                      std::vector<std::vector<std::string>>(
                                          50, {"R1", std::string(22, '1'), std::string(22, '2'),
                                               std::string(22, '3'), std::string(22, '4')}))})})},
    };
    // Blanks are left out of the comparison because padding, gaps and indents add them and cutting
    // a line at a blank removes one.
    auto letters = [](const std::string& s) {
        std::string out;
        for (char ch : s)
            if (ch != ' ') out += ch;
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string in, out;
        // Only header lines and table cells are collected. Titles and captions stay out because
        // they are repeated on continued pages, and heading rows are skipped on the other side for
        // the same reason.
        for (const std::string& l : c.report.header)
            in += letters(l);
        for (const ReportSection& sec : c.report.sections)
            for (const ReportTable& t : sec.tables)
                for (const auto& row : t.rows)
                    for (const std::string& cell : row.cells)
                        in += letters(cell);
        const std::vector<ReportPage> pages = reportPages(c.report);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // The limits are those of the screen: 20 report rows on a page and 78 characters in a
            // row.
            EXPECT_LE(pages[p].size(), 20u) << "page " << p + 1;
            for (const ReportRow& r : pages[p]) {
                EXPECT_LE(r.text.size(), 78u) << "page " << p + 1;
                if (!r.heading) out += letters(r.text);
            }
        }
        // The strings are compared whole, so a lost, doubled or reordered character fails. For the
        // sections without tables both must be empty: such pages may hold nothing but headings.
        EXPECT_EQ(out, in);
    }
}

// The text and the pages of one report: the same lines before the tables, and each table
// row with the same cells in the same order.
TEST(ReportPages, TextAndPagesShowTheSameValues) {
    solve::Solution s = sampleSolution("MIX", 30, 12);
    addRanges(s);
    s.degenerate = true;
    // These values carry the noise of binary fractions. The last loop of the test expects them as
    // 0.2, 0.9 and -0.69 in both renderings.
    s.variables[4].value = 0.20000004768371582;
    s.variables[5].value = 0.9;
    s.objective = -0.6900000000000001;
    solve::ReportOptions o;
    o.ranges = true;
    const Report r = solve::buildReport(s, o);
    const std::vector<std::string> text = solve::reportText(r);
    // The pages are joined into one list of rows, so that page breaks play no part in the
    // comparison.
    std::vector<std::string> rows;
    for (const ReportPage& p : reportPages(r))
        for (const ReportRow& row : p)
            rows.push_back(row.text);
    // as_const gives both pointers the same type, which the braced list needs: text is const and
    // rows is not.
    for (const std::vector<std::string>* rendering : {&text, &std::as_const(rows)}) {
        SCOPED_TRACE(rendering == &text ? "text" : "pages");
        // The position only moves forward through both header and sections, so a line that is
        // present but out of order is not found.
        std::size_t at = 0;
        // Rows that do not match are skipped, which lets captions, blank rows and repeated
        // headings stand between the expected lines. Once a line is missing the position is at the
        // end and the later ones fail too, so the first failure is the one to read.
        auto next = [&](const std::vector<std::string>& expected) {
            while (at < rendering->size() && words((*rendering)[at]) != expected)
                ++at;
            EXPECT_LT(at, rendering->size()) << ::testing::PrintToString(expected);
        };
        for (const std::string& line : r.header)
            next(words(line));
        for (const std::string& line : r.notes)
            next(words(line));
        for (const ReportSection& sec : r.sections) {
            // The title is compared as a single word, so this works only for section titles
            // without blanks.
            next({sec.title});
            for (const std::string& line : sec.notes)
                next(words(line));
            for (const ReportTable& t : sec.tables)
                for (const auto& row : t.rows) {
                    std::vector<std::string> cells;
                    // An empty cell leaves only blanks in the row and so no word to compare, as
                    // for a limit that a range does not have.
                    for (const std::string& cell : row.cells)
                        if (!cell.empty()) cells.push_back(cell);
                    next(cells);
                }
        }
    }
    // Looks for a whole word, so that "0.2" is not found inside a longer number such as
    // 0.20000004768371582.
    const auto has = [&](const std::vector<std::string>& lines, const std::string& w) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            const auto ws = words(l);
            return std::find(ws.begin(), ws.end(), w) != ws.end();
        });
    };
    for (const char* value : {"0.2", "0.9", "-0.69"}) {
        EXPECT_TRUE(has(text, value)) << value;
        EXPECT_TRUE(has(rows, value)) << value;
    }
}

// The tests share this report and its layout. The header and blank take 3 rows, so page 1 ends
// with X15, page 2 holds X16 to X33, page 3 holds X34 to X45 and C1 to C3, and page 4 holds C4 to
// C20. Each test gets a fixture of its own and may change the report, but pageCount is worked out
// once, here, for the unfiltered report.
class ReportPaging : public ::testing::Test {
  protected:
    ReportPaging() {
        h.rec.problemName = "MIX";
        // Three pages of variables, then the constraints.
        report = reportOf({"Problem: MIX", "Status: Optimal"},
                          {section(SectionKind::Variables, "Variables",
                                   {table({"Name", "Value"}, numbered("X", 45))}),
                           section(SectionKind::Constraints, "Constraints",
                                   {table({"Name", "Activity"}, numbered("C", 20))})});
        // Shown with two decimals, as 2.35, in the page line.
        report.seconds = 2.345;
        pageCount = static_cast<int>(reportPages(report).size());
    }
    void show() { showReportPages(h.s, report, "Solution of the model MIX"); }
    std::string pageLine(int page) const {
        return centred("Page " + std::to_string(page) + " of " + std::to_string(pageCount) +
                       "    Run time: 2.35 s");
    }
    Harness h;
    Report report;
    int pageCount = 0;
};

TEST_F(ReportPaging, KeysMoveBetweenPages) {
    // The cases below name page 4 as the last page, so a change of the fixture's report has to
    // stop here first.
    ASSERT_EQ(pageCount, 4);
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
        {{Key::ch(key::Enter), Key::ch(' '), Key::ch('/')},
         4,
         0,
         "Enter, blank and / are PgDn too"},
        {{Key::ext(key::Down)}, 2, 0, "Down is PgDn too"},
        {{end}, 4, 0, "End: the last page"},
        {{end, pgUp, Key::ext(key::Up)}, 2, 0, "PgUp and Up go back"},
        {{end, home}, 1, 0, "Home: the first page"},
        {{pgUp}, 1, 0, "PgUp on the first page stays"},
        {{Key::ch('x'), Key::ext(key::Ins)}, 1, 2, "other keys beep"},
        {{end, pgDn}, 4, 0, "PgDn on the last page leaves"},
        {{pgDn, Key::ext(key::CtrlEnd)}, 2, 0, "Ctrl-End leaves"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.keys.keys.assign(c.keys.begin(), c.keys.end());
        // A script needs a closing Esc unless its last key leaves by itself: Ctrl-End, or PgDn on
        // the last page. The page is part of the test because PgDn also ends the script that stops
        // on page 3, where it only moves.
        const bool leaves = !c.keys.empty() && (c.keys.back() == Key::ext(key::CtrlEnd) ||
                                                (c.keys.back() == pgDn && c.page == 4));
        if (!leaves) h.keys.press(key::Esc);
        // The harness serves all the cases, so the count from the one before must be cleared.
        h.keys.beeps = 0;
        show();
        EXPECT_TRUE(h.keys.keys.empty());
        // Leaving does not clear the screen, so the page line still names the page shown last.
        EXPECT_EQ(h.row(24), pageLine(c.page));
        EXPECT_EQ(h.keys.beeps, c.beeps);
    }
}

// N shows only the variables whose value is not 0, from their first page; N again all.
TEST_F(ReportPaging, NTogglesTheNonZeroValues) {
    // The marks are set by hand, leaving X7 and X40 as the only non-zero variables, whatever their
    // cells say.
    for (auto& row : report.sections[0].tables[0].rows)
        row.zero = row.cells[0] != "X7" && row.cells[0] != "X40";
    // The script ends while the filtered page is shown.
    h.keys.pressExt(key::End).press('n');
    // Running out of keys leaves the filtered page on the screen. End had gone to page 4, so
    // seeing page 1 shows that N went back to where the variables start.
    EXPECT_THROW(show(), ScriptExhausted);
    const std::string filtered = h.dump();
    // Report rows start at screen row 3 and are set in by one blank: two header lines and a blank
    // put the heading on row 6. With two variables left, the report has 10 + 20 = 30 rows, hence
    // two pages instead of four.
    EXPECT_EQ(h.row(6), " Variables (non-zero values only)") << filtered;
    EXPECT_EQ(h.row(8), " X7        7") << filtered;
    EXPECT_EQ(h.row(9), " X40      40") << filtered;
    EXPECT_EQ(h.row(11), " Constraints") << filtered;
    EXPECT_EQ(h.row(24), centred("Page 1 of 2    Run time: 2.35 s"));
    EXPECT_EQ(h.row(25),
              centred("PgDn next  PgUp previous  Home first  End last  N all values  Esc back"));
    EXPECT_EQ(h.keys.beeps, 0);

    h.keys.keys.clear();
    // The filter is not kept from the run before: each showing starts with all values, so two
    // presses, in either case of the letter, end with all values again.
    h.keys.press('n').press('N').press(key::Esc);
    show();
    EXPECT_TRUE(h.keys.keys.empty());
    EXPECT_EQ(h.row(6), " Variables");
    EXPECT_EQ(h.row(24), pageLine(1));
    EXPECT_EQ(h.row(25), centred("PgDn next  PgUp previous  Home first  End last  N non-zero only  "
                                 "Esc back"));
}

TEST_F(ReportPaging, APageInThePackagesLook) {
    // Three different colours, so that a part drawn in the colour of another shows up below.
    h.rec.normalColour = 10;
    h.rec.fieldColour = 11;
    h.rec.titleColour = 13;
    h.keys.pressExt(key::PgDn).press(key::Esc);
    show();
    EXPECT_EQ(h.row(1), centred("Solution of the model MIX"));
    EXPECT_EQ(h.row(2), "");
    EXPECT_EQ(h.row(3), " Variables (continued)");
    EXPECT_EQ(h.row(4), " Name  Value");
    EXPECT_EQ(h.row(5), " X16      16");
    // The 20 report rows fill screen rows 3 to 22: heading, captions and the 18 values X16 to X33.
    // Rows 2 and 23 stay blank, between the title and the page line.
    EXPECT_EQ(h.row(22), " X33      33");
    EXPECT_EQ(h.row(23), "");
    EXPECT_EQ(h.row(25), centred("PgDn next  PgUp previous  Home first  End last  N non-zero only  "
                                 "Esc back"));
    const Screen& sc = h.con.screen();
    // Column 40 lies within the centred title, and column 2 is where a report row's text begins
    // after its blank.
    EXPECT_EQ(sc.cell(1, 40).foreground(), 13) << "title";
    EXPECT_EQ(sc.cell(3, 2).foreground(), 11) << "section heading";
    EXPECT_EQ(sc.cell(4, 2).foreground(), 11) << "captions";
    EXPECT_EQ(sc.cell(5, 2).foreground(), 10) << "report line";
    // The background of the message line is 7 although none of the colours set above is 7.
    EXPECT_EQ(sc.cell(25, 10).background(), 7) << "message line";
    EXPECT_FALSE(sc.cursorVisible);
}

TEST_F(ReportPaging, F8PrintsThePageShown) {
    // Printing does not leave the pages, so the script still needs its Esc.
    h.keys.pressExt(key::End).pressExt(key::F8).press(key::Esc);
    show();
    const std::string printed = h.platform.printed();
    EXPECT_NE(printed.find("Solution of the model MIX"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" C20 "), std::string::npos) << printed;
    EXPECT_NE(printed.find("Page 4 of 4"), std::string::npos) << printed;
    // X1 stands on page 1 only, so finding it would mean that more than the shown page was
    // printed. The blanks around the name keep longer names from matching.
    EXPECT_EQ(printed.find(" X1 "), std::string::npos) << printed;
}

}  // namespace
}  // namespace oredit::test
