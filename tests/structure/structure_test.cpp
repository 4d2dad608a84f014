// The add and delete dialogues, entered from the menu (whole) and from free-format entry
// (at their question), with the store they leave.
#include "structure/structure.h"

#include <gtest/gtest.h>

#include "console/lines.h"
#include "freeform/entry.h"
#include "host/storecodes.h"
#include "tests/freeform/session_helpers.h"

namespace oredit {
namespace {

using test::centredRow;
using test::typeLines;

// Runs a dialogue against a scripted keyboard and then checks the screen rows and the store. A
// test calls make first, since h is null until then, queues its answers with typeLines, and calls
// the dialogue, which reads them in order. Because a coefficient spells its original row and
// column, its value tells where it came from: 31 found in row 2 is the old row 3 moved up.
class Dialogues : public ::testing::Test {
  protected:
    // n variables, m constraints; coefficient (i, j) = 10 i + j, right-hand side i,
    // relation -1 for odd rows.
    void make(EditorKind kind, int n, int m, int goals = 1) {
        // A second make within one test replaces the harness, so the screen, the beep count and
        // the queued keys start afresh along with the model.
        h = std::make_unique<test::Harness>(kind);
        test::makeModel(h->rec, n, m, goals);
        for (int i = 1; i <= m; ++i) {
            for (int j = 1; j <= n; ++j)
                h->rec.setCoefficient(i, j, static_cast<float>(10 * i + j));
            h->rec.store.conRhs(i) = static_cast<float>(i);
            // -1 is listed as >= and 1 as <=, so row 1 reads ">= 1" and row 2 "<= 2". Neighbouring
            // rows differ, which lets a test see whether the relation moved with its row.
            h->rec.store.conType(i) = i % 2 == 1 ? -1 : 1;
        }
    }
    bool runFreeFormat() {
        // Pushed to the front because the test has already queued its answers; at the back, the
        // help screen would take the first key of the command instead.
        h->keys.keys.push_front(Key::ch(' '));  // the opening help screen
        return test::runUntilScriptEnds([this] { runFreeFormatEntry(h->s); });
    }
    double coef(int i, int j) const { return h->rec.getCoefficient(i, j); }
    std::unique_ptr<test::Harness> h;
};

// Deletes the middle one of three rows, so that the last has to move up with its coefficients,
// right-hand side and relation.
TEST_F(Dialogues, DeleteConstraintFromTheMenu) {
    make(EditorKind::Orvane, 2, 3);
    typeLines(*h, {"2", "y"});
    deleteConstraint(h->s, DialogueEntry::FromMenu);
    EXPECT_EQ(h->row(1), centredRow("Delete one constraint"));
    EXPECT_EQ(h->row(3), "  Which constraint (enter number; 0 to end) ? 2");
    EXPECT_EQ(h->row(5), ">> ( 2) 21X1+ 22X2 <= 2");
    EXPECT_EQ(h->row(7), "  Are you sure to delete this constraint (Y/N)? y");
    EXPECT_EQ(h->con.screen().cell(3, 3).foreground(), h->rec.fieldColour);
    ASSERT_EQ(h->rec.numCons, 2);
    EXPECT_DOUBLE_EQ(coef(2, 1), 31);
    EXPECT_DOUBLE_EQ(coef(2, 2), 32);
    EXPECT_FLOAT_EQ(h->rec.store.conRhs(2), 3);
    // Old row 3 is a >= row and the deleted row 2 was <=, so a relation left behind would show
    // here.
    EXPECT_EQ(relationOf(h->rec.store, 2), Relation::Greater);
    // Three full rows of two made 6 entries; one row less leaves 4.
    EXPECT_EQ(h->rec.countNonzeros(), 4);

    // The freed place must not share the moved row's list.
    ASSERT_TRUE(h->rec.addConstraintSlot());
    // With a shared list this 5 would also replace the 31 of row 2. The 0 in column 2 shows that
    // the added row starts empty instead of keeping the old 32.
    h->rec.setCoefficient(3, 1, 5);
    EXPECT_DOUBLE_EQ(coef(2, 1), 31);
    EXPECT_DOUBLE_EQ(coef(3, 2), 0);
}

// Three runs on one model: the first two leave it whole, the third deletes its last row.
TEST_F(Dialogues, DeleteConstraintNoAsksAgainAndZeroLeaves) {
    make(EditorKind::Orvane, 2, 3);
    // The "n" turns down row 3 and brings the question back, which then takes the 4; had the
    // dialogue ended at "n", the 4 would stay queued.
    typeLines(*h, {"3", "n", "4"});
    deleteConstraint(h->s, DialogueEntry::FromMenu);
    EXPECT_EQ(h->rec.numCons, 3) << "4 is out of range and ends the dialogue";
    typeLines(*h, {"0"});
    deleteConstraint(h->s, DialogueEntry::FromMenu);
    EXPECT_EQ(h->rec.numCons, 3);
    typeLines(*h, {"3", "y"});
    deleteConstraint(h->s, DialogueEntry::FromMenu);
    EXPECT_EQ(h->rec.numCons, 2) << "the last constraint: nothing moves";
    // Row 2 keeps its own 22; a row wrongly moved into its place would read 32.
    EXPECT_DOUBLE_EQ(coef(2, 2), 22);
}

// EC in free-format entry leads to the same dialogue, one screen row lower than from the menu: the
// question is on row 4 instead of 3 and the listed row on 6 instead of 5.
TEST_F(Dialogues, DeleteConstraintFromFreeFormat) {
    make(EditorKind::Orvane, 2, 2);
    typeLines(*h, {"EC", "1", "y"});
    ASSERT_TRUE(runFreeFormat());
    EXPECT_EQ(h->row(4), "  Which constraint (enter number; 0 to end) ? 1");
    EXPECT_EQ(h->row(6), ">> ( 1) 11X1+ 12X2 >= 1");
    EXPECT_EQ(h->rec.numCons, 1);
    // 21 is the first coefficient of old row 2, now row 1.
    EXPECT_DOUBLE_EQ(coef(1, 1), 21);
    // The bottom line shows the continue text again, so control is back in free-format entry after
    // the deletion.
    EXPECT_EQ(h->row(25), centredRow(h->rec.hostText(text::continueText)));
}

// Removes the second of four variables and checks that each per-variable array shifts together
// with the matrix columns. If one were missed, a variable would carry the bound, kind or cost of
// its neighbour.
TEST_F(Dialogues, DeleteVariableRenumbersEveryColumn) {
    make(EditorKind::Orvane, 4, 2);
    for (int j = 1; j <= 4; ++j) {
        h->rec.store.objCoef(j) = static_cast<float>(j);
        h->rec.store.varLower(j) = static_cast<float>(j);
        // The kinds become 1, 2, 0, 1, so the deleted variable and the one that takes its place
        // differ.
        h->rec.store.varKind(j) = j % 3;
    }
    // Names are compared in normal form: "q" is reported as Q, and "x 2" finds X2 although it has
    // a blank and a small letter. The unknown name costs a beep and a message, then the question
    // returns.
    typeLines(*h, {"q", "x 2", "y"});
    deleteVariable(h->s, DialogueEntry::FromMenu);
    EXPECT_EQ(h->row(1), centredRow("Delete one variable"));
    EXPECT_EQ(h->row(3), "  Which variable (enter the variable name) ? q");
    EXPECT_EQ(h->row(4), "Undefined variable Q");
    EXPECT_EQ(h->keys.beeps, 1);
    EXPECT_EQ(h->row(6), "  Are you sure to delete X2 (Y/N)? y");
    ASSERT_EQ(h->rec.numVars, 3);
    const ModelStore& st = h->rec.store;
    // Old numbers of the variables that remain, by new position: new column 2 is old 3, so it must
    // hold name X3, cost 3, lower bound 3, kind 0 and coefficients 13 and 23.
    const int kept[] = {1, 3, 4};
    for (int j = 1; j <= 3; ++j) {
        int old = kept[j - 1];
        EXPECT_EQ(st.varName(j), "X" + std::to_string(old));
        EXPECT_FLOAT_EQ(st.objCoef(j), static_cast<float>(old));
        EXPECT_FLOAT_EQ(st.varLower(j), static_cast<float>(old));
        EXPECT_EQ(st.varKind(j), old % 3);
        for (int i = 1; i <= 2; ++i)
            EXPECT_DOUBLE_EQ(coef(i, j), 10 * i + old) << i << "," << j;
    }
    // Column 4 lies beyond the new count; its old 14 moved to column 3 and must not remain here as
    // well.
    EXPECT_DOUBLE_EQ(coef(1, 4), 0);
    // Two rows of four entries lose one each: 8 - 2 = 6.
    EXPECT_EQ(h->rec.countNonzeros(), 6);
}

// A quadratic coefficient belongs to two variables, so the deletion has to close up both the row
// and the column. Old (3, 1) = 31 lands in (2, 1); if only columns moved, 21 would still be there.
TEST_F(Dialogues, DeleteVariableMovesQuadraticRowsAndColumns) {
    make(EditorKind::Muskal, 3, 1);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            h->rec.store.quadCoef(r, c) = static_cast<float>(10 * r + c);
    typeLines(*h, {"X2", "y"});
    deleteVariable(h->s, DialogueEntry::FromMenu);
    const ModelStore& st = h->rec.store;
    EXPECT_FLOAT_EQ(st.quadCoef(1, 1), 11);
    EXPECT_FLOAT_EQ(st.quadCoef(1, 2), 13);
    EXPECT_FLOAT_EQ(st.quadCoef(2, 1), 31);
    EXPECT_FLOAT_EQ(st.quadCoef(2, 2), 33);
    // The vacated last row and column are cleared, so the old 33 and 13 do not stay behind as
    // terms of a variable that no longer exists.
    EXPECT_FLOAT_EQ(st.quadCoef(3, 3), 0);
    EXPECT_FLOAT_EQ(st.quadCoef(1, 3), 0);
}

// The goal-model case: the goal coefficients have to shift along with the constraint columns.
TEST_F(Dialogues, DeleteVariableFromFreeFormatAndNoAsksAgain) {
    make(EditorKind::Taberin, 3, 1, 2);
    // A single marked value in goal 2, column 3; with X1 gone it must turn up in column 2.
    h->rec.store.goalCoef(2, 3) = 7;
    typeLines(*h, {"EV", "x1", "n", "x1", "y"});
    ASSERT_TRUE(runFreeFormat());
    EXPECT_EQ(h->row(4), "  Which variable (enter the variable name) ? x1");
    // The "n" repeats the name question two rows down on the same screen, below the confirmation,
    // rather than ending the dialogue.
    EXPECT_EQ(h->row(6), "  Which variable (enter the variable name) ? x1");
    EXPECT_EQ(h->rec.numVars, 2);
    EXPECT_FLOAT_EQ(h->rec.store.goalCoef(2, 2), 7);
    EXPECT_DOUBLE_EQ(coef(1, 1), 12);
}

// Deletes the first of three goals from the menu, then another from free-format entry on the same
// record, so the second part works on goals already renumbered.
TEST_F(Dialogues, DeleteGoalMovesTheLaterGoals) {
    make(EditorKind::Taberin, 2, 1, 3);
    ModelStore& st = h->rec.store;
    // The first goal is minimised and the others maximised: finding 1 in place 1 afterwards proves
    // that the sense moved along with the coefficients.
    const int senses[] = {-1, 1, 1};
    for (int g = 1; g <= 3; ++g) {
        st.goalSense(g) = senses[g - 1];
        st.goalCoef(g, 1) = static_cast<float>(g);
    }
    typeLines(*h, {"1", "n", "1", "y"});
    deleteGoal(h->s, DialogueEntry::FromMenu);
    EXPECT_EQ(h->row(1), centredRow("Delete one objective function (goal)"));
    EXPECT_EQ(h->row(3), "  Which objective function (enter number; 0 to end) ? 1");
    EXPECT_EQ(h->row(4), "Goal 1  :Min   1X1");
    EXPECT_EQ(h->row(6), "  Are you sure to delete this goal (Y/N)? n");
    EXPECT_EQ(h->row(7), "  Which objective function (enter number; 0 to end) ? 1");
    ASSERT_EQ(h->rec.numGoals, 2);
    EXPECT_EQ(st.goalSense(1), 1);
    EXPECT_EQ(st.goalSense(2), 1);
    EXPECT_FLOAT_EQ(st.goalCoef(1, 1), 2);
    // Former goal 3 is now goal 2, which is why the EO run below lists goal 2 as 3X1.
    EXPECT_FLOAT_EQ(st.goalCoef(2, 1), 3);

    typeLines(*h, {"EO", "2", "y"});
    ASSERT_TRUE(runFreeFormat());
    EXPECT_EQ(h->row(5), "Goal 2  :Max   3X1");
    EXPECT_EQ(h->rec.numGoals, 1);
}

// Follows the full order of questions from the menu: confirmation, name, objective, one
// coefficient for the single constraint, lower bound, upper bound, kind. The answers are matched
// by position alone, so a question added or moved shifts the ones after it.
TEST_F(Dialogues, AddVariableInAnIntegerOrvaneModel) {
    make(EditorKind::Orvane, 2, 1);
    // Model kind 2 brings up the kind question at the end; with 1, as in the next test, it is not
    // asked.
    h->rec.modelKind = 2;
    typeLines(*h, {"y", "", "5", "2", "1", "", "1"});
    addVariable(h->s, DialogueEntry::FromMenu);
    const char* rows[] = {"Are you sure to add one variable (Y/N) ? y",
                          "What is the variable name (default is Xn) ?",
                          "  Coefficient of X3  in objective function ? 5",
                          "  Coefficient of X3  in constraint  1  ? 2",
                          "  Lower bound of X3? 1",
                          "  Upper bound of X3?",
                          "  Is X3 a continuous (0), integer (1), or binary (2) variable? 1"};
    EXPECT_EQ(h->row(1), centredRow("Add one variable"));
    for (int r = 3; r <= 9; ++r)
        EXPECT_EQ(h->row(r), rows[r - 3]) << h->dump();
    const ModelStore& st = h->rec.store;
    ASSERT_EQ(h->rec.numVars, 3);
    EXPECT_EQ(st.varName(3), "X3");
    EXPECT_FLOAT_EQ(st.objCoef(3), 5);
    EXPECT_DOUBLE_EQ(coef(1, 3), 2);
    EXPECT_FLOAT_EQ(st.varLower(3), 1);
    EXPECT_FLOAT_EQ(st.varUpper(3), 0) << "Enter at the upper bound is 0, as every empty number";
    EXPECT_EQ(varKindOf(st, 3), VarKind::Integer);
    // The lower bound 1 and upper bound 0 differ from the unbounded default of 0 and 1e30, so the
    // flag is on.
    EXPECT_EQ(h->rec.boundsFlag(), 1);
}

TEST_F(Dialogues, AddVariableBoundsFlagAndNameRules) {
    struct Case {
        int n;  // variables before the addition
        const char* name;
        const char* upper;
        const char* storedName;
        float storedUpper;
        // Expected boundsFlag afterwards: 0 while the new variable runs from 0 to 1e30, 1 once its
        // upper bound is finite.
        float flag;
    } cases[] = {
        {2, "", "1e30", "X3", 1e30f, 0},  // nothing bounded: the flag stays
        {2, "", "", "X3", 0, 1},          // Enter is 0: the variable is fixed at 0
        {2, "", "0", "X3", 0, 1},         // as a typed 0
        {2, " ", "7", "X3", 7, 1},        // a single blank is the default name
        {2, "my long name", "1E+30", "MYLONGNA", 1e30f, 0},  // normal form, eight characters
        {6, "", "1e30", "X7", 1e30f, 0},                     // the default name is X and the new n
        {11, "", "1e30", "X12", 1e30f, 0},                   // in digits only, however many
    };
    for (const auto& c : cases) {
        // No constraints, so the script goes straight from the objective coefficient to the
        // bounds, and the empty lower bound counts as 0.
        make(EditorKind::Orvane, c.n, 0);
        h->rec.modelKind = 1;  // linear: no kind question
        typeLines(*h, {"y", c.name, "0", "", c.upper});
        addVariable(h->s, DialogueEntry::FromMenu);
        SCOPED_TRACE(std::string("n ") + std::to_string(c.n) + " name «" + c.name + "» upper «" +
                     c.upper + "»");
        ASSERT_EQ(h->rec.numVars, c.n + 1);
        EXPECT_EQ(h->rec.store.varName(c.n + 1), c.storedName);
        EXPECT_FLOAT_EQ(h->rec.store.varUpper(c.n + 1), c.storedUpper);
        EXPECT_EQ(varKindOf(h->rec.store, c.n + 1), VarKind::Continuous);
        // The question already uses the stored name, so shortening and the default come before it:
        // "my long name" loses its blanks, becomes MYLONGNAME and is cut to MYLONGNA.
        EXPECT_EQ(h->row(5),
                  std::string("  Coefficient of ") + c.storedName + "  in objective function ? 0")
            << h->dump();
        EXPECT_EQ(h->rec.boundsFlag(), c.flag);
        // An answer left in the queue would mean that an expected question was not asked.
        EXPECT_TRUE(h->keys.keys.empty());
    }
}

// Every number the dialogue asks for refuses what is not wholly one number, or one beyond
// single precision, below the answer with a beep, and asks the same question again.
TEST_F(Dialogues, AddVariableAsksAgainAfterAnswersThatAreNotNumbers) {
    make(EditorKind::Orvane, 2, 1);
    h->rec.modelKind = 2;
    // Six of these are refused: abc, 2*3, 1e99, x, 3/2 and b. Expressions are not evaluated, nor
    // is a leading number taken from them, so 2*3 gives neither 6 nor 2.
    typeLines(*h, {"y", "", "abc", "5", "2*3", "1e99", "2", "x", "1", "3/2", "", "b", "1"});
    addVariable(h->s, DialogueEntry::FromMenu);
    const char* notNumber = "Not a number, try again.";
    const char* rows[] = {"  Coefficient of X3  in objective function ? abc",
                          notNumber,
                          "  Coefficient of X3  in objective function ? 5",
                          "  Coefficient of X3  in constraint  1  ? 2*3",
                          notNumber,
                          "  Coefficient of X3  in constraint  1  ? 1e99",
                          "Number out of range, try again.",
                          "  Coefficient of X3  in constraint  1  ? 2",
                          "  Lower bound of X3? x",
                          notNumber,
                          "  Lower bound of X3? 1",
                          "  Upper bound of X3? 3/2",
                          notNumber,
                          "  Upper bound of X3?",
                          "  Is X3 a continuous (0), integer (1), or binary (2) variable? b",
                          notNumber,
                          "  Is X3 a continuous (0), integer (1), or binary (2) variable? 1"};
    // A refused answer uses two screen rows, the question and the message, so the 17 expected rows
    // fill 5 to 21.
    for (int r = 5; r < 5 + static_cast<int>(std::size(rows)); ++r)
        EXPECT_EQ(h->row(r), rows[r - 5]) << "row " << r << "\n" << h->dump();
    // One beep for each of the six refusals, the out-of-range number included.
    EXPECT_EQ(h->keys.beeps, 6);
    const ModelStore& st = h->rec.store;
    EXPECT_FLOAT_EQ(st.objCoef(3), 5);
    EXPECT_DOUBLE_EQ(coef(1, 3), 2);
    EXPECT_FLOAT_EQ(st.varLower(3), 1);
    EXPECT_FLOAT_EQ(st.varUpper(3), 0) << "an empty answer after a refused one is still 0";
    EXPECT_EQ(varKindOf(st, 3), VarKind::Integer);
    EXPECT_TRUE(h->keys.keys.empty());
}

// The row a delete dialogue shows before its confirmation: the label with the number
// written as a number (leading blank), then the listing's own line for that row.
TEST_F(Dialogues, DeleteDialoguesShowTheRowUnderItsLabel) {
    // Covers two-digit numbers, the listing style of each kind and the relation signs. Muskal's
    // line follows its label without a blank, where the other two leave one.
    struct Case {
        EditorKind kind;
        int n, m, goals;
        bool goal;  // the goal dialogue, else the constraint dialogue
        int number;
        const char* shown;
    } cases[] = {
        {EditorKind::Orvane, 2, 12, 1, false, 12, ">> ( 12) 121X1+ 122X2 <= 12"},
        {EditorKind::Orvane, 2, 3, 1, false, 3, ">> ( 3) 31X1+ 32X2 >= 3"},
        {EditorKind::Muskal, 2, 3, 1, false, 3, ">> ( 3)31X1+32X2 >= 3"},
        {EditorKind::Taberin, 2, 3, 1, false, 2, ">> ( 2) 21X1+ 22X2 = 2"},
        {EditorKind::Taberin, 2, 1, 10, true, 10, "Goal 10  :Max   10X1"},
    };
    for (const Case& c : cases) {
        make(c.kind, c.n, c.m, c.goals);
        SCOPED_TRACE(std::string(c.goal ? "goal " : "constraint ") + std::to_string(c.number) +
                     " shown as «" + c.shown + "»");
        // make sets neither an equality nor a goal. Relation 2 prints as "=" for the fourth case,
        // and the last goal gets "Max 10X1" for the fifth.
        if (c.kind == EditorKind::Taberin) {
            h->rec.store.conType(2) = 2;
            h->rec.store.goalSense(c.goals) = 1;
            h->rec.store.goalCoef(c.goals, 1) = 10;
        }
        // The "n" leaves the model whole and the "0" ends the repeated question, so the counts can
        // be compared with those the case started from.
        typeLines(*h, {std::to_string(c.number), "n", "0"});
        if (c.goal)
            deleteGoal(h->s, DialogueEntry::FromMenu);
        else
            deleteConstraint(h->s, DialogueEntry::FromMenu);
        EXPECT_EQ(h->row(c.goal ? 4 : 5), c.shown) << h->dump();
        // The goal text sits directly under the question and a constraint one row further down; in
        // both, a blank row precedes the confirmation.
        EXPECT_EQ(h->row(c.goal ? 5 : 6), "") << h->dump();
        EXPECT_EQ(c.goal ? h->rec.numGoals : h->rec.numCons, c.goal ? c.goals : c.m);
        EXPECT_TRUE(h->keys.keys.empty());
    }
}

// The number questions of both delete dialogues refuse bad text and ask again, without taking it
// for the 0 that ends them.
TEST_F(Dialogues, NumberQuestionsOfTheDeleteDialoguesAskAgain) {
    make(EditorKind::Orvane, 2, 3);
    typeLines(*h, {"two", "2", "y"});
    deleteConstraint(h->s, DialogueEntry::FromMenu);
    EXPECT_EQ(h->row(4), "Not a number, try again.");
    EXPECT_EQ(h->row(5), "  Which constraint (enter number; 0 to end) ? 2");
    EXPECT_EQ(h->rec.numCons, 2);
    EXPECT_DOUBLE_EQ(coef(2, 1), 31);

    make(EditorKind::Taberin, 2, 1, 2);
    // "1x" must not be read as 1: that would put goal 1 up for deletion.
    typeLines(*h, {"1x", ""});
    deleteGoal(h->s, DialogueEntry::FromMenu);
    EXPECT_EQ(h->row(4), "Not a number, try again.");
    EXPECT_EQ(h->rec.numGoals, 2) << "an empty answer is 0: the dialogue ends";
}

// A goal model has one objective question per goal, put before those of the constraints. IV starts
// the dialogue from free-format entry.
TEST_F(Dialogues, AddVariableAskedForEachGoal) {
    make(EditorKind::Taberin, 2, 1, 2);
    typeLines(*h, {"IV", "y", "z", "4", "-1", "3"});
    ASSERT_TRUE(runFreeFormat());
    EXPECT_EQ(h->row(4), "Are you sure to add one variable (Y/N) ? y");
    EXPECT_EQ(h->row(6), "  Coefficient of Z  in objective function 1 ? 4");
    EXPECT_EQ(h->row(7), "  Coefficient of Z  in objective function 2 ? -1");
    EXPECT_EQ(h->row(8), "  Coefficient of Z  in constraint  1  ? 3");
    const ModelStore& st = h->rec.store;
    EXPECT_FLOAT_EQ(st.goalCoef(1, 3), 4);
    EXPECT_FLOAT_EQ(st.goalCoef(2, 3), -1);
    // No bound is asked for here, so the new variable gets 1e30, the value for no upper bound.
    EXPECT_FLOAT_EQ(st.varUpper(3), 1e30f);
    EXPECT_EQ(h->row(25), centredRow(h->rec.hostText(text::continueText)));
}

// After the linear coefficient, each existing variable brings two questions, Z*Xi and Xi*Z, and
// Z*Z comes last: 2 * 2 + 1 = 5. The two orders are stored apart, 31 in (3, 1) and 13 in (1, 3),
// not added or mirrored.
TEST_F(Dialogues, AddVariableAsksFiveQuadraticCoefficientsForTheThird) {
    make(EditorKind::Muskal, 2, 1);
    h->rec.store.quadCoef(3, 3) = 9;  // a left-over value is cleared
    // The empty answer is for Z*Z and has to write 0 over the 9; skipping the store on empty input
    // would leave the old value.
    typeLines(*h, {"y", "z", "1", "31", "13", "32", "23", "", "4"});
    addVariable(h->s, DialogueEntry::FromMenu);
    const char* rows[] = {"  Coefficient of Z*X1  in objective function ? 31",
                          "  Coefficient of X1*Z  in objective function ? 13",
                          "  Coefficient of Z*X2  in objective function ? 32",
                          "  Coefficient of X2*Z  in objective function ? 23",
                          "  Coefficient of Z*Z  in objective function ?",
                          "  Coefficient of Z  in constraint  1  ? 4"};
    for (int r = 6; r <= 11; ++r)
        EXPECT_EQ(h->row(r), rows[r - 6]) << h->dump();
    const ModelStore& st = h->rec.store;
    EXPECT_FLOAT_EQ(st.objCoef(3), 1);
    EXPECT_FLOAT_EQ(st.quadCoef(3, 1), 31);
    EXPECT_FLOAT_EQ(st.quadCoef(1, 3), 13);
    EXPECT_FLOAT_EQ(st.quadCoef(3, 2), 32);
    EXPECT_FLOAT_EQ(st.quadCoef(2, 3), 23);
    EXPECT_FLOAT_EQ(st.quadCoef(3, 3), 0);
    EXPECT_DOUBLE_EQ(coef(1, 3), 4);
    // The constraint coefficient is the last question: neither bounds nor kind follow for this
    // record.
    EXPECT_TRUE(h->keys.keys.empty());
}

// Two ways to leave without adding: declining, and a model that is already full.
TEST_F(Dialogues, AddVariableNoAndSizeLimit) {
    make(EditorKind::Orvane, 2, 1);
    typeLines(*h, {"n"});
    addVariable(h->s, DialogueEntry::FromMenu);
    EXPECT_EQ(h->rec.numVars, 2);

    make(EditorKind::Muskal, 1000, 1);  // the whole name table
    // The limit is reported after the confirmation, so the script still needs its "y"; the count
    // then stays at 1000.
    typeLines(*h, {"y"});
    addVariable(h->s, DialogueEntry::FromMenu);
    EXPECT_EQ(h->rec.numVars, 1000);
    EXPECT_EQ(h->row(4), HostRecord::limitMessage());
    EXPECT_EQ(h->keys.beeps, 1);
}

}  // namespace
}  // namespace oredit
