// The problem name prompt and the HeaderForm.
#include <gtest/gtest.h>

#include "files/helpfile.h"
#include "fixedform/screens.h"
#include "host/errors.h"
#include "host/hosttexts.h"
#include "tests/fixedform/script.h"

namespace oredit::test {
namespace {

// Item k (from 1) of the help text file the form reads its lines from.
std::string helpItem(int k) {
    // The index is counted from 0, so item 19 is requested as 18 with a count of 1. Each call
    // builds its own platform and does not depend on a test's Harness.
    TestPlatform platform;
    return readHelpItems(platform.findHelpFile("TORVA.TXT"), k - 1, 1).at(0);
}

TEST(ProblemName, BlanksRoundDroppedThenCutToTwenty) {
    // The order matters in the second case: dropping the two leading blanks first leaves 23
    // characters, cut to 20. Cutting first would leave only 18. In the third case the cut falls
    // just after a blank, and that blank stays because nothing is trimmed after the cut.
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
        {"  A name of 25 characters", "A name of 25 charact"},
        {"ABCDEFGHIJKLMNOPQRS TUV  ", "ABCDEFGHIJKLMNOPQRS "},
        {"  demo  ", "demo"},
    };
    for (const auto& c : cases) {
        Harness h;
        h.keys.line(c.typed);
        EXPECT_TRUE(readNewProblemName(h.s)) << c.typed;
        EXPECT_EQ(h.rec.problemName, c.stored) << c.typed;
        const std::string prompt = h.rec.hostText(text::namePromptText);
        // The row shows the text as typed, with its blanks and full length, even where the stored
        // name is shorter.
        EXPECT_EQ(h.row(1), layoutRow({{1, prompt + "? " + c.typed}})) << c.typed;
        // The prompt in normalColour; "? " and the echo in light grey.
        const int len = static_cast<int>(prompt.size());
        // Columns count from 1, so column len is the prompt's last character, len + 1 the question
        // mark and len + 3 the first echoed character.
        EXPECT_EQ(foreground(h, 1, len), h.rec.normalColour) << c.typed;
        EXPECT_EQ(foreground(h, 1, len + 1), 7) << c.typed;
        EXPECT_EQ(foreground(h, 1, len + 3), 7) << c.typed;
    }
}

TEST(ProblemName, EmptyOrOneBlankChangesNothing) {
    for (const char* typed : {"", " "}) {
        Harness h;
        // A name set beforehand shows that a refused entry leaves the old one in place instead of
        // blanking it.
        h.rec.problemName = "OLD";
        h.keys.line(typed);
        EXPECT_FALSE(readNewProblemName(h.s)) << "«" << typed << "»";
        EXPECT_EQ(h.rec.problemName, "OLD");
    }
}

// Each test gets a fresh Harness with the name DEMO, which the form's title shows. Keys must be
// scripted before the form runs.
class HeaderForm : public ::testing::Test {
  protected:
    explicit HeaderForm(EditorKind kind = EditorKind::Orvane) : h(kind) {
        h.rec.problemName = "DEMO";
    }
    bool run() { return runHeaderForm(h.s); }
    // The position means something only while the form still waits for a key, so a run that
    // returns by itself fails the expectation here.
    std::pair<int, int> cursorAfterScript() {
        EXPECT_TRUE(runsOutOfKeys([&] { run(); }));
        return {h.con.cursorRow(), h.con.cursorCol()};
    }
    float value(int k) const { return h.rec.headerValue(k); }
    Harness h;
};

TEST_F(HeaderForm, OrvaneLayout) {
    // With no keys scripted the form waits in field 1. Its frame opens at column 70, so the first
    // character goes in column 71.
    EXPECT_EQ(cursorAfterScript(), std::make_pair(16, 71));
    EXPECT_EQ(h.row(1), centred("LP Model Entry for DEMO"));
    EXPECT_EQ(h.row(3), " " + h.rec.hostText(text::headerCaptionText));
    // Only the ends of each block are checked: items 19 to 28 fall on rows 5 to 14, and items 29
    // to 34 on rows 17 to 22. Row 16 takes its label from the host texts instead.
    EXPECT_EQ(h.row(5), " " + helpItem(19));
    EXPECT_EQ(h.row(14), " " + helpItem(28));
    EXPECT_EQ(h.row(15), "");
    EXPECT_EQ(h.row(16),
              layoutRow({{4, h.rec.hostText(text::headerFirstLabelText)}, {70, "<    >"}}));
    EXPECT_EQ(h.row(17), layoutRow({{4, helpItem(29)}, {70, "<    >"}}));
    EXPECT_EQ(h.row(22), layoutRow({{4, helpItem(34)}, {70, "<    >"}}));
    const int field = h.rec.fieldColour, normal = h.rec.normalColour;
    expectColours(h, {{"title", 1, 30, h.rec.titleColour},
                      {"caption", 3, 2, field},
                      {"explanation", 5, 2, normal},
                      {"first label", 16, 4, normal},
                      {"label", 22, 4, normal},
                      {"frame", 16, 70, field},
                      {"frame end", 22, 75, field}});
}

class GoalHeaderForm : public HeaderForm {
  protected:
    GoalHeaderForm() : HeaderForm(EditorKind::Taberin) {}
};

TEST_F(GoalHeaderForm, FixedLabelsForGoalsAndBounds) {
    ASSERT_TRUE(runsOutOfKeys([&] { run(); }));
    EXPECT_EQ(h.row(1), centred("GP Model Entry for DEMO"));
    EXPECT_EQ(at(h, 16, 4, 50), "Number of prioritized objective functions (goals):");
    // Row 21 still takes its label from the help file, between the two fixed ones.
    EXPECT_EQ(at(h, 21, 4, helpItem(33).size()), helpItem(33));
    EXPECT_EQ(at(h, 22, 4, 61), "Use the fixed format to enter bounded values (1(Yes), 0(No)):");
    expectColours(h, {{"goals label", 16, 4, h.rec.normalColour},
                      {"bounds label", 22, 4, h.rec.normalColour}});
}

TEST_F(HeaderForm, FieldValues) {
    struct Case {
        const char* what;
        std::function<void(Script&)> keys;
        // Entry 0 belongs to field 1. In "skipped fields keep their values", Enter stores 1 and
        // moves to field 2, where PgDn reads a blank as 0; fields 3 to 6 keep their 9.
        std::array<float, 7> values;
        int beeps;
    } cases[] = {
        // The field the form is left from (End, PgDn, Up, Home) is read back too: blank is 0.
        {"every field",
         [](Script& k) {
             k.enter("1").enter("6").enter("10").enter("").enter("1").enter("0").enter("1");
         },
         {1, 6, 10, 0, 1, 0, 1},
         0},
        {"blanks are dropped",
         [](Script& k) { k.enter("2").enter("1 2").end(); },
         {2, 12, 0, 9, 9, 9, 1},
         0},
        {"skipped fields keep their values",
         [](Script& k) { k.enter("1").pgDn(); },
         {1, 0, 9, 9, 9, 9, 1},
         0},
        {"four characters end the field",
         [](Script& k) { k.type("1234").type("5678").end(); },
         {1234, 5678, 0, 9, 9, 9, 1},
         0},
        {"a negative value is refused",
         [](Script& k) { k.enter("-3").fill("4", 4).end(); },
         {4, 0, 9, 9, 9, 9, 1},
         1},
        {"Up and left-out go back",
         [](Script& k) { k.enter("1").enter("2").up().enter("3").left().enter("5").end(); },
         {1, 5, 0, 9, 9, 9, 1},
         0},
        {"Home goes to field 1",
         [](Script& k) { k.enter("1").enter("2").home().enter("7").end(); },
         {7, 2, 0, 9, 9, 9, 1},
         0},
        {"a text that is no number gives 0",
         [](Script& k) { k.enter("e").end(); },
         {0, 0, 9, 9, 9, 9, 1},
         0},
    };
    for (const auto& c : cases) {
        Harness hh;
        hh.rec.problemName = "DEMO";
        // The nines mark fields the script never visited, since a visited blank field would read
        // 0.
        hh.rec.headerValues = {9, 9, 9, 9, 9, 9, 1};
        Script k(hh);
        c.keys(k);
        k.next();  // the confirmation
        EXPECT_TRUE(runHeaderForm(hh.s)) << c.what;
        // A leftover key would mean that the form ended earlier than the script expected.
        EXPECT_TRUE(hh.keys.keys.empty()) << c.what;
        for (int f = 1; f <= 7; ++f)
            EXPECT_EQ(hh.rec.headerValue(f), c.values[f - 1]) << c.what << ", field " << f;
        EXPECT_EQ(hh.keys.beeps, c.beeps) << c.what;
    }
}

TEST_F(HeaderForm, NegativeValueKeepsTheCursorInTheField) {
    Script(h).enter("1").enter("-5");
    // Enter after 1 moves to field 2 on row 17; the refused -5 must not move on to row 18.
    EXPECT_EQ(cursorAfterScript(), std::make_pair(17, 71));
    EXPECT_EQ(h.keys.beeps, 1);
}

TEST_F(HeaderForm, RefusedConfirmationReturnsToFieldSeven) {
    Script(h).end();
    ASSERT_TRUE(runsOutOfKeys([&] { run(); }));
    EXPECT_EQ(h.row(25), centred(h.rec.hostText(text::headerConfirmText)));
    h.keys.keys.clear();
    Script(h).end().type("x");
    // Field 7 is on row 22, six below field 1 on row 16.
    EXPECT_EQ(cursorAfterScript(), std::make_pair(22, 71));
    EXPECT_EQ(h.row(25), "");
    // Esc refuses as well; Ctrl-End in field 7 then leaves the form.
    Script(h).end().press(key::Esc).ctrlEnd();
    EXPECT_FALSE(run());
    // Had Esc left the form by itself, Ctrl-End would still be queued.
    EXPECT_TRUE(h.keys.keys.empty());
}

TEST_F(HeaderForm, CtrlEndAbandons) {
    h.rec.headerValues = {9, 9, 9, 9, 9, 9, 9};
    Script(h).enter("1").ctrlEnd();
    EXPECT_FALSE(run());
    // Values are stored as each field is left, so abandoning the form does not bring back the
    // earlier 9.
    EXPECT_EQ(value(1), 1);
    EXPECT_EQ(value(2), 0);  // the field Ctrl-End was pressed in is read back first
    EXPECT_EQ(value(3), 9);
}

TEST(HeaderFormHelp, MissingHelpFileIsAFileError) {
    Harness h;
    // This directory holds no help file, so reading the explanation lines must raise the error.
    h.platform.helpDir = h.platform.dir;
    try {
        runHeaderForm(h.s);
        // Without this a run that raises nothing would pass, because the only other check is in
        // the handler.
        FAIL() << "no error raised";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.code(), err::fileNotFound);
    }
}

}  // namespace
}  // namespace oredit::test
