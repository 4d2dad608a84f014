/*
 * Plays the key sequences that end-to-end tests share: starting an editor at a numbered entry,
 * answering its prompts, and checking the screen and the record afterwards. Each start is a
 * separate program run, and the record file carries the model from one run to the next, so a run
 * has to end, normally through endWith(), before the next start or a dump. A failed ASSERT returns
 * only from the helper it stands in, so callers test for fatal failures before sending more keys.
 * Plan One exists here as typed entry, screen listing and model file; the three must be changed
 * together.
 */
#include "tests/e2e/scenarios.h"

#include <gtest/gtest.h>

#include <cctype>

#include "tests/e2e/screencheck.h"

namespace oredit::e2e {

// Waits for `text` so that no key is sent before the program is ready for it. Row 0 accepts the
// text on whichever row it appears, and an empty `kind` leaves the --kind option out.
void startEditor(Terminal& t, const std::string& editor, int entry, const std::string& text,
                 int row, const std::string& kind) {
    std::vector<std::string> args = {"--record", "r.rec"};
    if (!kind.empty()) args.insert(args.end(), {"--kind", kind});
    args.insert(args.end(), {"--entry", std::to_string(entry), "--no-host"});
    ASSERT_TRUE(t.start(editor, args));
    if (row == 0) {
        ASSERT_TRUE(shows(t, text));
    } else {
        ASSERT_TRUE(shows(t, row, text));
    }
}

void chooseMenuItem(Terminal& t, const std::string& editor, int entry, const std::string& item,
                    const std::string& kind) {
    startEditor(t, editor, entry, "Return to the main menu", 0, kind);
    // The ASSERTs in startEditor() end that function alone; without this test the item would be
    // typed into a screen that never came up.
    if (::testing::Test::HasFatalFailure()) return;
    if (!item.empty()) t.type(item);
}

void answerProblemNameQuestion(Terminal& t, const std::string& name) {
    ASSERT_TRUE(shows(t, 1, "Current problem (model) name: "));
    ASSERT_TRUE(shows(t, "What is the new problem (model) name ? "));
    t.line(name);
}

void startNewModel(Terminal& t, const std::string& editor, const std::string& name, int entry,
                   const std::string& kind) {
    startEditor(t, editor, entry, "What is the name of the new problem (model)? ", 1, kind);
    if (::testing::Test::HasFatalFailure()) return;
    t.line(name);
    // Row 22 holds the header form's seventh and last field, so seeing it empty means the form is
    // up and can be filled.
    ASSERT_TRUE(shows(t, 22, "<    >"));
}

// Sends the values blindly, in the order of the form's fields, with no wait between them. Callers
// have to wait for the question on row 25 themselves.
void fillHeaderForm(Terminal& t, const std::vector<std::string>& values) {
    for (const auto& v : values) {
        t.type(v);
        t.press("Enter");
    }
}

void confirmHeaderForm(Terminal& t, const std::vector<std::string>& values) {
    fillHeaderForm(t, values);
    ASSERT_TRUE(shows(t, 25, "Are these values correct?"));
    t.press("Enter");
}

// Enters "Plan One" (3 variables, 3 constraints, maximise) in free format.
void enterPlanOneFreeFormat(Terminal& t) {
    ASSERT_NO_FATAL_FAILURE(startNewModel(t, "orvane", "Plan One"));
    ASSERT_TRUE(shows(t, 1, "LP Model Entry for Plan One"));
    EXPECT_EQ(t.textAt(1, centredColumn("LP Model Entry for Plan One"), 27),
              "LP Model Entry for Plan One");
    // Objective sense 1 (maximise) and the two counts of 3 come first. The checks below read the
    // first field on row 16 and the seventh on row 22, so a value that slipped a field would show.
    fillHeaderForm(t, {"1", "3", "3", "0", "1", "1", "0"});
    ASSERT_TRUE(shows(t, 25, "Are these values correct?"));
    EXPECT_EQ(t.textAt(16, 70, 6), "<1   >");
    EXPECT_EQ(t.textAt(22, 70, 6), "<0   >");
    t.press("Enter");

    // The help screen opens free-format entry; a key brings the prompt.
    ASSERT_TRUE(shows(t, 1, "Free Format LP Model Entry for Plan One"));
    EXPECT_EQ(t.trimmedRow(1), centred("Free Format LP Model Entry for Plan One"));
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
    t.press("Enter");
    ASSERT_TRUE(shows(t, 25, "Enter 'H' to see all commands, 'Q' to quit."));
    EXPECT_EQ(t.trimmedRow(25), centred("Enter 'H' to see all commands, 'Q' to quit."));
    ASSERT_TRUE(rowBecomes(t, 3, "?="));

    t.line("max");
    ASSERT_TRUE(shows(t, 4, "MAX>> "));
    t.line("3x1 + 2x2 - x3");
    ASSERT_TRUE(shows(t, 5, "MAX>> "));
    t.line("");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));
    // An empty row 4 shows that the lines typed for the objective were cleared, not just that the
    // prompt came back.
    EXPECT_EQ(t.trimmedRow(4), "");

    // Constraints from 1: the first typed over two lines (a line ending in "+").
    t.line("1");
    ASSERT_TRUE(shows(t, 4, "1>> "));
    t.line("x1 + x2 +");
    ASSERT_TRUE(shows(t, 5, "1>> "));
    t.line("x3 <= 10");
    ASSERT_TRUE(shows(t, 6, "2>> "));
    t.line("2x1 - x2 >= 2");
    ASSERT_TRUE(shows(t, 7, "3>> "));
    t.line("x2 + x3 = 5");
    // No empty line is needed here, unlike after the objective: the third constraint is the last
    // of the three declared in the header, and the prompt returns by itself.
    ASSERT_TRUE(rowBecomes(t, 3, "?="));

    t.line("b");
    ASSERT_TRUE(shows(t, 4, ">> "));
    t.line("0 <= x1 <= 40");
    ASSERT_TRUE(shows(t, 5, ">> "));
    t.line("x3 <= 8");
    ASSERT_TRUE(shows(t, 6, ">> "));
    t.line("");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));

    t.line("int");
    ASSERT_TRUE(shows(t, 4, ">> "));
    t.line("x2");
    ASSERT_TRUE(shows(t, 5, ">> "));
    t.line("");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));
}

const std::vector<std::string> kPlanOneListing = {
    "Free Format Model for Plan One",
    "",
    ">> Max   3X1+ 2X2-1X3",
    ">>Subject to",
    ">> (1)  1X1+ 1X2+ 1X3 <= 10",
    ">> (2)  2X1-1X2 >= 2",
    ">> (3)  1X2+ 1X3 = 5",
    ">>Bounds",
    ">> X1 <=  40",
    ">> X3 <=  8",
    ">>Integer",
    ">> X2",
};

// The model file of Plan One, item by item.
std::string planOneModelFile() {
    // Header, then per variable its lower bound, upper bound, objective coefficient, kind and
    // name. The 7 counts the constraint, variable, value triples that follow: of 3 * 3 cells the
    // two zeros are left out. Last come type and right-hand side of each constraint, with type 1
    // for <=, -1 for >= and 2 for =.
    return zoned({" 81 ", " 1 ", " 3 ", " 3 ", "Plan One"}) +
           zoned({" 0 ", " 40 ", " 3 ", " 0 ", "X1"}) +
           zoned({" 0 ", " 1E+30 ", " 2 ", " 1 ", "X2"}) +
           zoned({" 0 ", " 8 ", "-1 ", " 0 ", "X3"}) + zoned({" 7 "}) +
           zoned({" 1 ", " 1 ", " 1 "}) + zoned({" 1 ", " 2 ", " 1 "}) +
           zoned({" 1 ", " 3 ", " 1 "}) + zoned({" 2 ", " 1 ", " 2 "}) +
           zoned({" 2 ", " 2 ", "-1 "}) + zoned({" 3 ", " 2 ", " 1 "}) +
           zoned({" 3 ", " 3 ", " 1 "}) + zoned({" 1 ", " 10 "}) + zoned({"-1 ", " 2 "}) +
           zoned({" 2 ", " 5 "});
}

// Fields that describe the model itself, for comparing two dumps; EntryMode, which changes with
// the menu choice, is not among them.
const std::vector<std::string> kModelFields = {"numVars",  "numCons", "objSense",     "problemName",
                                               "objCoef",  "conRhs",  "conType",      "varLower",
                                               "varUpper", "varKind", "coefficients", "varName"};

namespace {

// The name a file prompt shows back: normalised, so in capitals without blanks.
std::string promptedName(const std::string& typed) {
    std::string name;
    // "my plan.dat" gives "MYPLAN.DAT". The cast to unsigned char is needed because toupper is
    // undefined for negative char values.
    for (char c : typed)
        if (c != ' ') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

void askToRead(Terminal& t, const std::string& editor, const std::string& file,
               const std::string& mps, const std::string& record) {
    ASSERT_TRUE(t.start(editor, {"--record", record, "--kind", "1", "--entry", "3", "--no-host"}));
    ASSERT_TRUE(shows(t, "What is the name of the data file? "));
    t.line(file);
    // `mps` is used for orvane alone; the other editors are not expected to ask, which
    // readModelFile() checks on row 8.
    if (editor == "orvane") {
        ASSERT_TRUE(shows(t, "Is " + promptedName(file) + " an MPS file (Y/N) ? "));
        t.line(mps);
    }
}

void askToSave(Terminal& t, const std::string& editor, const std::string& file,
               const std::string& mps) {
    // Saves from r.rec, so the model must have been put into that record by an earlier run.
    ASSERT_TRUE(t.start(editor, {"--record", "r.rec", "--kind", "1", "--entry", "6", "--no-host"}));
    ASSERT_TRUE(shows(t, "What is the name of the data file? "));
    t.line(file);
    if (editor == "orvane") {
        ASSERT_TRUE(shows(t, "Do you want " + promptedName(file) + " to be an MPS file (Y/N) ? "));
        t.line(mps);
    }
}

void readModelFile(Terminal& t, const std::string& editor, const std::string& file,
                   const std::string& mps, const std::string& record) {
    ASSERT_NO_FATAL_FAILURE(askToRead(t, editor, file, mps, record));
    const std::string done = "The model has been read. Press any key to continue.";
    ASSERT_TRUE(shows(t, 25, done));
    EXPECT_EQ(t.trimmedRow(25), centred(done));
    if (editor != "orvane") {
        EXPECT_EQ(t.trimmedRow(8), "") << "no MPS question" << t.dump();
    }
    endWith(t, "Enter");
}

void saveModelFile(Terminal& t, const std::string& editor, const std::string& file,
                   const std::string& mps) {
    ASSERT_NO_FATAL_FAILURE(askToSave(t, editor, file, mps));
    const std::string saved = "The model has been saved. Press any key to continue.";
    ASSERT_TRUE(shows(t, 25, saved));
    EXPECT_EQ(t.trimmedRow(25), centred(saved));
    endWith(t, "Enter");
}

void readPlanOne(Terminal& t) {
    readModelFile(t, "orvane", "plan.dat");
}

void startWithPlanOne(Terminal& t) {
    // Written in capitals because the name typed as plan.dat is normalised to PLAN.DAT before the
    // file is opened.
    t.writeFile("PLAN.DAT", planOneModelFile());
    readPlanOne(t);
}

void listModel(Terminal& t) {
    t.line("dm");
    ASSERT_TRUE(shows(t, 25, "Press any key to continue."));
}

void backToPrompt(Terminal& t) {
    t.press("Enter");
    ASSERT_TRUE(rowBecomes(t, 3, "?="));
}

void quitFreeFormat(Terminal& t, const std::string& host) {
    t.line("q");
    ASSERT_TRUE(shows(t, 25, "Are you sure to quit free format data entry (Y/N)?"));
    // The text starts with a blank that counts in the centring, so it must stay in the expected
    // string.
    EXPECT_EQ(t.trimmedRow(25), centred(" Are you sure to quit free format data entry (Y/N)?"));
    ASSERT_NO_FATAL_FAILURE(endWith(t, "y"));
    expectHandBackTo(t, host);
}

void showFirstPage(Terminal& t, const std::string& editor, const std::string& kind) {
    startEditor(t, editor, 4, "Display in fixed format", 0, kind);
    if (::testing::Test::HasFatalFailure()) return;
    t.type("1");
    ASSERT_TRUE(shows(t, 1, "Page: 1"));
}

void pastLastPage(Terminal& t) {
    // Gives the closing text only from the last page; on an earlier one the same key just turns
    // the page.
    t.press("NPage");
    ASSERT_TRUE(shows(t, 25, "All pages have been shown. Press any key to continue."));
    endWith(t, "Enter");
}

void endWith(Terminal& t, const std::string& key) {
    // A single character is typed as it is, such as "y"; anything longer is taken as a key name,
    // such as "Enter" or "Escape".
    if (key.size() == 1)
        t.type(key);
    else
        t.press(key);
    ASSERT_EQ(t.waitExit(), 0) << t.dump();
}

void expectHandBackTo(Terminal& t, const std::string& host) {
    EXPECT_EQ(t.trimmedRow(1), "hand-back to " + host) << t.dump();
}

std::string dumpRecord(const Terminal& t, const std::string& host, const std::string& record) {
    // Runs the host program, not the editor, to print the record. The host must suit the editor:
    // the taberin test passes "dasso".
    return t.runTool(host, {"--record", record, "--dump"});
}

void expectFields(const std::string& dump,
                  const std::vector<std::pair<std::string, std::string>>& expected) {
    // Values are compared as JSON text, so a string needs its quotes in `expected`, as in
    // "\"AFIRO\"".
    for (const auto& [field, value] : expected)
        EXPECT_EQ(jsonField(dump, field), value) << field;
}

void expectSameFields(const std::string& actual, const std::string& expected,
                      const std::vector<std::string>& fields) {
    for (const auto& field : fields)
        EXPECT_EQ(jsonField(actual, field), jsonField(expected, field)) << field;
}

}  // namespace oredit::e2e
