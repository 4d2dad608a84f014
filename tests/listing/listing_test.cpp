// The free-format listing: its lines to the character (through a text file, where the
// line ends and trailing blanks show), and the pauses on the screen.
#include "listing/listing.h"

#include <gtest/gtest.h>

#include "console/lines.h"
#include "tests/freeform/session_helpers.h"

namespace oredit {
namespace {

std::string listToFile(test::Harness& h) {
    h.s.outputDevice = "LIST.TXT";
    h.s.setOutputTarget(OutputTarget::FreeFile);
    openOutputChannel(h.s);
    writeFreeFormatListing(h.s);
    h.s.closeAllFiles();
    return h.platform.readFile("LIST.TXT");
}

TEST(FreeFormatListing, OrvaneSectionsToAFile) {
    test::Harness h(EditorKind::Orvane);
    test::makeModel(h.rec, 3, 2);
    h.rec.problemName = "PLAN";
    HostRecord& r = h.rec;
    r.setCoefficient(1, 1, -3);
    r.setCoefficient(1, 2, 2);
    r.store.conRhs(1) = 4;
    r.store.conType(1) = 1;
    r.store.conType(2) = 0;  // neither 1 nor -1 lists as "="
    r.store.conRhs(2) = -1.5f;
    r.store.varLower(1) = 2;
    r.store.varUpper(1) = 40;
    r.store.varUpper(2) = 1e15f;  // listed by its bare name once the section is open
    r.store.varLower(3) = -10;
    r.store.varKind(1) = 1;
    r.store.varKind(3) = 1;
    r.store.varKind(2) = 2;
    showAt(h.s, "KEEP", 10, 1);
    EXPECT_EQ(listToFile(h),
              "Free Format Model for PLAN\r\n"
              " \r\n"
              ">> Max   \r\n"
              ">>Subject to\r\n"
              ">> (1) -3X1+ 2X2 <= 4 \r\n"
              ">> (2)  =-1.5 \r\n"
              ">>Bounds\r\n"
              ">>  2 <= X1 <=  40\r\n"
              ">> X2\r\n"
              ">> -10 <= X3\r\n"
              ">>Integer\r\n"
              ">> X1, X3\r\n"
              ">>Binary\r\n"
              ">> X2\r\n");
    EXPECT_EQ(h.row(10), "KEEP") << "no clearing when the listing goes to a file";

    // A row without coefficients is its relation and right-hand side alone.
    r.setCoefficient(1, 1, 0);
    r.setCoefficient(1, 2, 0);
    EXPECT_EQ(formatConstraintLine(r, 1), " <= 4");
}

TEST(FreeFormatListing, NoBoundsSectionForBoundsAtTheirDefaults) {
    test::Harness h(EditorKind::Orvane);
    test::makeModel(h.rec, 2, 1);
    h.rec.objSense = -1;
    h.rec.store.objCoef(2) = 0.5f;
    h.rec.store.varUpper(1) = 1e15f;
    EXPECT_EQ(listToFile(h),
              "Free Format Model for \r\n \r\n>> Min   .5X2 \r\n>>Subject to\r\n>> (1)  = 0 \r\n");
}

TEST(FreeFormatListing, TaberinGoalsAndMuskalQuadraticTerms) {
    test::Harness t(EditorKind::Taberin);
    test::makeModel(t.rec, 2, 0, 2);
    t.rec.store.goalSense(1) = 1;
    t.rec.store.goalSense(2) = -1;
    t.rec.store.goalCoef(1, 1) = 1;
    t.rec.store.goalCoef(2, 2) = -2;
    EXPECT_EQ(
        listToFile(t),
        "Free Format Model for \r\n \r\n>> Max   1X1 \r\n>> Min  -2X2 \r\n \r\n>>Subject to\r\n");

    test::Harness m(EditorKind::Muskal);
    test::makeModel(m.rec, 2, 1);
    m.rec.objSense = -1;
    m.rec.store.objCoef(1) = 3;
    m.rec.store.objCoef(2) = -2;
    m.rec.store.quadCoef(1, 1) = 1;
    m.rec.store.quadCoef(1, 2) = 2;
    m.rec.store.quadCoef(2, 1) = -1;
    m.rec.setCoefficient(1, 1, 3);
    m.rec.setCoefficient(1, 2, 2);
    m.rec.store.conRhs(1) = 10;
    m.rec.store.conType(1) = 1;
    EXPECT_EQ(formatObjectiveLine(m.rec), "Min  3X1-2X2+1X1**2+2X1*X2-1X2*X1");
    EXPECT_EQ(formatConstraintLine(m.rec, 1), "3X1+2X2 <= 10");
}

// A model long enough for one pause: 25 constraints.
class ListingPauses : public ::testing::Test {
  protected:
    void make(EditorKind kind) {
        h = std::make_unique<test::Harness>(kind);
        test::makeModel(h->rec, 1, 25, 1);
        for (int j = 1; j <= 25; ++j)
            h->rec.store.conRhs(j) = static_cast<float>(j);
        h->s.outputDevice = "CON";
        openOutputChannel(h->s);
    }
    int pauseRow() const {
        for (int r = 1; r <= 24; ++r)
            if (h->row(r) == "-- Press any key to continue --") return r;
        return 0;
    }
    std::unique_ptr<test::Harness> h;
};

TEST_F(ListingPauses, ScreenPausesAfter21CountedLines) {
    make(EditorKind::Orvane);
    ASSERT_TRUE(test::runUntilScriptEnds([this] { writeFreeFormatListing(h->s); }));
    int r = pauseRow();
    ASSERT_GT(r, 2) << h->dump();
    EXPECT_EQ(h->row(r - 1), "");
    EXPECT_EQ(h->row(r - 2), ">> (17)  = 17");
    EXPECT_EQ(h->row(1), "Free Format Model for") << "nothing scrolled before the pause";

    make(EditorKind::Orvane);
    h->keys.press('z');
    EXPECT_FALSE(test::runUntilScriptEnds([this] { writeFreeFormatListing(h->s); }));
    EXPECT_EQ(h->keys.keysRead, 1) << "one pause for 29 lines";
    EXPECT_EQ(h->row(23), ">> (25)  = 25") << h->dump();
}

// An objective that wraps over many rows counts every row: the pause comes inside it, with
// the title still on row 1, and the rest of the line follows the key. To a file it stays
// one line.
TEST_F(ListingPauses, ALongLineCountsItsScreenRows) {
    auto makeLong = [this] {
        h = std::make_unique<test::Harness>(EditorKind::Orvane);
        test::makeModel(h->rec, 400, 1);
        for (int i = 1; i <= 400; ++i)
            h->rec.store.objCoef(i) = 1;
        h->rec.problemName = "WIDE";
        h->s.outputDevice = "CON";
        openOutputChannel(h->s);
    };
    makeLong();
    const std::string line = ">> " + formatObjectiveLine(h->rec) + " ";
    ASSERT_GT(line.size(), 25u * 80u) << "longer than a screen";
    ASSERT_TRUE(test::runUntilScriptEnds([this] { writeFreeFormatListing(h->s); }));
    EXPECT_EQ(pauseRow(), 23) << h->dump();
    EXPECT_EQ(h->row(1), "Free Format Model for WIDE") << h->dump();
    // Rows 3 to 21 are the first 19 rows of the objective, 80 columns each.
    EXPECT_EQ(h->rawRow(3), line.substr(0, 80));
    EXPECT_EQ(h->rawRow(21), line.substr(18 * 80, 80)) << h->dump();

    makeLong();
    for (int k = 0; k < 3; ++k)
        h->keys.press('z');
    EXPECT_FALSE(test::runUntilScriptEnds([this] { writeFreeFormatListing(h->s); }));
    // The title, the blank line, the objective's rows, "Subject to" and the constraint.
    const std::size_t rows = 2 + (line.size() + 79) / 80 + 2;
    EXPECT_EQ(h->keys.keysRead, static_cast<int>(rows / 21)) << "a pause for each 21 rows";

    makeLong();
    std::string text = listToFile(*h);
    EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos);
}

// A line of exactly 80 characters fills its row and takes no second one: the next line
// follows on the row below, and the pause stays where it is for short lines.
TEST_F(ListingPauses, ALineOfExactlyEightyCharactersTakesOneRow) {
    h = std::make_unique<test::Harness>(EditorKind::Orvane);
    test::makeModel(h->rec, 13, 25);
    for (int j = 1; j <= 25; ++j)
        h->rec.store.conRhs(j) = static_cast<float>(j);
    for (int i = 1; i <= 13; ++i)
        h->rec.setCoefficient(1, i, 1);
    h->s.outputDevice = "CON";
    openOutputChannel(h->s);
    const std::string line = ">> (1) " + formatConstraintLine(h->rec, 1) + " ";
    ASSERT_EQ(line.size(), 80u) << line;
    ASSERT_TRUE(test::runUntilScriptEnds([this] { writeFreeFormatListing(h->s); }));
    EXPECT_EQ(h->rawRow(5), line) << h->dump();
    EXPECT_EQ(h->row(6), ">> (2)  = 2") << h->dump();
    int r = pauseRow();
    ASSERT_GT(r, 2) << h->dump();
    EXPECT_EQ(h->row(r - 1), "");
    EXPECT_EQ(h->row(r - 2), ">> (17)  = 17") << h->dump();
}

TEST_F(ListingPauses, TaberinCountsAgainFromTheGoals) {
    make(EditorKind::Taberin);
    ASSERT_TRUE(test::runUntilScriptEnds([this] { writeFreeFormatListing(h->s); }));
    int r = pauseRow();
    ASSERT_GT(r, 2) << h->dump();
    EXPECT_EQ(h->row(r - 2), ">> (18)  = 18");
}

TEST_F(ListingPauses, NoPauseToAFile) {
    make(EditorKind::Orvane);
    std::string text = listToFile(*h);
    EXPECT_EQ(text.find("Press any key"), std::string::npos);
    EXPECT_NE(text.find(">> (25)  = 25 \r\n"), std::string::npos);
    EXPECT_EQ(h->keys.keysRead, 0);
}

// Printed and saved listings of every editor: no pause and no key however long, and the
// screen kept as it was.
TEST_F(ListingPauses, PrintedAndSavedListingsNeitherPauseNorClear) {
    struct Case {
        EditorKind kind;
        const char* device;
        OutputTarget target;
    } cases[] = {
        {EditorKind::Orvane, "PRN", OutputTarget::FreePrinter},
        {EditorKind::Taberin, "PRN", OutputTarget::FreePrinter},
        {EditorKind::Muskal, "PRN", OutputTarget::FreePrinter},
        {EditorKind::Taberin, "LIST.TXT", OutputTarget::FreeFile},
        {EditorKind::Muskal, "LIST.TXT", OutputTarget::FreeFile},
    };
    for (const auto& c : cases) {
        make(c.kind);
        SCOPED_TRACE(std::string(h->rec.variant().programName) + " to " + c.device);
        h->s.closeAllFiles();
        showAt(h->s, "KEEP", 10, 1);
        h->s.outputDevice = c.device;
        h->s.setOutputTarget(c.target);
        openOutputChannel(h->s);
        writeFreeFormatListing(h->s);
        h->s.closeAllFiles();
        std::string text = c.target == OutputTarget::FreeFile ? h->platform.readFile(c.device)
                                                              : h->platform.printed();
        EXPECT_EQ(text.find("Press any key"), std::string::npos);
        EXPECT_NE(text.find(">> (25)  = 25 \r\n"), std::string::npos) << text;
        EXPECT_EQ(h->keys.keysRead, 0);
        EXPECT_EQ(h->row(10), "KEEP") << h->dump();
    }
}

}  // namespace
}  // namespace oredit
