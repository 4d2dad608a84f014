// The modification menu: its items per editor, the problem-name question, one
// constraint's pages, the criterion, the bounds rule, row normalisation, the output item.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/hosttexts.h"
#include "host/storecodes.h"
#include "modify/menus.h"
#include "tests/modify/scripts.h"

namespace oredit::test {
namespace {

// Plays scripted keys into the modification menu, then checks the screen rows and the model record
// left behind. A test fills the model and queues its whole key script before it calls `runMenu`,
// because the menu reads the keys during that one call. The result tells how the run stopped:
// `Returned` when the menu was left, `ScriptRanOut` when it wanted a key the script no longer had.
// Tests use the second ending on purpose, to hold a question or a page on the screen while its
// rows are checked.
Ended runMenu(Harness& h) {
    return runScripted([&h] { runModifyMenu(h.s); });
}

const std::string kClosing = "All pages have been shown.";

TEST(ModifyMenu, ItemsOfEachEditor) {
    // Text ids count from 1 and the table from 0, hence the - 1.
    const std::string out = defaultHostTexts()[text::modifyOutputItemText - 1];
    const std::string ret = defaultHostTexts()[text::returnItemText - 1];
    struct Case {
        EditorKind kind;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {EditorKind::Orvane,
         {"Modify the model coefficients", "Modify one constraint", "Add one constraint",
          "Delete one constraint", "Add one variable", "Delete one variable",
          "Modify objective function criterion", "Modify bound and integrality",
          "Modify variable names", "Free format modification", out, ret}},
        {EditorKind::Taberin,
         {"Modify the model coefficients", "Modify one constraint", "Add one constraint",
          "Delete one constraint", "Add one variable", "Delete one variable",
          "Add one objective function (goal)", "Delete one objective function (goal)",
          "Modify bounds", "Modify variable names", "Free format modification", out, ret}},
        {EditorKind::Muskal,
         {"Modify the model coefficients", "Modify one constraint", "Add one constraint",
          "Delete one constraint", "Add one variable", "Delete one variable",
          "Modify objective function criterion", "Modify bounds", "Modify variable names",
          "Free format modification", out, ret}},
    };
    // Character k is the key of item k: item 10 has 0 and item 11 has B, with A left out. Return
    // is therefore C in the menus of 12 items and D in Taberin's menu of 13.
    const std::string labels = "1234567890BCD";
    for (const Case& c : cases) {
        SCOPED_TRACE(editorName(c.kind));
        Harness h{c.kind};
        fillModel(h.rec, 3, 2);
        h.keys.type(returnKey(h));
        ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
        const int n = static_cast<int>(c.items.size());
        // The menu was left by its last item, so the number kept here is also the item count.
        EXPECT_EQ(h.rec.EntryMode, n);
        // Two header lines: the box is n + 5 rows high, items start four rows below its top.
        const int top = 12 - (n + 5) / 2;
        // With 12 items top is 12 - 17 / 2 = 4, so the title is on row 5, the caption on row 7 and
        // the items on rows 9 to 20. With 13 items top is 3 and the items take rows 8 to 20.
        EXPECT_NE(h.row(top + 1).find("Modify the model DEMO"), std::string::npos) << h.dump();
        // The caption (the output menu's last header line) stands inside the box.
        const std::string caption = h.rec.hostText(text::outputMenuChoiceText);
        EXPECT_NE(h.row(top + 3).find(caption), std::string::npos) << h.dump();
        // Column 76 holds the right border and nothing follows it; a caption too long for the box
        // would overwrite or pass it.
        EXPECT_EQ(h.row(top + 3).substr(75), "\xB3") << h.dump();
        EXPECT_EQ(h.row(top + 4).find_first_not_of(' '), 4u) << h.dump();
        for (int k = 1; k <= n; ++k) {
            std::string line = labels.substr(k - 1, 1) + "  ----  " + c.items[k - 1];
            EXPECT_NE(h.row(top + 4 + k).find(line), std::string::npos) << line << "\n" << h.dump();
        }
    }
}

TEST(ModifyMenu, NoModelShowsTheMessageAndReturns) {
    // `fillModel` is left out here, so the record holds no model; the one key dismisses the
    // message.
    Harness h{EditorKind::Taberin};
    anyKey(h);
    ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
    EXPECT_NE(h.row(10).find(h.rec.hostText(text::noModelText)), std::string::npos) << h.dump();
}

TEST(ModifyMenu, ProblemNameQuestionComesBeforeTheHandler) {
    Harness h{EditorKind::Orvane};
    fillModel(h.rec, 3, 2);
    h.keys.type("2");
    // The script ends at the question, which keeps rows 1 to 3 as the user would see them.
    ASSERT_EQ(runMenu(h), Ended::ScriptRanOut);
    EXPECT_EQ(h.row(1), "Current problem (model) name: DEMO") << h.dump();
    EXPECT_EQ(h.row(2), "");
    EXPECT_EQ(h.row(3), "What is the new problem (model) name ?") << h.dump();
    EXPECT_EQ(h.rec.editingState, EditingState::Editing);
}

TEST(ModifyMenu, ProblemNameAnswer) {
    // An empty answer and a single blank both keep the old name, but a leading blank in front of
    // other text is part of the new one. The last name has 24 characters and loses its final
    // "ters".
    struct Case {
        const char* typed;
        const char* name;
    };
    // The name changes even when the item that follows is left at once.
    const Case cases[] = {
        {"", "DEMO"},
        {" ", "DEMO"},
        {"new Model", "new Model"},
        {" A name of 24 characters", " A name of 24 charac"},  // kept as typed, cut to 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'");
        Harness h{EditorKind::Orvane};
        fillModel(h.rec, 3, 2);
        // The 0 leaves the constraint question without a change, and C is Return in the menu that
        // comes up again.
        h.keys.type("2").line(c.typed).line("0").type("C");
        ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
        EXPECT_EQ(h.rec.problemName, c.name);
        // The menu title must already carry the new name; `findRow` gives 0 when no row has the
        // text.
        EXPECT_NE(findRow(h, std::string("Modify the model ") + c.name), 0) << h.dump();
    }
}

// The first four numbers build the model and choose the constraint to type; the last two say where
// its lines must appear. Pages count from 1.
struct PagesCase {
    EditorKind kind;
    int n, m, goals, i;
    int firstPage;
    int pagesShown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `PagesCase`. Without it a failing case would be printed as raw bytes.
void PrintTo(const PagesCase& c, std::ostream* os) {
    *os << editorName(c.kind) << " n=" << c.n << " m=" << c.m << " G=" << c.goals << " i=" << c.i;
}

class OneConstraintPages : public ::testing::TestWithParam<PagesCase> {};

// The pages drawn are exactly those that hold constraint i's lines.
TEST_P(OneConstraintPages, ShowsOnlyThePagesOfTheConstraint) {
    const PagesCase& c = GetParam();
    // Two pages from page 1 end on page 1 + 2 - 1 = 2.
    const int lastPage = c.firstPage + c.pagesShown - 1;
    {
        // The first run presses PgDn once less than there are pages, so it stops on the last page.
        Harness h{c.kind};
        fillModel(h.rec, c.n, c.m, c.goals);
        h.keys.type("2").line("").line(std::to_string(c.i));
        for (int p = 1; p < c.pagesShown; ++p)
            pgDn(h);
        ASSERT_EQ(runMenu(h), Ended::ScriptRanOut);
        EXPECT_NE(h.row(1).find("Modify one constraint"), std::string::npos) << h.dump();
        EXPECT_NE(h.row(1).find("Page: " + std::to_string(lastPage)), std::string::npos)
            << h.dump();
        // The label has to be on the last page even when the constraint's lines are split over two
        // pages.
        EXPECT_NE(findRow(h, "(" + std::to_string(c.i) + ")"), 0) << h.dump();
    }
    {
        // The second run presses PgDn once more. Getting the closing text instead of another page
        // proves that the first run had reached the end.
        Harness h{c.kind};
        fillModel(h.rec, c.n, c.m, c.goals);
        h.keys.type("2").line("").line(std::to_string(c.i));
        for (int p = 1; p <= c.pagesShown; ++p)
            pgDn(h);
        ASSERT_EQ(runMenu(h), Ended::ScriptRanOut);
        EXPECT_NE(h.row(25).find(kClosing), std::string::npos) << h.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editors, OneConstraintPages,
    ::testing::Values(
        // Two lines a row: constraint 10 has layout lines 22 and 23, on pages 1 and 2.
        PagesCase{EditorKind::Orvane, 10, 30, 1, 10, 1, 2},
        PagesCase{EditorKind::Orvane, 5, 30, 1, 25, 2, 1},
        // Three goal rows and "Subject to" come first: constraint 20 is line 24.
        PagesCase{EditorKind::Taberin, 5, 30, 3, 20, 2, 1},
        // Six objective rows (linear and one per variable): constraint 16 is line 23.
        PagesCase{EditorKind::Muskal, 5, 30, 1, 16, 2, 1}));

TEST(ModifyMenu, ConstraintNumberOutOfRangeAsksAgain) {
    // One number lies just above the 30 constraints and one below the range. Zero is no such case,
    // as it leaves the question.
    for (const char* typed : {"31", "-1"}) {
        SCOPED_TRACE(typed);
        Harness h{EditorKind::Orvane};
        fillModel(h.rec, 3, 30);
        h.keys.type("2").line("").line(typed);
        ASSERT_EQ(runMenu(h), Ended::ScriptRanOut);
        const int r = findRow(h, "  ** No such constraint!!  Try another.");
        ASSERT_NE(r, 0) << h.dump();
        // `findRow` accepts the text anywhere in a row; this also requires it to start at the
        // first column.
        EXPECT_EQ(h.row(r).rfind("  ** No such", 0), 0u);
        EXPECT_EQ(h.row(r + 1), "Which constraints ?") << h.dump();
    }
}

TEST(ModifyMenu, CriterionQuestionAndAnswer) {
    // Sense -1 minimizes and 1 maximizes. Y in either case flips the sign, while N and an empty
    // answer keep it.
    struct Case {
        EditorKind kind;
        int sense;
        const char* answer;
        int after;
    };
    const Case cases[] = {
        {EditorKind::Orvane, -1, "Y", 1}, {EditorKind::Orvane, 1, "y", -1},
        {EditorKind::Orvane, 1, "N", 1},  {EditorKind::Muskal, -1, "", -1},
        {EditorKind::Muskal, 1, "Y", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(editorName(c.kind)) + " sense " + std::to_string(c.sense) +
                     " answer '" + c.answer + "'");
        Harness h{c.kind};
        fillModel(h.rec, 3, 2);
        h.rec.objSense = c.sense;
        h.keys.type("7").line("").line(c.answer);
        anyKey(h);  // the continue text follows item 7
        h.keys.type("C");
        ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
        EXPECT_EQ(h.rec.objSense, c.after);
    }
    // A separate run stops at the question to check its wording: the current sense is named first,
    // then the opposite one is offered.
    Harness h{EditorKind::Orvane};
    fillModel(h.rec, 3, 2);
    h.rec.objSense = -1;
    h.keys.type("7").line("");
    ASSERT_EQ(runMenu(h), Ended::ScriptRanOut);
    EXPECT_EQ(h.row(1), "The current criterion is to  Minimize the objective function.")
        << h.dump();
    EXPECT_EQ(h.row(2), "");
    EXPECT_EQ(h.row(3), "Do you want to change to  Maximize the objective function (Y/N)?")
        << h.dump();
}

TEST(ModifyMenu, BinaryVariablesGetBoundsZeroAndOneAfterTheBoundsScreen) {
    Harness h{EditorKind::Orvane};
    fillModel(h.rec, 3, 1);
    // Both bounds lie outside 0 to 1, so the binary rule has to replace each of them to pass.
    h.rec.store.varLower(1) = 3;
    h.rec.store.varUpper(1) = 9;
    h.rec.store.varLower(2) = 2;
    h.keys.type("8").line("").type("B");
    ctrlEnd(h);
    anyKey(h);  // closing text of the bounds screen
    h.keys.type("C");
    ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
    EXPECT_EQ(varKindOf(h.rec.store, 1), VarKind::Binary);
    EXPECT_EQ(h.rec.store.varLower(1), 0.0f);
    EXPECT_EQ(h.rec.store.varUpper(1), 1.0f);
    EXPECT_EQ(h.rec.store.varLower(2), 2.0f);  // not binary: kept
    // With this flag at 1 the output menu adds the bounds pages, even for a model that is not an
    // integer one.
    EXPECT_EQ(h.rec.boundsFlag(), 1.0f);
}

TEST(ModifyMenu, RowsWithNegativeRightHandSideTurnAroundExceptInMuskal) {
    for (EditorKind kind : {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal}) {
        SCOPED_TRACE(editorName(kind));
        Harness h{kind};
        fillModel(h.rec, 3, 2);
        // Turning the row around multiplies it by -1: the right-hand side goes from -4 to 4, the
        // coefficient from 12 to -12, and less becomes greater. Row 2 has a positive right-hand
        // side and must stay as it is.
        h.rec.store.conRhs(1) = -4;
        h.keys.type("1").line("");
        ctrlEnd(h);
        anyKey(h);  // closing text; item 1 has no continue text after it
        h.keys.type(returnKey(h));
        ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
        const bool turned = h.s.variant.normalisesRows;
        // The expected values below follow this flag, so the flag itself is first checked against
        // the editor.
        EXPECT_EQ(turned, kind != EditorKind::Muskal);
        EXPECT_EQ(h.rec.store.conRhs(1), turned ? 4.0f : -4.0f);
        EXPECT_EQ(h.rec.getCoefficient(1, 2), turned ? -12.0 : 12.0);
        EXPECT_EQ(relationOf(h.rec.store, 1), turned ? Relation::Greater : Relation::Less);
        EXPECT_EQ(h.rec.store.conRhs(2), 2.0f);
    }
}

TEST(ModifyMenu, ContinueTextOnlyAfterTheItemsThatChangeTheModelsShape) {
    struct Case {
        const char* what;
        // A function rather than a string, because keys such as Ctrl+End are queued through
        // helpers that take the harness.
        std::function<void(Harness&)> keys;  // the item, up to its end
        bool waits;
    };
    const Case cases[] = {
        {"1 coefficients",
         [](Harness& h) {
             h.keys.type("1").line("");
             ctrlEnd(h);
             anyKey(h);  // closing text of the pages
         },
         false},
        {"2 one constraint, left at once", [](Harness& h) { h.keys.type("2").line("").line("0"); },
         false},
        {"4 delete constraint", [](Harness& h) { h.keys.type("4").line("").line("2").line("Y"); },
         true},
        {"6 delete variable", [](Harness& h) { h.keys.type("6").line("").line("X1").line("Y"); },
         true},
        {"7 criterion", [](Harness& h) { h.keys.type("7").line("").line("N"); }, true},
    };
    const std::string menuLine = "1  ----  Modify the model coefficients";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h{EditorKind::Orvane};
        fillModel(h.rec, 3, 2);
        c.keys(h);
        // Both kinds of case stop for want of a key; what is on the screen then shows whether the
        // continue text or the menu was waiting.
        ASSERT_EQ(runMenu(h), Ended::ScriptRanOut) << h.dump();
        if (c.waits) {
            EXPECT_NE(h.row(25).find(h.rec.hostText(text::continueText)), std::string::npos)
                << h.dump();
            EXPECT_EQ(findRow(h, menuLine), 0) << h.dump();
        } else {
            EXPECT_NE(findRow(h, menuLine), 0) << h.dump();
        }
    }
}

TEST(ModifyMenu, OutputItemRunsTheOutputMenuAndComesBack) {
    for (EditorKind kind : {EditorKind::Orvane, EditorKind::Taberin}) {
        SCOPED_TRACE(editorName(kind));
        Harness h{kind};
        fillModel(h.rec, 3, 2);
        const bool goals = h.s.variant.hasGoals();
        // Taberin's two goal items move the output item from B to C. The 7 leaves the output menu,
        // and the last key leaves the modification menu.
        h.keys.type(goals ? "C" : "B").type("7").type(returnKey(h));
        ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
        // The number is that of the outer menu's Return item, not the 7 chosen in the output menu.
        EXPECT_EQ(h.rec.EntryMode, goals ? 13 : 12);
        EXPECT_EQ(h.rec.problemName, "DEMO");  // no name question for the output item
    }
}

TEST(ModifyMenu, FixedFormSaveFromTheMenuIsClosedOnReturn) {
    Harness h{EditorKind::Orvane};
    fillModel(h.rec, 3, 2);
    h.keys.type("B").type("3").line("pages.txt");
    anyKey(h);  // closing text
    h.keys.type("C");
    ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
    // The output menu leaves the channel open after a fixed-form save, so it has to be closed by
    // the time the modification menu returns.
    EXPECT_FALSE(h.s.outputChannel.isOpen());
    EXPECT_NE(h.platform.readFile("pages.txt").find("Model DEMO"), std::string::npos);
}

}  // namespace
}  // namespace oredit::test
