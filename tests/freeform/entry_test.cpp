// Free-format entry driven through whole scripted sessions in each editor: typing a model,
// the error reports and the reading that goes on after them, help and quit.
#include "freeform/entry.h"

#include <gtest/gtest.h>

#include "files/helpfile.h"
#include "host/storecodes.h"
#include "tests/freeform/session_helpers.h"

namespace oredit {
namespace {

using test::centredRow;
using test::rejectedRow;
using test::runUntilScriptEnds;
using test::typeLines;

// Each start() replaces the harness, so one test can run several independent sessions. Anything
// set on h->rec has to come after start() and before run(), and a reference into the record does
// not outlive the next start().
class FreeFormatSession : public ::testing::Test {
  protected:
    void start(EditorKind kind, int n, int m, int goals = 1) {
        h = std::make_unique<test::Harness>(kind);
        test::makeModel(h->rec, n, m, goals);
        h->rec.problemName = "TEST";
        // This key is the first in the queue, so lines typed by a test reach the prompt and not
        // the help screen. A test that wants to stop on the help screen itself clears the queue.
        h->keys.press(' ');  // the help screen that opens every entry
    }
    // Runs the entry; true when the script ran out (the screen shows that moment).
    bool run() {
        // The result is false when the entry returns by itself, as it does after a confirmed quit.
        // A test about quitting therefore expects false, while the others assert true before they
        // look at the screen or the model.
        return runUntilScriptEnds([this] { runFreeFormatEntry(h->s); });
    }
    // i is the constraint and j the variable, both counted from 1 as in the typed commands.
    double coef(int i, int j) const { return h->rec.getCoefficient(i, j); }
    std::unique_ptr<test::Harness> h;
};

// One session goes from the objective to the listing, so the values checked in the store and the
// rows checked on the screen come from the same typed text.
TEST_F(FreeFormatSession, OrvaneTypesAModelAndListsIt) {
    start(EditorKind::Orvane, 3, 2);
    // An empty line ends the objective, the bounds and the integer list. The constraints need
    // none: the relation completes constraint 1 and moves on to 2, and since 2 is the last one of
    // this model, its relation leads back to the prompt, where B is read as a command.
    typeLines(*h, {"MAX", "3x1 + 2x2 -", "x3", "",                   // objective over two lines
                   "1", "x1 + x2 +", "x3 <= 10", "2x1 - x3 >= 1E1",  // both constraints
                   "B", "0 <= x1 <= 40", "x2 >= 2", "", "INT", "x2", "", "DM"});
    ASSERT_TRUE(run()) << h->dump();
    const ModelStore& st = h->rec.store;
    EXPECT_EQ(h->rec.objSense, 1);
    EXPECT_FLOAT_EQ(st.objCoef(1), 3);
    EXPECT_FLOAT_EQ(st.objCoef(2), 2);
    // The minus that ends the second objective line applies to x3 on the third, and a name without
    // a number counts as 1, which gives -1.
    EXPECT_FLOAT_EQ(st.objCoef(3), -1);
    EXPECT_DOUBLE_EQ(coef(1, 3), 1);
    EXPECT_EQ(relationOf(st, 1), Relation::Less);
    EXPECT_FLOAT_EQ(st.conRhs(2), 10);
    EXPECT_EQ(relationOf(st, 2), Relation::Greater);
    // x2 is not named in constraint 2, so its coefficient there is 0.
    EXPECT_DOUBLE_EQ(coef(2, 2), 0);
    EXPECT_FLOAT_EQ(st.varUpper(1), 40);
    EXPECT_FLOAT_EQ(st.varLower(2), 2);
    EXPECT_EQ(varKindOf(st, 2), VarKind::Integer);
    EXPECT_EQ(h->rec.boundsFlag(), 1);

    // The bounds part lists only what differs from the defaults 0 and 1E+30: X1 shows its upper
    // bound alone, X2 its lower bound alone, and X3 is absent. The doubled blank in "X1 <=  40"
    // comes from the number text, which keeps a blank in the sign's place for a value that is not
    // negative.
    const char* rows[] = {"Free Format Model for TEST",
                          "",
                          ">> Max   3X1+ 2X2-1X3",
                          ">>Subject to",
                          ">> (1)  1X1+ 1X2+ 1X3 <= 10",
                          ">> (2)  2X1-1X3 >= 10",
                          ">>Bounds",
                          ">> X1 <=  40",
                          ">>  2 <= X2",
                          ">>Integer",
                          ">> X2"};
    // Screen rows count from 1 and the array from 0, hence r - 1.
    for (int r = 1; r <= 11; ++r)
        EXPECT_EQ(h->row(r), rows[r - 1]) << "row " << r << "\n" << h->dump();
    // The script ends while the listing waits for a key, so row 25 still holds the continue text.
    EXPECT_EQ(h->row(25), centredRow(h->rec.hostText(text::continueText)));
}

TEST_F(FreeFormatSession, EchoedLabelsAndSignCarriedToTheNextLine) {
    start(EditorKind::Orvane, 2, 2);
    typeLines(*h, {"1", "3x1 -", "-2x2 <= 4"});
    ASSERT_TRUE(run());
    // The prompt is on row 3 and typed lines are echoed from row 4 on. The checks of rows 4 and 5
    // in the later tests rest on this layout.
    EXPECT_EQ(h->row(3), "?= 1");
    EXPECT_EQ(h->row(4), "1>> 3x1 -");
    // The label stays 1 until a relation completes the constraint, then the next row opens with 2.
    EXPECT_EQ(h->row(5), "1>> -2x2 <= 4");
    EXPECT_EQ(h->row(6), "2>>");
    EXPECT_DOUBLE_EQ(coef(1, 1), 3);
    EXPECT_DOUBLE_EQ(coef(1, 2), 2);  // «3X -» then «-2X2»: minus minus
    EXPECT_FLOAT_EQ(h->rec.store.conRhs(1), 4);
}

// A right-hand side is read as a whole number text, exponent included, as bound values
// are: «x1 <= 1E5» means 100000, not 1 followed by a name that is dropped.
TEST_F(FreeFormatSession, RightHandSideMayUseAnExponent) {
    start(EditorKind::Orvane, 3, 2);
    // Two constraints are completed one after the other. In the second, reading stops after the
    // number 10, so the term 4x3 behind it is dropped and x3 keeps a zero coefficient in that row.
    typeLines(*h, {"1", "x1 <= 1E5", "3x1 + 2x2 <= 10 + 4x3"});
    ASSERT_TRUE(run());
    EXPECT_FLOAT_EQ(h->rec.store.conRhs(1), 100000);
    EXPECT_FLOAT_EQ(h->rec.store.conRhs(2), 10);
    EXPECT_DOUBLE_EQ(coef(2, 3), 0);
}

TEST_F(FreeFormatSession, RepeatedVariableKeepsTheLastValueAndStarMultiplies) {
    start(EditorKind::Orvane, 2, 1);
    // x1 appears with 3 and then with 2: the result is 2, not the sum 5. The blanks around the
    // second star make no difference to 4 * x2.
    typeLines(*h, {"1", "3*x1 + 2x1 + 4 * x2 = 6"});
    ASSERT_TRUE(run());
    EXPECT_DOUBLE_EQ(coef(1, 1), 2);
    EXPECT_DOUBLE_EQ(coef(1, 2), 4);
    EXPECT_EQ(relationOf(h->rec.store, 1), Relation::Equal);
}

// A line ending in an operator carries it to the next line; a repeated variable keeps its
// last value.
TEST_F(FreeFormatSession, ObjectiveLinesJoinedBySignsAtTheirEnds) {
    // x and y are the coefficients expected for the first two variables once the objective is
    // finished.
    struct Case {
        std::vector<std::string> lines;
        float x, y;
    };
    // A sign at the end of a line multiplies with one at the start of the next: "3x -" then "2y"
    // gives -2, while "3x -" then "-2y" gives 2. The last case has a single line, so only its
    // first text exists.
    const Case cases[] = {
        {{"3x +", "2y"}, 3, 2},
        {{"3x -", "2y"}, 3, -2},
        {{"3x -", "-2y"}, 3, 2},
        {{"3x + 2x"}, 2, 0},
    };
    for (const Case& c : cases) {
        start(EditorKind::Orvane, 3, 1);
        h->rec.store.varName(1) = "X";
        h->rec.store.varName(2) = "Y";
        // The third variable is in none of the lines. Its old 9 has to become 0, which shows that
        // a finished objective replaces the linear one as a whole.
        h->rec.store.objCoef(3) = 9;
        h->keys.line("MIN");
        typeLines(*h, c.lines);
        // The empty line finishes the objective. Without it the session would still be waiting for
        // more terms.
        h->keys.line("");
        ASSERT_TRUE(run());
        std::string what =
            "lines «" + c.lines[0] + "»" + (c.lines.size() > 1 ? " «" + c.lines[1] + "»" : "");
        EXPECT_FLOAT_EQ(h->rec.store.objCoef(1), c.x) << what;
        EXPECT_FLOAT_EQ(h->rec.store.objCoef(2), c.y) << what;
        EXPECT_FLOAT_EQ(h->rec.store.objCoef(3), 0) << what << ": not mentioned is 0";
        EXPECT_EQ(h->rec.objSense, -1) << what;
        EXPECT_EQ(h->keys.beeps, 0) << what;
    }
}

// The six bound forms, exponents in bound values, a fixed variable, and the two refusals;
// X1 starts with bounds 1 and 50 so that a bound the line does not give shows unchanged.
TEST_F(FreeFormatSession, BoundLinesSetWhatTheyGive) {
    // The bounds are those expected after the line, for refused lines too. A message is given
    // without the words that end row 25, which rejectedRow adds.
    struct Case {
        const char* line;
        float lower, upper;
        const char* message;  // nullptr: accepted, bounds flag set
    };
    // A bound may stand on either side of the name, and "<" counts as "<=". In "x1 <= 0.5" the new
    // upper bound is below the lower bound 1, and that refusal sets X1 back to 0 and 1e30. The
    // syntax error and the undefined name leave 1 and 50 as they were.
    const Case cases[] = {
        {"0 <= x1 <= 40", 0, 40, nullptr},
        {"x1 <= 40", 1, 40, nullptr},
        {"2 <= x1", 2, 50, nullptr},
        {"40 >= X1 >= 0", 0, 40, nullptr},
        {"x1 >= 2", 2, 50, nullptr},
        {"40 >= X1", 1, 40, nullptr},
        {"X1 < 1E5", 1, 100000, nullptr},
        {"5 <= X1 <= 5", 5, 5, nullptr},
        {"x1 <= 0.5", 0, 1e30f, "Bound error, "},
        {"X1=5", 1, 50, "Syntax error, "},
        {"x9 <= 3", 1, 50, "Undefined variable X9, "},
    };
    for (const Case& c : cases) {
        start(EditorKind::Orvane, 2, 1);
        h->rec.store.varLower(1) = 1;
        h->rec.store.varUpper(1) = 50;
        typeLines(*h, {"B", c.line});
        // An accepted line is followed by a wait for further bounds, so an empty line is needed to
        // get back to the prompt. After a refused line the script stops at the message, which
        // keeps it on row 25 for the check.
        if (!c.message) h->keys.line("");
        ASSERT_TRUE(run()) << c.line;
        EXPECT_FLOAT_EQ(h->rec.store.varLower(1), c.lower) << "line «" << c.line << "»";
        EXPECT_FLOAT_EQ(h->rec.store.varUpper(1), c.upper) << "line «" << c.line << "»";
        // A refused line leaves the flag at 0, even the one that resets the bounds.
        EXPECT_EQ(h->rec.boundsFlag(), c.message ? 0 : 1) << "line «" << c.line << "»";
        EXPECT_EQ(h->row(25), c.message ? rejectedRow(*h, c.message)
                                        : centredRow("Enter 'H' to see all commands, 'Q' to quit."))
            << "line «" << c.line << "»";
    }

    // An empty first line leaves at once: no continue wait, nothing changed.
    start(EditorKind::Orvane, 2, 1);
    typeLines(*h, {"B", ""});
    ASSERT_TRUE(run());
    EXPECT_EQ(h->row(3), "?=");
    EXPECT_EQ(h->row(25), centredRow("Enter 'H' to see all commands, 'Q' to quit."));
    EXPECT_EQ(h->rec.boundsFlag(), 0);
}

TEST_F(FreeFormatSession, KindLinesMarkAndUnmarkVariables) {
    start(EditorKind::Orvane, 3, 1);
    h->rec.store.varUpper(1) = 7;
    // Kinds are typed one name to a line, and an empty line ends the list. CON takes the integer
    // mark off x2 again while x3 keeps it.
    typeLines(*h, {"INT", "x2", "x3", "", "CON", "X2", "", "BIN", "X9"});
    // This key answers the message about X9. Without it the wait would take the first character of
    // the next line.
    h->keys.press('k');
    typeLines(*h, {"x1"});
    ASSERT_TRUE(run());
    EXPECT_EQ(varKindOf(h->rec.store, 1), VarKind::Binary);
    EXPECT_EQ(varKindOf(h->rec.store, 2), VarKind::Continuous);
    EXPECT_EQ(varKindOf(h->rec.store, 3), VarKind::Integer);
    EXPECT_EQ(h->keys.beeps, 1) << "X9 is undefined";
    // The command is echoed on row 3 and the faulty X9 on row 4, so the next line belongs on row
    // 5.
    EXPECT_EQ(h->row(5), ">> x1") << "reading goes on below the faulty line\n" << h->dump();
    EXPECT_FLOAT_EQ(h->rec.store.varUpper(1), 7) << "a binary variable keeps its bounds";
    EXPECT_FLOAT_EQ(h->rec.store.varLower(1), 0);
}

// Each error is reported on row 25 with its exact text, and reading goes on below the
// faulty line with the same label.
struct ErrorCase {
    const char* what;
    std::vector<std::string> before;  // lines up to the faulty one
    std::string message;
    std::vector<std::string> after;  // lines after the key
    int row;                         // where the line after the key is echoed
    const char* echoed;
};

// The test framework finds this by argument lookup in the namespace of ErrorCase. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.what;
}

class ErrorReports : public FreeFormatSession, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorReports, ShowTheMessageAndReadOn) {
    const ErrorCase& c = GetParam();
    // The message and the reading after it cannot be seen in one session, since the script's end
    // fixes the screen. Pass 0 stops at the message; pass 1 repeats the same lines, presses the
    // key and types on.
    for (int pass = 0; pass < 2; ++pass) {
        start(EditorKind::Orvane, 2, 2);
        // The lower bound 10 makes "x1 <= 5" cross the bounds in the bound case. The other cases
        // do not depend on it.
        h->rec.store.varLower(1) = 10;
        typeLines(*h, c.before);
        if (pass == 1) {
            h->keys.press('x');
            typeLines(*h, c.after);
        }
        ASSERT_TRUE(run());
        if (pass == 0) {
            EXPECT_EQ(h->row(25), rejectedRow(*h, c.message)) << h->dump();
            EXPECT_EQ(h->keys.beeps, 1);
        } else {
            // The row number is that of the last echoed line. For the command error it is row 3,
            // because a fresh prompt is shown in the place of the refused one.
            EXPECT_EQ(h->row(c.row), c.echoed) << h->dump();
        }
    }
}

// A line that starts with a relation is refused even though the line before it gave terms; with
// two lines typed before the message, its next echo is on row 6 and not 5. Names appear in the
// message in capitals. In the kind list a comma does not separate names, so "x1,x2" is looked up
// as the one name X1,X2.
INSTANTIATE_TEST_SUITE_P(
    FreeFormat, ErrorReports,
    ::testing::Values(
        ErrorCase{"command", {"D0"}, "Command error, ", {}, 3, "?="},
        ErrorCase{"syntax", {"1", "x1 + <= 4"}, "Syntax error, ", {"x1 <= 4"}, 5, "1>> x1 <= 4"},
        ErrorCase{
            "lone number", {"1", "x1 + 3 + 2x2 <= 10"}, "Syntax error, ", {"x2<1"}, 5, "1>> x2<1"},
        ErrorCase{"undefined",
                  {"1", "x1 + q9 <= 3"},
                  "Undefined variable Q9, ",
                  {"x2 <= 3"},
                  5,
                  "1>> x2 <= 3"},
        ErrorCase{
            "relation alone", {"1", "x1 + x2", "<= 4"}, "Syntax error, ", {"x2<1"}, 6, "1>> x2<1"},
        ErrorCase{"bound", {"B", "x1 <= 5"}, "Bound error, ", {"x2 <= 7"}, 5, ">> x2 <= 7"},
        ErrorCase{"bound syntax", {"B", "x1 = 5"}, "Syntax error, ", {"x2 <= 7"}, 5, ">> x2 <= 7"},
        ErrorCase{"kind name", {"BIN", "x1,x2"}, "Undefined variable X1,X2, ", {"x2"}, 5, ">> x2"}),
    [](const auto& info) {
        // A test name may not contain blanks, so "lone number" becomes lone_number. The names also
        // have to differ from one another.
        std::string n = info.param.what;
        for (auto& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// Constraints and objectives differ after an error: a constraint goes on collecting with the terms
// already read, while an objective left by an empty line keeps its old coefficients and criterion.
TEST_F(FreeFormatSession, AfterAnErrorValuesStayAndAnEmptyLineAbandons) {
    start(EditorKind::Orvane, 2, 2);
    typeLines(*h, {"1", "x1 + q9 <= 3"});
    h->keys.press('x');
    typeLines(*h, {"x2 <= 3"});
    ASSERT_TRUE(run());
    EXPECT_DOUBLE_EQ(coef(1, 1), 1);  // taken before the faulty name
    EXPECT_DOUBLE_EQ(coef(1, 2), 1);
    EXPECT_FLOAT_EQ(h->rec.store.conRhs(1), 3);

    start(EditorKind::Orvane, 2, 1);
    h->rec.store.objCoef(1) = 5;
    typeLines(*h, {"MIN", "x1 + q9"});
    h->keys.press('x');
    // The empty line gives up the objective begun with MIN, and DO then lists the one in the
    // model, still Max with 5X1.
    typeLines(*h, {"", "DO"});
    ASSERT_TRUE(run());
    EXPECT_FLOAT_EQ(h->rec.store.objCoef(1), 5);
    EXPECT_EQ(h->rec.objSense, 1);
    EXPECT_EQ(h->row(4), ">> Max   5X1");
}

TEST_F(FreeFormatSession, ErrorBeyondRow25WidthKeepsTryAgain) {
    start(EditorKind::Orvane, 1, 1);
    // The name has 60 letters, too many to fit on the row with the rest of the message. It is the
    // name that gets shortened, so the request to try again and the continue text remain whole.
    typeLines(*h, {"1", "x1 + " + std::string(60, 'a') + " <= 3"});
    ASSERT_TRUE(run());
    std::string r = h->row(25);
    EXPECT_LE(r.size(), 78u);
    EXPECT_NE(r.find("Undefined variable AAAA"), std::string::npos) << r;
    EXPECT_NE(r.find("try again. " + h->rec.hostText(text::continueText)), std::string::npos) << r;
}

TEST_F(FreeFormatSession, ConstraintWithoutRelationIsRefused) {
    start(EditorKind::Orvane, 2, 2);
    // The old 9 and 4 tell whether the refused line wrote anything: x1 was typed with coefficient
    // 1, so a 9 afterwards means that the row was left alone.
    h->rec.setCoefficient(1, 1, 9);
    h->rec.store.conRhs(1) = 4;
    typeLines(*h, {"1", "x1 + x2", ""});
    ASSERT_TRUE(run());
    EXPECT_EQ(h->row(25), rejectedRow(*h, "No relation in constraint 1, "));
    EXPECT_DOUBLE_EQ(coef(1, 1), 9);
    EXPECT_FLOAT_EQ(h->rec.store.conRhs(1), 4);

    // The same refusal once more, now carried on past its key: constraint 1 is asked for again,
    // and the complete line replaces the old 9.
    start(EditorKind::Orvane, 2, 2);
    h->rec.setCoefficient(1, 1, 9);
    typeLines(*h, {"1", "x1 + x2", ""});
    h->keys.press('x');
    typeLines(*h, {"x1 + x2 <= 5", ""});  // typed again; then constraint 2 is left
    ASSERT_TRUE(run());
    EXPECT_DOUBLE_EQ(coef(1, 1), 1);
    EXPECT_FLOAT_EQ(h->rec.store.conRhs(1), 5);
    EXPECT_EQ(h->row(25), centredRow("Enter 'H' to see all commands, 'Q' to quit."));
}

// A constraint typed again replaces the whole row: a variable the new line leaves out is
// gone from it, not kept from before.
TEST_F(FreeFormatSession, ReenteredConstraintDropsTheVariablesItLeavesOut) {
    // The rule holds in the three editors alike, so the same script runs in each of them.
    for (EditorKind kind : {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal}) {
        start(kind, 3, 2);
        const char* what = h->s.variant.programName;
        // The names are set to X, Y and Z, so that one typed line fits whatever the editor.
        for (int j = 1; j <= 3; ++j)
            h->rec.store.varName(j) = std::string(1, "XYZ"[j - 1]);
        // The 4Z in row 1 checks that clearing row 2 does not touch its neighbour. Row 2 starts
        // with 7X and 3Z; the typed line gives X anew and leaves Z out.
        h->rec.setCoefficient(1, 3, 4);
        h->rec.setCoefficient(2, 1, 7);
        h->rec.setCoefficient(2, 3, 3);
        typeLines(*h, {"2", "X + Y <= 5"});
        ASSERT_TRUE(run()) << what << "\n" << h->dump();
        EXPECT_DOUBLE_EQ(coef(2, 1), 1) << what;
        EXPECT_DOUBLE_EQ(coef(2, 2), 1) << what;
        EXPECT_DOUBLE_EQ(coef(2, 3), 0) << what << ": the old 3Z is gone";
        EXPECT_EQ(h->rec.countNonzeros(), 3) << what;  // X and Y in row 2, Z in row 1
        EXPECT_DOUBLE_EQ(coef(1, 3), 4) << what;
        EXPECT_FLOAT_EQ(h->rec.store.conRhs(2), 5) << what;
        EXPECT_EQ(relationOf(h->rec.store, 2), Relation::Less) << what;
    }
}

TEST_F(FreeFormatSession, RelationInAnObjectiveIsASyntaxError) {
    start(EditorKind::Orvane, 2, 1);
    // An objective has no right-hand side, so the relation is refused although both terms before
    // it are correct.
    typeLines(*h, {"MAX", "x1 + x2 <= 4"});
    ASSERT_TRUE(run());
    EXPECT_EQ(h->row(25), rejectedRow(*h, "Syntax error, "));
}

TEST_F(FreeFormatSession, EmptyFirstLineLeavesLaterConstraints) {
    start(EditorKind::Orvane, 1, 4);
    h->rec.store.conRhs(3) = 8;
    // After constraint 2 the session asks for constraint 3. The empty line there ends the whole
    // command, so 3 keeps its right-hand side 8 and 4 is never asked for.
    typeLines(*h, {"2", "x1 <= 1", ""});
    ASSERT_TRUE(run());
    EXPECT_FLOAT_EQ(h->rec.store.conRhs(2), 1);
    EXPECT_FLOAT_EQ(h->rec.store.conRhs(3), 8);
    // Finished: straight back to the prompt, no continue text.
    EXPECT_EQ(h->row(25), centredRow("Enter 'H' to see all commands, 'Q' to quit."));
}

TEST_F(FreeFormatSession, AddConstraintAnsweredYesEntersTheNewRow) {
    start(EditorKind::Orvane, 2, 1);
    h->rec.objSense = -1;
    // The added row depends on the answer y. Both "yes" and "n" leave the count at 1 and end in
    // the continue wait, which is why a key stands between the two commands.
    typeLines(*h, {"IC", "yes"});
    h->keys.press('x');
    typeLines(*h, {"IC", "n"});
    ASSERT_TRUE(run());
    EXPECT_EQ(h->rec.numCons, 1);
    EXPECT_EQ(h->row(25), centredRow(h->rec.hostText(text::continueText)));

    // The answer y raises the count before anything is typed for the new row, and entry goes
    // straight on with the label of row 2.
    start(EditorKind::Orvane, 2, 1);
    typeLines(*h, {"IC", "y"});
    ASSERT_TRUE(run());
    EXPECT_EQ(h->rec.numCons, 2);
    EXPECT_EQ(h->row(4), "Are you sure to add one constraint (Y/N)? y");
    EXPECT_EQ(h->row(5), "2>>");

    start(EditorKind::Orvane, 2, 1);
    typeLines(*h, {"IC", "y", "x1 + x2 >= 2"});
    ASSERT_TRUE(run());
    EXPECT_DOUBLE_EQ(coef(2, 2), 1);
    EXPECT_FLOAT_EQ(h->rec.store.conRhs(2), 2);
    EXPECT_EQ(relationOf(h->rec.store, 2), Relation::Greater);

    // The place a deleted constraint left starts empty when a constraint is added again.
    start(EditorKind::Orvane, 2, 2);
    h->rec.setCoefficient(1, 1, 4.0f);
    h->rec.setCoefficient(2, 1, 7.0f);
    h->rec.setCoefficient(2, 2, 8.0f);
    // Deleting constraint 1 moves row 2 up, so 7 and 8 are then in row 1. The new row 2 must not
    // show them again: with only x2 typed, its x1 is 0, and the model has 3 nonzeros, namely 7, 8
    // and 1.
    typeLines(*h, {"EC", "1", "y"});
    h->keys.press('x');
    typeLines(*h, {"IC", "y", "x2 <= 5"});
    ASSERT_TRUE(run());
    EXPECT_EQ(h->rec.numCons, 2);
    EXPECT_DOUBLE_EQ(coef(1, 1), 7);
    EXPECT_DOUBLE_EQ(coef(1, 2), 8);
    EXPECT_DOUBLE_EQ(coef(2, 1), 0);
    EXPECT_DOUBLE_EQ(coef(2, 2), 1);
    EXPECT_EQ(h->rec.countNonzeros(), 3);

    // No room left: the limit is shown on row 25 with a beep, and after its key the
    // prompt returns without the continue wait.
    for (bool keyAfterLimit : {false, true}) {
        start(EditorKind::Orvane, 2, 1);
        // The count is set to the largest signed 16-bit value directly, without rows behind it, so
        // the next addition has to be refused before anything is stored.
        h->rec.numCons = 32767;
        typeLines(*h, {"IC", "y"});
        if (keyAfterLimit) h->keys.press('x');
        ASSERT_TRUE(run());
        EXPECT_EQ(h->row(25), keyAfterLimit
                                  ? centredRow("Enter 'H' to see all commands, 'Q' to quit.")
                                  : centredRow(HostRecord::limitMessage()));
        EXPECT_EQ(h->keys.beeps, 1);
        EXPECT_EQ(h->rec.numCons, 32767);
        // The count goes back to the one row that exists before the next start() or the end of the
        // test destroys the harness.
        h->rec.numCons = 1;
    }
}

TEST_F(FreeFormatSession, DisplaysWriteBelowThePrompt) {
    start(EditorKind::Orvane, 2, 1);
    h->rec.setCoefficient(1, 1, -3);
    h->rec.setCoefficient(1, 2, 2);
    h->rec.store.conRhs(1) = 4;
    h->rec.store.conType(1) = 0;
    typeLines(*h, {"D1"});
    // The key ends the display of constraint 1. The next display begins again on row 4 and does
    // not continue below the old one.
    h->keys.press('x');
    typeLines(*h, {"DB2"});
    ASSERT_TRUE(run());
    // X2 has its default bounds, and a bounds display asked for by number shows them both, unlike
    // the model listing, which leaves defaults out.
    EXPECT_EQ(h->row(4), ">>  0 <= X2 <= 1E+30");

    start(EditorKind::Orvane, 2, 1);
    h->rec.setCoefficient(1, 1, -3);
    h->rec.setCoefficient(1, 2, 2);
    h->rec.store.conRhs(1) = 4;
    typeLines(*h, {"D1"});
    ASSERT_TRUE(run());
    // A negative number brings its own sign, while a positive one follows a plus and keeps a blank
    // for the sign, hence "+ 2X2".
    EXPECT_EQ(h->row(4), ">> -3X1+ 2X2 = 4");
}

TEST_F(FreeFormatSession, HelpScreenAndQuit) {
    start(EditorKind::Orvane, 1, 1);
    // Removing the opening key makes the script end on the help screen.
    h->keys.keys.clear();
    ASSERT_TRUE(run());
    auto help = readHelpItems(h->platform.findHelpFile("TORVA.TXT"), 45, 23);
    // The trailing blanks of the help lines are taken off because the screen rows are compared
    // without them.
    for (auto& line : help)
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
    EXPECT_EQ(h->row(1), centredRow("Free Format LP Model Entry for TEST"));
    EXPECT_EQ(h->row(2), help[0]);
    EXPECT_EQ(h->row(15), help[13]);
    EXPECT_EQ(h->row(16), help[14]);
    EXPECT_EQ(h->row(24), help[22]);
    EXPECT_EQ(h->con.screen().cell(15, 1).foreground(), h->rec.normalColour);
    EXPECT_EQ(h->con.screen().cell(16, 1).foreground(), h->rec.fieldColour);

    start(EditorKind::Orvane, 1, 1);
    // Blanks around the command do not matter. The answer n takes back the quit, and the session
    // accepts h as its next command.
    typeLines(*h, {" q "});
    h->keys.press('n');
    typeLines(*h, {"h"});
    ASSERT_TRUE(run());
    EXPECT_EQ(h->row(2), help[0]) << "H shows the help screen again";

    start(EditorKind::Orvane, 1, 1);
    typeLines(*h, {"QUIT"});
    // The entry itself has to take the Enter after the answer; a key left in the queue would reach
    // whatever reads the keyboard next.
    h->keys.press('Y').enter();
    EXPECT_FALSE(run());
    EXPECT_FALSE(h->s.outputChannel.isOpen());
    EXPECT_TRUE(h->keys.keys.empty()) << "the Enter typed after the answer is the answer's";
}

TEST_F(FreeFormatSession, TaberinGoalsWithCriterionKeywords) {
    start(EditorKind::Taberin, 2, 1, 2);
    // Goal 2 starts as a maximum, so that the later -1 can only come from the typed MIN.
    h->rec.store.goalSense(2) = 1;
    // OBJ starts with goal 1, and an empty line ends a goal and goes on to the next. The criterion
    // may begin a line of terms, as with MAXIMIZE, or stand on a line by itself, as MIN does.
    typeLines(*h, {"OBJ", "MAXIMIZE 3x1 +", "2x2", "", "MIN", "x2", "", "1", "x1 + x2 = 3", "B",
                   "x2 <= 4", "", "DM"});
    ASSERT_TRUE(run()) << h->dump();
    const ModelStore& st = h->rec.store;
    EXPECT_EQ(st.goalSense(1), 1);
    EXPECT_FLOAT_EQ(st.goalCoef(1, 1), 3);
    EXPECT_FLOAT_EQ(st.goalCoef(1, 2), 2);
    EXPECT_EQ(st.goalSense(2), -1);
    EXPECT_FLOAT_EQ(st.goalCoef(2, 1), 0);
    EXPECT_FLOAT_EQ(st.goalCoef(2, 2), 1);
    // The goals are listed one to a row and followed by a blank row, which the single objective of
    // the first test does not have.
    const char* rows[] = {"Free Format Model for TEST",
                          "",
                          ">> Max   3X1+ 2X2",
                          ">> Min   1X2",
                          "",
                          ">>Subject to",
                          ">> (1)  1X1+ 1X2 = 3",
                          ">>Bounds",
                          ">> X2 <=  4",
                          ""};
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(h->row(r), rows[r - 1]) << "row " << r << "\n" << h->dump();

    // A new entry on the same model: "DO" writes every goal below the prompt.
    h->keys.press(' ');
    typeLines(*h, {"DO"});
    ASSERT_TRUE(run());
    EXPECT_EQ(h->row(4), ">> Max   3X1+ 2X2");
    EXPECT_EQ(h->row(5), ">> Min   1X2");
}

TEST_F(FreeFormatSession, TaberinGoalLabelsAndAddedGoal) {
    start(EditorKind::Taberin, 2, 1, 1);
    h->rec.store.varName(2) = "Y";
    // The answer y adds goal 2 and opens its entry. "maxy" has no blank, so the keyword has to be
    // split from the variable Y.
    typeLines(*h, {"IO", "y", "maxy"});
    ASSERT_TRUE(run());
    EXPECT_EQ(h->rec.numGoals, 2);
    EXPECT_EQ(h->row(5), "OBJ2>> maxy");
    // The label remains OBJ2 because no empty line has ended the goal yet; the criterion is
    // nevertheless stored already.
    EXPECT_EQ(h->row(6), "OBJ2>>");
    EXPECT_EQ(h->rec.store.goalSense(2), 1) << "the keyword counts at once";
}

TEST_F(FreeFormatSession, TaberinHelpSplitsFifteenAndEight) {
    start(EditorKind::Taberin, 1, 1);
    h->keys.keys.clear();
    ASSERT_TRUE(run());
    EXPECT_EQ(h->row(1), centredRow("Free Format GP Model Entry for TEST"));
    // Rows 2 to 16 are in the normal colour and rows 17 to 24 in the field colour, one line later
    // than in the Orvane help screen.
    EXPECT_EQ(h->con.screen().cell(16, 1).foreground(), h->rec.normalColour);
    EXPECT_EQ(h->con.screen().cell(17, 1).foreground(), h->rec.fieldColour);
}

TEST_F(FreeFormatSession, MuskalQuadraticObjective) {
    start(EditorKind::Muskal, 2, 1);
    h->rec.store.quadCoef(2, 2) = 7;  // not mentioned: kept
    h->rec.objSense = 1;
    // A square is typed with **2 and a product with a star between two names. The minus at the end
    // of the first line belongs to 3x2, a linear term.
    typeLines(*h, {"MIN", "2x1**2 + x1*x2 -", "3x2", "", "1", "x1 + x2 <= 4", "DM"});
    ASSERT_TRUE(run()) << h->dump();
    const ModelStore& st = h->rec.store;
    EXPECT_EQ(h->rec.objSense, -1);
    EXPECT_FLOAT_EQ(st.quadCoef(1, 1), 2);
    EXPECT_FLOAT_EQ(st.quadCoef(1, 2), 1);
    // The product is stored under the order in which it was typed, (1,2), and is not mirrored to
    // (2,1).
    EXPECT_FLOAT_EQ(st.quadCoef(2, 1), 0);
    EXPECT_FLOAT_EQ(st.objCoef(2), -3);  // the operator ending a line carries to the next
    EXPECT_FLOAT_EQ(st.quadCoef(2, 2), 7);
    // Linear terms come first, then the quadratic ones. X1 has no linear coefficient and is left
    // out, and this editor writes no blank after a plus.
    EXPECT_EQ(h->row(3), ">> Min  -3X2+2X1**2+1X1*X2+7X2**2");
    EXPECT_EQ(h->row(5), ">> (1) 1X1+1X2 <= 4");
}

// Only the exponent 2 is accepted. A relation sign has no meaning in this objective, so "x1<5" is
// looked up as one name and reported as undefined, not as a syntax error.
TEST_F(FreeFormatSession, MuskalObjectiveErrors) {
    start(EditorKind::Muskal, 2, 1);
    typeLines(*h, {"MAX", "x1**3"});
    ASSERT_TRUE(run());
    EXPECT_EQ(h->row(25), rejectedRow(*h, "Syntax error, "));

    start(EditorKind::Muskal, 2, 1);
    typeLines(*h, {"MAX", "x1<5"});
    ASSERT_TRUE(run());
    EXPECT_EQ(h->row(25), rejectedRow(*h, "Undefined variable X1<5, "));
}

}  // namespace
}  // namespace oredit
