// The coefficient pages: layout arithmetic, the drawing of a page, the loop over pages for
// output, and when the closing text ends it.
#include "fixedform/pages.h"

#include <gtest/gtest.h>

#include "console/lines.h"
#include "fixedform/screens.h"
#include "host/hosttexts.h"
#include "tests/fixedform/script.h"

namespace oredit::test {
namespace {

TEST(PageLayout, LinesAndPages) {
    struct Case {
        int n, m, linesPerRow, subjectToLine, totalLines, pageCount;
    } cases[] = {
        {5, 20, 1, 2, 22, 1},  {6, 20, 2, 3, 43, 2}, {7, 20, 2, 3, 43, 2},
        {10, 20, 2, 3, 43, 2}, {1, 1, 1, 2, 3, 1},   {11, 20, 3, 4, 64, 3},
    };
    for (const auto& c : cases) {
        Harness h;
        makeModel(h.rec, c.n, c.m);
        CoefficientPages pages(h.s);
        pages.setup();
        SCOPED_TRACE("n=" + std::to_string(c.n) + " m=" + std::to_string(c.m));
        EXPECT_EQ(pages.linesPerRow, c.linesPerRow);
        EXPECT_EQ(pages.objectiveRows, 1);
        EXPECT_EQ(pages.subjectToLine, c.subjectToLine);
        EXPECT_EQ(pages.totalLines, c.totalLines);
        EXPECT_EQ(pages.pageCount, c.pageCount);
        // No page is current until the loop runs; it goes on from this 0 to page 1.
        EXPECT_EQ(pages.currentPage, 0);
    }
}

TEST(PageLayout, GoalAndQuadraticObjectiveRows) {
    Harness tab(EditorKind::Taberin);
    makeModel(tab.rec, 7, 3, 2);
    CoefficientPages goals(tab.s);
    goals.setup();
    EXPECT_EQ(goals.objectiveRows, 2);
    EXPECT_EQ(goals.subjectToLine, 5);
    EXPECT_EQ(goals.totalLines, 11);

    Harness mus(EditorKind::Muskal);
    makeModel(mus.rec, 7, 3);
    CoefficientPages quad(mus.s);
    quad.setup();
    EXPECT_EQ(quad.objectiveRows, 8);
    EXPECT_EQ(quad.subjectToLine, 17);
    EXPECT_EQ(quad.totalLines, 23);
    EXPECT_EQ(quad.pageCount, 2);
}

// Pages are drawn by the output loop on the screen target, which waits on each page.
class PageOutput : public ::testing::Test {
  protected:
    // Call this before using `pages`: setup() works out the layout from the counts makeModel() has
    // just put in the record. Each constraint starts as <= (code 1), so a test sets only the
    // relations that differ.
    void model(int n, int m) {
        makeModel(h.rec, n, m);
        for (int i = 1; i <= m; ++i)
            h.rec.store.conType(i) = 1;
        h.rec.editingState = EditingState::Output;
        h.s.setOutputTarget(OutputTarget::FixedScreen);
        pages.title = "Model DEMO";
        pages.setup();
    }
    // Must stay declared before `pages`, which is constructed from h.s.
    Harness h;
    CoefficientPages pages{h.s};
};

TEST_F(PageOutput, SecondPageStartsInsideConstraintTen) {
    model(10, 20);
    h.rec.setCoefficient(10, 6, 2.5f);
    h.rec.setCoefficient(10, 10, -3);
    h.rec.store.conType(10) = -1;
    h.rec.store.conRhs(10) = 7;
    h.rec.store.conType(11) = 5;  // any code but 1 and -1 shows "="
    h.rec.store.objCoef(1) = 4;
    // One key leaves page 1; the script then runs out while page 2 waits, so the screen still
    // shows page 2.
    Script(h).next();
    ASSERT_TRUE(runsOutOfKeys([&] { pages.pageLoop(); }));
    EXPECT_EQ(pages.currentPage, 2);
    EXPECT_EQ(h.row(1), centred("Model DEMO") + "    Page: 2");
    // Cells at 12s + 6, names at 12s + 14, relation and right-hand side after variable n.
    EXPECT_EQ(at(h, 3, 1, 4), "(10)");
    EXPECT_EQ(at(h, 3, 6, 10), "+2.50000X6");
    EXPECT_EQ(at(h, 3, 18, 10), "+0      X7");
    EXPECT_EQ(at(h, 3, 54, 11), "-3.00000X10");
    EXPECT_EQ(at(h, 3, 66, 10), kGe + " +7.00000");
    EXPECT_EQ(at(h, 4, 1, 4), "(11)");
    EXPECT_EQ(at(h, 4, 6, 8), "+0      ");
    EXPECT_EQ(at(h, 5, 1, 4), "    ");  // second line of constraint 11: no label
    EXPECT_EQ(at(h, 5, 66, 1), "=");
    EXPECT_EQ(at(h, 22, 1, 4), "(20)");
    EXPECT_EQ(h.row(23).substr(65), kLe + " +0");
    EXPECT_EQ(h.row(24), "");
}

// The objective takes rows 3 and 4, "Subject to" row 5 and constraint 1 rows 6 and 7. X6 is alone
// on its second line, so the relation moves up to column 18, where the next cell would have been,
// and the right-hand side to column 20.
TEST_F(PageOutput, FirstPageOfSixVariables) {
    model(6, 2);
    h.rec.objSense = -1;
    h.rec.store.objCoef(6) = 1.5f;
    h.rec.store.conRhs(1) = 12345.67f;
    ASSERT_TRUE(runsOutOfKeys([&] { pages.pageLoop(); }));
    EXPECT_EQ(h.row(1), centred("Model DEMO") + "    Page: 1");
    EXPECT_EQ(at(h, 3, 1, 4), "Min ");
    EXPECT_EQ(h.row(4), "     +1.50000X6");
    EXPECT_EQ(h.row(5), "Subject to");
    EXPECT_EQ(h.row(7), "     +0      X6  " + kLe + " +12345.7");
    EXPECT_EQ(at(h, 25, 1, 78).find(h.rec.hostText(text::outputContinueText)) != std::string::npos,
              true);
    // Title, labels and names follow the record's colours; the page number, the cells, the
    // relation and the right-hand side are expected in plain 7 whatever the record holds.
    const int title = h.rec.titleColour, field = h.rec.fieldColour, normal = h.rec.normalColour;
    expectColours(h, {{"title", 1, 36, title},
                      {"page number", 1, 51, 7},
                      {"label", 3, 1, field},
                      {"cell", 3, 6, 7},
                      {"name", 3, 14, normal},
                      {"Subject to", 5, 1, field},
                      {"relation", 7, 18, 7},
                      {"right-hand side", 7, 20, 7},
                      {"message line", 25, 40, 8, 7}});
}

TEST_F(PageOutput, PgUpOnFirstPageRedrawsIt) {
    model(10, 20);
    Script(h).pgUp();
    ASSERT_TRUE(runsOutOfKeys([&] { pages.pageLoop(); }));
    EXPECT_EQ(pages.currentPage, 1);
    // The first run left page 1 current, so the loop is set back to start from page 1 again.
    pages.currentPage = 0;
    Script(h).next().pgUp();
    ASSERT_TRUE(runsOutOfKeys([&] { pages.pageLoop(); }));
    EXPECT_EQ(pages.currentPage, 1);  // page 2, then back to page 1
    // The count runs over both loops: one key in the first, two in the second.
    EXPECT_EQ(h.keys.keysRead, 3);
}

// The "x" is read and dropped, the first Enter leaves the only page and the second answers the
// closing text. Enter comes back as 81, the scan code of PgDn.
TEST_F(PageOutput, OtherKeysAskAgainWithoutLeavingThePage) {
    model(3, 1);
    Script(h).type("x").next().next();
    int key = pages.pageLoop();
    EXPECT_EQ(key, 81);
    EXPECT_EQ(pages.currentPage, 1);
    EXPECT_TRUE(h.keys.keys.empty());
}

// The printer does not wait between pages, so a single key is enough for two pages. Only
// constraint 1 is >=, which makes "X10 > +0" come from it alone.
TEST_F(PageOutput, PrinterGetsEveryPageTranslated) {
    model(10, 20);
    h.rec.store.conType(1) = -1;
    h.s.setOutputTarget(OutputTarget::FixedPrinter);
    Script(h).next();  // the closing text
    EXPECT_EQ(pages.pageLoop(), 81);
    std::string printed = h.platform.printed();
    EXPECT_NE(printed.find("Model DEMO    Page: 1"), std::string::npos);
    EXPECT_NE(printed.find("Model DEMO    Page: 2"), std::string::npos);
    EXPECT_NE(printed.find("X10 > +0"), std::string::npos);
    EXPECT_NE(printed.find("X10 < +0"), std::string::npos);  // constraints 2 to 20
    EXPECT_EQ(printed.find(kGe), std::string::npos);
    // One form feed for each of the two pages.
    std::size_t feeds = 0;
    for (char c : printed)
        feeds += c == '\f';
    EXPECT_EQ(feeds, 2u);
}

// Seven layout lines make one page, written at full height with blank rows padded to 80
// characters. Unlike the printer, the file gets no form feed. "X6" is followed by two blanks
// because a name has four places before the relation.
TEST_F(PageOutput, TextFileGetsEveryPageTranslated) {
    model(6, 2);
    h.rec.store.conType(2) = -1;
    h.rec.store.conRhs(2) = 4;
    h.s.setOutputTarget(OutputTarget::FixedFile);
    h.s.outputDevice = "PAGES.TXT";
    openOutputChannel(h.s);
    Script(h).next();
    pages.pageLoop();
    h.s.closeAllFiles();
    std::string file = h.platform.readFile("PAGES.TXT");
    EXPECT_EQ(file.size(), 24u * 82u);  // 24 rows of 80 characters, CR LF
    EXPECT_NE(file.find("X6  > +4.00000"), std::string::npos);
    EXPECT_NE(file.find("X6  < +0"), std::string::npos);
    EXPECT_EQ(file.find('\f'), std::string::npos);
}

// The closing text follows the pages unless the bounds screen comes next.
TEST(PageClosing, ShownUnlessBoundsFollow) {
    struct Case {
        EditorKind kind;
        float boundsFlag;
        int modelKind;
        int endKey;
        bool closingShown;
    } cases[] = {
        {EditorKind::Orvane, 0, 0, key::PgDn, true},
        {EditorKind::Orvane, 1, 0, key::PgDn, false},
        {EditorKind::Orvane, 0, 2, key::PgDn, false},
        {EditorKind::Orvane, 1, 0, key::CtrlEnd, false},
        {EditorKind::Orvane, 0, 0, key::CtrlEnd, true},
        {EditorKind::Taberin, 0, 2, key::PgDn, true},
        {EditorKind::Taberin, 1, 0, key::PgDn, false},
        {EditorKind::Muskal, 1, 0, key::PgDn, false},
        {EditorKind::Muskal, 1, 0, key::CtrlEnd, true},
        {EditorKind::Muskal, 0, 2, key::PgDn, true},
    };
    for (const auto& c : cases) {
        Harness h(c.kind);
        makeModel(h.rec, 2, 1, 1);
        h.rec.setBoundsFlag(c.boundsFlag);
        h.rec.modelKind = c.modelKind;
        h.rec.editingState = EditingState::Output;
        h.s.setOutputTarget(OutputTarget::FixedScreen);
        CoefficientPages pages(h.s);
        pages.setup();
        // The "y" is there for the closing text. If that text appears, it takes the "y" and the
        // loop returns it; if not, the "y" stays in the queue and the loop returns the key that
        // ended the page. The two checks below tell the cases apart this way.
        Script(h).key(c.endKey).type("y");
        int key = pages.pageLoop();
        SCOPED_TRACE(std::string(h.s.variant.programName) + " flag " +
                     std::to_string(c.boundsFlag) + " kind " + std::to_string(c.modelKind) +
                     " key " + std::to_string(c.endKey));
        EXPECT_EQ(h.keys.keys.empty(), c.closingShown);
        EXPECT_EQ(key, c.closingShown ? 'y' : c.endKey);
        if (c.closingShown) {
            EXPECT_NE(h.row(25).find(h.rec.hostText(text::matrixClosingText) +
                                     h.rec.hostText(text::continueText)),
                      std::string::npos);
        }
    }
}

// With every variable deleted the rows have no lines left, and the one layout line is
// "Subject to", shown for output and for editing alike.
TEST(PageLayout, NoVariablesLeaveTheSubjectToLine) {
    struct Case {
        EditorKind kind;
        EditingState state;
    } cases[] = {
        {EditorKind::Orvane, EditingState::Output},  {EditorKind::Orvane, EditingState::Editing},
        {EditorKind::Taberin, EditingState::Output}, {EditorKind::Taberin, EditingState::Editing},
        {EditorKind::Muskal, EditingState::Output},  {EditorKind::Muskal, EditingState::Editing},
    };
    for (const auto& c : cases) {
        Harness h(c.kind);
        // Two goals and two constraints are still present; at zero lines per row they add nothing
        // to the layout, which leaves 0 + 1 + 0 = 1 line.
        makeModel(h.rec, 0, 2, 2);
        h.rec.editingState = c.state;
        h.s.setOutputTarget(OutputTarget::FixedScreen);
        CoefficientPages pages(h.s);
        pages.title = "Model DEMO";
        pages.setup();
        SCOPED_TRACE(std::string(h.s.variant.programName) + " editingState " +
                     std::to_string(static_cast<int>(c.state)));
        EXPECT_EQ(pages.subjectToLine, 1);
        EXPECT_EQ(pages.totalLines, 1);
        EXPECT_EQ(pages.pageCount, 1);
        // The output page waits on its key; the edited page has no field and waits at its end.
        ASSERT_TRUE(runsOutOfKeys([&] { pages.pageLoop(); }));
        EXPECT_EQ(h.row(1), centred("Model DEMO") + "    Page: 1");
        EXPECT_EQ(h.row(2), "");
        EXPECT_EQ(h.row(3), "Subject to");
        for (int r = 4; r <= 24; ++r)
            EXPECT_EQ(h.row(r), "") << "row " << r;
        const int waitText =
            c.state == EditingState::Output ? text::outputContinueText : text::pageEndText;
        EXPECT_NE(h.row(25).find(h.rec.hostText(waitText)), std::string::npos);
    }
}

TEST(PageLabels, GoalSensesAndQuadraticRows) {
    Harness tab(EditorKind::Taberin);
    makeModel(tab.rec, 2, 1, 2);
    tab.rec.store.goalSense(1) = 1;
    tab.rec.store.goalSense(2) = -1;
    tab.rec.store.goalCoef(2, 2) = 3;
    CoefficientPages goals(tab.s);
    goals.setup();
    // Drawn directly after setup(), without the loop, this gives the first page.
    goals.drawPage();
    EXPECT_EQ(tab.row(3), layoutRow({{1, "MAX"}, {6, "+0"}, {14, "X1"}, {18, "+0"}, {26, "X2"}}));
    EXPECT_EQ(tab.row(4),
              layoutRow({{1, "MIN"}, {6, "+0"}, {14, "X1"}, {18, "+3.00000"}, {26, "X2"}}));
    EXPECT_EQ(tab.row(5), "Subject to");
    EXPECT_EQ(at(tab, 6, 1, 3), "(1)");

    Harness mus(EditorKind::Muskal);
    makeModel(mus.rec, 2, 1);
    // Names are cut to the four places between one cell and the next. A quadratic row's label is
    // the cut name plus "*", which fills columns 1 to 5 up to the first cell.
    mus.rec.store.varName(1) = "LONGNAME";
    // The first index picks the row and the second the column, so -1 shows in row "X2*" under
    // LONG. The mirrored entry (1, 2) was not set and shows +0: each cell is drawn from its own
    // entry.
    mus.rec.store.quadCoef(2, 1) = -1;
    CoefficientPages quad(mus.s);
    quad.setup();
    quad.drawPage();
    EXPECT_EQ(at(mus, 3, 1, 4), "Max ");
    EXPECT_EQ(mus.row(4),
              layoutRow({{1, "LONG*"}, {6, "+0"}, {14, "LONG"}, {18, "+0"}, {26, "X2"}}));
    EXPECT_EQ(mus.row(5),
              layoutRow({{1, "X2*"}, {6, "-1.00000"}, {14, "LONG"}, {18, "+0"}, {26, "X2"}}));
    EXPECT_EQ(mus.row(6), "Subject to");
}

}  // namespace
}  // namespace oredit::test
