// The pieces of the model language read and written one at a time: number texts, terms
// and command recognition.
#include <gtest/gtest.h>

#include <cmath>

#include "freeform/commands.h"
#include "freeform/terms.h"
#include "host/text.h"
#include "listing/listing.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

// The number is read from the normalised text, as the code under test does it, so both functions
// are checked along one path.
TEST(TypedText, NormalFormAndLeadingNumber) {
    struct Case {
        const char* in;
        const char* normal;
        // Blanks go before the relations are shortened, which is why "< =" also becomes "<". The
        // letter D works as an exponent like E: -2.5D2 is -250. An exponent without digits is
        // ignored, so "1E+" gives 1, and a text without a leading number gives 0.
        double number;
    } cases[] = {
        {"x1 + 2 x2 <= 10", "X1+2X2<10", 0},
        {"3x1", "3X1", 3},
        {"a => b", "A>B", 0},
        {"< =", "<", 0},
        {"1e5", "1E5", 100000},
        {"-2.5d2x", "-2.5D2X", -250},
        {"+", "+", 0},
        {"- .5", "-.5", -0.5},
        {"1E+", "1E+", 1},
        {"12345678", "12345678", 12345678},
    };
    for (const auto& c : cases) {
        std::string n = normaliseCommandText(c.in);
        EXPECT_EQ(n, c.normal) << "input: «" << c.in << "»";
        EXPECT_DOUBLE_EQ(readLeadingNumber(n), c.number) << "input: «" << c.in << "»";
    }
}

// A text starts with a minus or a blank, has no zero before the decimal point and carries at most
// seven significant digits.
TEST(PlainNumberText, FixedAndExponentForms) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, " 0"},
        {-0.0, " 0"},
        {40, " 40"},
        {-2.5, "-2.5"},
        {0.5, " .5"},
        {0.0001, " .0001"},
        {1234567, " 1234567"},
        {1e-7, " .0000001"},
        {1e30, " 1E+30"},
        {12345678, " 1.234568E+07"},
        {1.0 / 30, " 3.333333E-02"},
        {1e-8, " 1E-08"},
        {-1e-8, "-1E-08"},
        {10000000, " 1E+07"},           // e = 8: past the fixed places
        {9999999, " 9999999"},          // seven digits still fixed
        {0.1234567, " .1234567"},       // k - e = 7
        {0.01234567, " 1.234567E-02"},  // k - e = 8
        {1.5, " 1.5"},
        {100, " 100"},
        {123.456, " 123.456"},
        {1e15, " 1E+15"},
        {1e300, " 3.402823E+38"},  // beyond single precision: the largest single value
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainNumberText(c.value), c.text) << "value: " << c.value;
}

// A small set of awkward names: one in lower case with a point and digit, and one that occurs
// twice.
class TermReading : public ::testing::Test {
  protected:
    TermReading() {
        test::makeModel(rec, 3, 1);
        rec.store.varName(2) = "y.2";  // names are matched in normal form
        rec.store.varName(3) = "X1";   // a second X1: the first one counts
    }
    HostRecord rec{EditorKind::Orvane};
};

TEST_F(TermReading, Terms) {
    // The index is built after the fixture has set the names, so that it is made from these and
    // not from the defaults.
    VariableIndex names(rec);
    // The value already includes the signs, while the kind is the first operator alone: "--3X1" is
    // of kind Minus with value 3. A relation has no variable, so var is 0, and its rest is empty
    // because text after the right-hand side is dropped.
    struct Case {
        const char* text;
        TermStatus status;
        TermKind kind;
        double value;
        int var;
        const char* rest;
    } cases[] = {
        {"+3X1+2Y.2", TermStatus::Read, TermKind::Plus, 3, 1, "+2Y.2"},
        {"-X1", TermStatus::Read, TermKind::Minus, -1, 1, ""},
        {"--3X1", TermStatus::Read, TermKind::Minus, 3, 1, ""},
        {"+-3X1", TermStatus::Read, TermKind::Plus, -3, 1, ""},
        {"+3*Y.2<5", TermStatus::Read, TermKind::Plus, 3, 2, "<5"},
        {"<10+4X1", TermStatus::Read, TermKind::Less, 10, 0, ""},
        {"<1E5", TermStatus::Read, TermKind::Less, 100000, 0, ""},  // exponent in a right-hand side
        {">-2.5", TermStatus::Read, TermKind::Greater, -2.5, 0, ""},
        {"=X1", TermStatus::SyntaxError, TermKind::Equal, 0, 0, ""},  // no number after it
        {"<=5", TermStatus::SyntaxError, TermKind::Less, 0, 0, ""},   // an "=" the text kept
        {"<1E99", TermStatus::OutOfRange, TermKind::Less, 0, 0, ""},
        {">-1E40", TermStatus::OutOfRange, TermKind::Greater, 0, 0, ""},
        {"<3.4E38", TermStatus::Read, TermKind::Less, 3.4e38, 0, ""},
        // A number text of signs only: the signs multiply.
        {"+-X1", TermStatus::Read, TermKind::Plus, -1, 1, ""},
        {"--X1", TermStatus::Read, TermKind::Minus, 1, 1, ""},
        {"-+X1", TermStatus::Read, TermKind::Minus, -1, 1, ""},
        {"+--X1", TermStatus::Read, TermKind::Plus, 1, 1, ""},
        // A number text that is not wholly one number is refused, not read by its start.
        {"+3/2X1", TermStatus::SyntaxError, TermKind::Plus, 0, 0, ""},
        {"+2*3X1", TermStatus::SyntaxError, TermKind::Plus, 0, 0, ""},
        {"+1.5.5X1", TermStatus::SyntaxError, TermKind::Plus, 0, 0, ""},
        {"+3**X1", TermStatus::SyntaxError, TermKind::Plus, 0, 0, ""},
        {"+*X1", TermStatus::SyntaxError, TermKind::Plus, 0, 0, ""},
        {"+1.5X1", TermStatus::Read, TermKind::Plus, 1.5, 1, ""},
        {"+1234567890123456789012345678901234567890X1", TermStatus::OutOfRange, TermKind::Plus, 0,
         0, ""},
        {"+", TermStatus::LoneOperator, TermKind::Plus, 0, 0, ""},
        {"<", TermStatus::LoneOperator, TermKind::Plus, 0, 0, ""},
        {"*3X1", TermStatus::SyntaxError, TermKind::Plus, 0, 0, ""},
        {"+3", TermStatus::SyntaxError, TermKind::Plus, 0, 0, ""},
        {"+<10", TermStatus::SyntaxError, TermKind::Plus, 0, 0, ""},
        {"+3+2X1", TermStatus::SyntaxError, TermKind::Plus, 0, 0, ""},  // lone number merged
        {"+1-X1", TermStatus::SyntaxError, TermKind::Plus, 0, 0, ""},
        {"+Q9<3", TermStatus::Undefined, TermKind::Plus, 1, 0, "<3"},
    };
    for (const auto& c : cases) {
        Term t = readTerm(c.text, names);
        SCOPED_TRACE(std::string("term: «") + c.text + "»");
        ASSERT_EQ(t.status, c.status);
        // For a refused term only the status counts, as the callers cannot use the other fields of
        // the table for it.
        if (c.status != TermStatus::Read) continue;
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_DOUBLE_EQ(t.value, c.value);
        EXPECT_EQ(t.var, c.var);
        EXPECT_EQ(t.rest, c.rest);
    }
    // An undefined name is handed back without the relation behind it, so that a message can show
    // just the name.
    EXPECT_EQ(readTerm("+Q9<3", names).name, "Q9");
}

// var2 is 0 for a linear term, equals var for a square, and is the second name of a product in the
// order typed.
TEST_F(TermReading, QuadraticTerms) {
    VariableIndex names(rec);
    struct Case {
        const char* text;
        TermStatus status;
        double value;
        int var, var2;
        const char* rest;
    } cases[] = {
        {"+2X1**2-Y.2", TermStatus::Read, 2, 1, 1, "-Y.2"},
        {"+X1*Y.2", TermStatus::Read, 1, 1, 2, ""},
        {"-3Y.2*X1+X1", TermStatus::Read, -3, 2, 1, "+X1"},
        {"-3Y.2", TermStatus::Read, -3, 2, 0, ""},
        {"+X1**3", TermStatus::SyntaxError, 0, 0, 0, ""},
        {"+X1**2Y.2", TermStatus::SyntaxError, 0, 0, 0, ""},  // not wholly the exponent 2
        {"+X1**2.0", TermStatus::Read, 1, 1, 1, ""},
        {"+3/2X1*Y.2", TermStatus::SyntaxError, 0, 0, 0, ""},
        {"--X1*Y.2", TermStatus::Read, 1, 1, 2, ""},
        {"<5", TermStatus::SyntaxError, 0, 0, 0, ""},
        {"+X1*Q", TermStatus::Undefined, 0, 0, 0, ""},
        {"+X1<5", TermStatus::Undefined, 0, 0, 0, ""},
        {"-", TermStatus::LoneOperator, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        Term t = readQuadraticTerm(c.text, names);
        SCOPED_TRACE(std::string("term: «") + c.text + "»");
        ASSERT_EQ(t.status, c.status);
        if (c.status != TermStatus::Read) continue;
        EXPECT_DOUBLE_EQ(t.value, c.value);
        EXPECT_EQ(t.var, c.var);
        EXPECT_EQ(t.var2, c.var2);
        EXPECT_EQ(t.rest, c.rest);
    }
    EXPECT_EQ(readQuadraticTerm("+X1<5", names).name, "X1<5");
}

// Any typed text: every term either ends the line or leaves a shorter rest, so the
// line loops always come to an end; no reader looks outside its text.
TEST_F(TermReading, ArbitraryLinesAlwaysShrink) {
    VariableIndex names(rec);
    const std::string alphabet = "+-<>=*X1Y.2E5 \t,()";
    // The start value is fixed, so a failing line turns up again on the next run. Unsigned
    // arithmetic may wrap here without harm.
    unsigned seed = 12345;
    for (int round = 0; round < 3000; ++round) {
        std::string line = "+";
        // The length is 0 to 23, so with the leading plus a line has at most 24 characters. The
        // plus is there because the readers expect a term to begin with an operator.
        int len = static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 24;
        for (int k = 0; k < len; ++k)
            line += alphabet[((seed = seed * 1103515245u + 12345u) >> 16) % alphabet.size()];
        line = normaliseCommandText(line);
        // Both readers have the same signature, which lets one loop run them over the same line.
        for (auto reader : {&readTerm, &readQuadraticTerm}) {
            std::string text = line;
            for (int steps = 0; !text.empty(); ++steps) {
                // At least one character goes with each term, so a line of 24 characters cannot
                // need 30 steps. The check stops a reader that no longer advances.
                ASSERT_LE(steps, 30) << "line «" << line << "»";
                Term t = reader(text, names);
                // A relation ends its line and an error ends the reading, so only a plain term has
                // a rest that must be shorter.
                if (t.status != TermStatus::Read || t.isRelation()) break;
                ASSERT_LT(t.rest.size(), text.size()) << "line «" << line << "»";
                text = t.rest;
            }
        }
    }
}

TEST(CommandRecognition, PerEditor) {
    // The same text can mean different commands in the three editors, so each has its own record.
    // All have 3 variables and 4 constraints, and taberin has 2 goals; these counts are the limits
    // for the numbers in the table.
    HostRecord orvane(EditorKind::Orvane), taberin(EditorKind::Taberin), muskal(EditorKind::Muskal);
    test::makeModel(orvane, 3, 4);
    test::makeModel(taberin, 3, 4, 2);
    test::makeModel(muskal, 3, 4);
    // The two criteria are opposite, so OBJ has to give Minimise in one editor and Maximise in the
    // other.
    orvane.objSense = -1;
    muskal.objSense = 1;
    // The argument is a constraint, variable or goal number, or the kind for INTEGER, BIN and CON:
    // 1, 2 and 0. It is 0 for a refused line.
    struct Case {
        HostRecord* rec;
        const char* line;
        Command command;
        int argument;
    } cases[] = {
        {&orvane, "Q", Command::Quit, 0},
        {&orvane, "QUIT", Command::Quit, 0},
        {&orvane, "H", Command::Help, 0},
        {&orvane, "INTEGER", Command::Integer, 1},
        {&orvane, "BIN", Command::Binary, 2},
        {&orvane, "CON", Command::Continuous, 0},
        {&muskal, "BIN", Command::Bounds, 0},
        {&taberin, "BIN", Command::Bounds, 0},
        {&muskal, "CON", Command::Error, 0},
        {&orvane, "EC", Command::DeleteConstraint, 0},
        {&orvane, "EV", Command::DeleteVariable, 0},
        {&orvane, "IC", Command::AddConstraint, 0},
        {&orvane, "IV", Command::AddVariable, 0},
        {&orvane, "EO", Command::Error, 0},
        {&taberin, "EO", Command::DeleteGoal, 0},
        {&taberin, "IO", Command::AddGoal, 0},
        {&orvane, "MAXIMIZE", Command::Maximise, 0},
        {&orvane, "MIN", Command::Minimise, 0},
        {&orvane, "OBJ", Command::Minimise, 0},  // keeps the model's criterion
        {&muskal, "OBJ", Command::Maximise, 0},
        {&taberin, "MAX", Command::Error, 0},
        {&taberin, "OBJ", Command::Goals, 1},
        {&taberin, "OBJ2", Command::Goals, 2},
        {&taberin, "OBJ9", Command::Error, 0},
        {&orvane, "DO", Command::ShowObjective, 0},
        {&orvane, "BX<5", Command::Bounds, 0},
        {&orvane, "DB2", Command::ShowBounds, 2},
        {&orvane, "DB", Command::Error, 0},
        {&orvane, "DB4", Command::Error, 0},
        {&orvane, "DM", Command::ShowModel, 0},
        {&orvane, "D4", Command::ShowConstraint, 4},
        {&orvane, "D", Command::Error, 0},
        {&orvane, "D0", Command::Error, 0},
        {&orvane, "DX", Command::Error, 0},
        {&orvane, "3", Command::Constraints, 3},
        {&orvane, "3.2", Command::Constraints, 3},
        {&orvane, "3.6", Command::Constraints, 4},
        {&orvane, "3X+2Y<5", Command::Constraints, 3},
        {&orvane, "5", Command::Error, 0},
        {&orvane, "0", Command::Error, 0},
        {&orvane, "-1", Command::Error, 0},
        {&orvane, "", Command::Error, 0},
        {&orvane, "65539", Command::Error, 0},  // beyond 16 bits: never wraps into range
        {&orvane, "D65537", Command::Error, 0},
    };
    for (const auto& c : cases) {
        RecognisedCommand r = recognizeCommand(*c.rec, c.line);
        EXPECT_EQ(r.command, c.command)
            << c.rec->variant().programName << " line «" << c.line << "»";
        EXPECT_EQ(r.argument, c.argument)
            << c.rec->variant().programName << " line «" << c.line << "»";
    }
    // OBJ without a number means goal 1, which does not exist once the count is 0.
    taberin.numGoals = 0;
    EXPECT_EQ(recognizeCommand(taberin, "OBJ").command, Command::Error) << "no goal to enter";
}

}  // namespace
}  // namespace oredit
