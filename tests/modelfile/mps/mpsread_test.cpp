#include <gtest/gtest.h>

#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "host/errors.h"
#include "host/recordfile.h"
#include "host/storecodes.h"
#include "modelfile/fileerror.h"
#include "modelfile/modellimits.h"
#include "mpstest.h"
#include "tests/support/harness.h"

namespace oredit::test {
namespace {

using L = std::initializer_list<std::string>;

// max-style model: two constraints, three columns, all sections.
std::string smallModel() {
    return joinLines({
        "NAME          Small, model  ",
        "ROWS",
        fixedLine({"N", "COST"}),
        fixedLine({"L", "LIM1"}),
        fixedLine({"G", "LIM2"}),
        fixedLine({"E", "MYEQN"}),
        "COLUMNS",
        fixedLine({"", "X1", "COST", "1.", "LIM1", "1"}),
        fixedLine({"", "X1", "LIM2", "1"}),
        fixedLine({"", "X2", "COST", "2", "LIM1", "1"}),
        fixedLine({"", "X2", "MYEQN", "-1."}),
        fixedLine({"", "X3", "COST", "-.5", "MYEQN", "1.5E1"}),
        "RHS",
        fixedLine({"", "RHS", "LIM1", "4", "LIM2", "1"}),
        fixedLine({"", "RHS", "MYEQN", "7"}),
        "BOUNDS",
        fixedLine({"UP", "BND", "X1", "4"}),
        fixedLine({"LO", "BND", "X2", "-1"}),
        "ENDATA",
    });
}

TEST(MpsRead, SmallModelFillsTheStore) {
    MpsRead r = readMpsText(smallModel());
    const HostRecord& rec = r.rec;
    const ModelStore& s = rec.store;
    ASSERT_EQ(rec.numVars, 3);
    ASSERT_EQ(rec.numCons, 3);
    EXPECT_EQ(rec.objSense, -1);
    EXPECT_EQ(rec.problemName, "Small,");  // the name field ends at a blank
    EXPECT_EQ(s.varName(1), "X1");
    EXPECT_EQ(s.varName(3), "X3");
    EXPECT_EQ(s.varName(4), "LIM1");
    EXPECT_EQ(s.varName(6), "MYEQN");
    EXPECT_EQ(relationOf(s, 1), Relation::Less);
    EXPECT_EQ(relationOf(s, 2), Relation::Greater);
    EXPECT_EQ(relationOf(s, 3), Relation::Equal);
    EXPECT_FLOAT_EQ(s.objCoef(1), 1);
    EXPECT_FLOAT_EQ(s.objCoef(2), 2);
    EXPECT_FLOAT_EQ(s.objCoef(3), -0.5f);
    EXPECT_EQ(rec.getCoefficient(1, 1), 1);
    EXPECT_EQ(rec.getCoefficient(2, 1), 1);
    EXPECT_EQ(rec.getCoefficient(1, 2), 1);
    EXPECT_EQ(rec.getCoefficient(3, 2), -1);
    EXPECT_EQ(rec.getCoefficient(3, 3), 15);
    EXPECT_EQ(rec.getCoefficient(2, 2), 0);
    EXPECT_EQ(rec.countNonzeros(), 5);
    // The second pair of an RHS line counts too: other tools write two pairs to a line in
    // COLUMNS, RHS and RANGES alike, so dropping the second would lose right-hand sides.
    EXPECT_FLOAT_EQ(s.conRhs(1), 4);
    EXPECT_FLOAT_EQ(s.conRhs(2), 1);
    EXPECT_FLOAT_EQ(s.conRhs(3), 7);
    EXPECT_FLOAT_EQ(s.varUpper(1), 4);
    EXPECT_FLOAT_EQ(s.varLower(2), -1);
    EXPECT_FLOAT_EQ(s.varUpper(3), 1e30f);
    EXPECT_FLOAT_EQ(s.varLower(3), 0);
    EXPECT_EQ(rec.boundsFlag(), 1);
    EXPECT_EQ(r.report.passedOver, 0);
}

// Files written elsewhere carry "*" comment lines and blank lines in any section, and CR LF
// line ends: none of them is read as an entry.
TEST(MpsRead, CommentsBlankLinesAndCrLfAreSkippedEverywhere) {
    std::string text = joinLines({"* written by hand", "", "NAME          CRLF", "* rows follow",
                                  "ROWS", fixedLine({"N", "OBJ"}), "   ", fixedLine({"L", "R1"}),
                                  "COLUMNS", "*", fixedLine({"", "X", "OBJ", "3", "R1", "2"}),
                                  "RHS", "* none", fixedLine({"", "RHS", "R1", "5"}), "ENDATA"},
                                 "\r\n");
    MpsRead r;
    r.rec.setBoundsFlag(1);  // left by the model held before
    std::istringstream in(text);
    r.report = readMpsFile(in, r.rec);
    EXPECT_EQ(r.rec.problemName, "CRLF");
    ASSERT_EQ(r.rec.numVars, 1);
    ASSERT_EQ(r.rec.numCons, 1);
    EXPECT_EQ(r.rec.store.varName(2), "R1");
    EXPECT_EQ(r.rec.getCoefficient(1, 1), 2);
    EXPECT_FLOAT_EQ(r.rec.store.conRhs(1), 5);
    EXPECT_EQ(r.rec.boundsFlag(), 1);  // never cleared by a read
}

TEST(MpsRead, TheLastNRowIsTheObjectiveAndUnknownPairsDropAlone) {
    std::string text = joinLines({
        "NAME          TWO N",
        "ROWS",
        fixedLine({"N", "FREE"}),
        fixedLine({"L", "R1"}),
        fixedLine({"N", "COST"}),
        "COLUMNS",
        // The first N row is neither objective nor constraint: only its pair is dropped.
        fixedLine({"", "X1", "FREE", "9", "R1", "2"}),
        fixedLine({"", "X1", "COST", "4"}),
        // An unknown first row keeps the second pair: each pair names its own row, as other
        // tools read them.
        fixedLine({"", "X2", "NOSUCH", "8", "R1", "3"}),
        fixedLine({"", "X2", "COST", "5", "NOSUCH", "1"}),
        "RHS",
        "ENDATA",
    });
    MpsRead r = readMpsText(text);
    ASSERT_EQ(r.rec.numCons, 1);
    ASSERT_EQ(r.rec.numVars, 2);
    EXPECT_EQ(r.rec.store.varName(3), "R1");
    EXPECT_FLOAT_EQ(r.rec.store.objCoef(1), 4);
    EXPECT_FLOAT_EQ(r.rec.store.objCoef(2), 5);
    EXPECT_EQ(r.rec.getCoefficient(1, 1), 2);
    EXPECT_EQ(r.rec.getCoefficient(1, 2), 3);
}

// Variables X1 and Y in one row, with the given BOUNDS lines and one for an unknown column.
std::string boundsModel(L boundLines) {
    std::string text = joinLines(
        {"NAME          B", "ROWS", fixedLine({"N", "OBJ"}), fixedLine({"L", "R1"}), "COLUMNS",
         fixedLine({"", "X1", "R1", "1"}), fixedLine({"", "Y", "R1", "1"}), "RHS", "BOUNDS"});
    for (const std::string& line : boundLines)
        text += line + "\n";
    return text + joinLines({fixedLine({"UP", "BND", "NOSUCH", "1"}), "ENDATA"});
}

// The bound types as other tools write and read them, beyond "UP", "FX" and "LO": FR and MI
// free the lower bound, PL the upper; BV makes a binary, LI and UI integers; SC keeps its
// bound, and is counted as passed over because semi-continuity has no place in the store.
TEST(MpsRead, BoundTypesKeepTheirStandardMeaning) {
    struct Case {
        const char* type;
        const char* value;
        float lower, upper;
        VarKind kind;
        int passedOver;
    } cases[] = {
        {"UP", "7.5", 0, 7.5f, VarKind::Continuous, 0},
        {"LO", "-2", -2, 1e30f, VarKind::Continuous, 0},
        {"FX", "3", 3, 3, VarKind::Continuous, 0},
        {"FR", "", -1e30f, 1e30f, VarKind::Continuous, 0},
        {"MI", "", -1e30f, 1e30f, VarKind::Continuous, 0},
        {"PL", "", 0, 1e30f, VarKind::Continuous, 0},
        {"BV", "", 0, 1, VarKind::Binary, 0},
        {"LI", "2", 2, 1e30f, VarKind::Integer, 0},
        {"UI", "9", 0, 9, VarKind::Integer, 0},
        {"SC", "5", 0, 5, VarKind::Continuous, 1},
        {"ZZ", "5", 5, 1e30f, VarKind::Continuous, 0},
        {"up", "6", 0, 6, VarKind::Continuous, 0},
        {"", "4", 4, 1e30f, VarKind::Continuous, 0},
    };
    for (const Case& c : cases) {
        MpsRead r = readMpsText(boundsModel({fixedLine({c.type, "BND", "X1", c.value})}));
        const ModelStore& s = r.rec.store;
        EXPECT_EQ(s.varLower(1), c.lower) << c.type;
        EXPECT_EQ(s.varUpper(1), c.upper) << c.type;
        EXPECT_EQ(varKindOf(s, 1), c.kind) << c.type;
        EXPECT_EQ(r.report.passedOver, c.passedOver) << c.type;
        EXPECT_EQ(r.rec.boundsFlag(), 1) << c.type;
        EXPECT_EQ(s.varUpper(2), 1e30f) << c.type;
    }
}

// A second bound line on a column changes only what its type names and keeps what the
// first line left, as other tools read such files: a free lower bound under an upper one is
// written as UP then MI, and FR frees both.
TEST(MpsRead, ASecondBoundLineActsOnWhatTheFirstLeft) {
    struct Case {
        const char *first, *firstValue, *second, *secondValue;
        float lower, upper;
    } cases[] = {
        {"UP", "4", "MI", "", -1e30f, 4}, {"UP", "4", "FR", "", -1e30f, 1e30f},
        {"UP", "4", "LO", "2", 2, 4},     {"LO", "2", "UP", "4", 2, 4},
        {"MI", "", "UP", "4", -1e30f, 4}, {"FX", "3", "PL", "", 3, 1e30f},
    };
    for (const Case& c : cases) {
        MpsRead r = readMpsText(boundsModel({fixedLine({c.first, "BND", "X1", c.firstValue}),
                                             fixedLine({c.second, "BND", "X1", c.secondValue})}));
        const std::string what =
            std::string(c.first) + " " + c.firstValue + " then " + c.second + " " + c.secondValue;
        EXPECT_EQ(r.rec.store.varLower(1), c.lower) << what;
        EXPECT_EQ(r.rec.store.varUpper(1), c.upper) << what;
    }
}

// The MARKER lines other tools put round integer columns make those columns integer (and
// set the bounds flag, so the bounds screen shows them); a marker line is no variable.
TEST(MpsRead, IntegerMarkersMakeIntegerColumnsWithoutAVariable) {
    std::string text = joinLines({
        "NAME          MARKERS",
        "ROWS",
        fixedLine({"N", "OBJ"}),
        fixedLine({"L", "R1"}),
        "COLUMNS",
        fixedLine({"", "A", "R1", "1"}),
        fixedLine({"", "MARKER", "'MARKER'", "", "'INTORG'"}),
        fixedLine({"", "B", "R1", "2"}),
        fixedLine({"", "C", "R1", "3"}),
        fixedLine({"", "MARKER", "'MARKER'", "", "'INTEND'"}),
        fixedLine({"", "D", "R1", "4"}),
        "RHS",
        "ENDATA",
    });
    MpsRead r = readMpsText(text);
    ASSERT_EQ(r.rec.numVars, 4);
    const ModelStore& s = r.rec.store;
    // Integer columns no bound line names are 0 to 1, as the common readers take them.
    EXPECT_EQ(s.varUpper(2), 1);
    EXPECT_EQ(s.varUpper(3), 1);
    EXPECT_EQ(s.varUpper(1), 1e30f);
    const VarKind kinds[] = {VarKind::Continuous, VarKind::Integer, VarKind::Integer,
                             VarKind::Continuous};
    const char* names[] = {"A", "B", "C", "D"};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(varKindOf(s, j), kinds[j - 1]) << j;
        EXPECT_EQ(s.varName(j), names[j - 1]) << j;
        EXPECT_EQ(r.rec.getCoefficient(1, j), j) << j;
    }
    EXPECT_EQ(s.varName(5), "R1");
    EXPECT_EQ(r.rec.boundsFlag(), 1);
}

TEST(MpsRead, NamesAreNormalised) {
    std::string text = joinLines({
        "NAME          lower",
        "ROWS",
        fixedLine({"n", "cost"}),
        fixedLine({"l", "c 1"}),
        fixedLine({"g", ".Z..&,1"}),
        "COLUMNS",
        fixedLine({"", "x 1", "COST", "1", "C1", "2"}),
        fixedLine({"", "x1", ".z..&,1", "4"}),
        fixedLine({"", "y", ".z..&,1", "3"}),
        "RHS",
        fixedLine({"", "RHS", "C 1", "6"}),
        "BOUNDS",
        fixedLine({"UP", "BND", "x1", "5"}),
        "ENDATA",
    });
    MpsRead r = readMpsText(text);
    const ModelStore& s = r.rec.store;
    EXPECT_EQ(r.rec.problemName, "lower");
    ASSERT_EQ(r.rec.numVars, 2);
    EXPECT_EQ(s.varName(1), "X1");
    EXPECT_EQ(s.varName(2), "Y");
    EXPECT_EQ(s.varName(3), "C1");
    EXPECT_EQ(s.varName(4), ".Z..&,1");
    EXPECT_EQ(r.rec.getCoefficient(1, 1), 2);
    EXPECT_EQ(r.rec.getCoefficient(2, 1), 4);
    EXPECT_EQ(r.rec.getCoefficient(2, 2), 3);
    EXPECT_FLOAT_EQ(s.conRhs(1), 6);
    EXPECT_FLOAT_EQ(s.objCoef(1), 1);
    EXPECT_FLOAT_EQ(s.varUpper(1), 5);
}

TEST(MpsRead, NumbersInTheirUsualForms) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {{"1.", 1},          {".301", 0.301f}, {"-.4", -0.4f},
                 {"  -100.", -100},  {"1E3", 1000},    {"2.5D-2", 0.025f},
                 {"1.0E+30", 1e30f}, {"", 0},          {"3.4028235E38", 3.4028235e38f},
                 {"12abc", 12}};
    for (const Case& c : cases) {
        std::string text = joinLines({"NAME", "ROWS", fixedLine({"N", "OBJ"}), "COLUMNS",
                                      fixedLine({"", "X", "OBJ", c.text}), "RHS", "ENDATA"});
        MpsRead r = readMpsText(text);
        EXPECT_EQ(r.rec.store.objCoef(1), c.value) << "«" << c.text << "»";
    }
}

// A value that is no number, or that no single holds, refuses the file as a native file's
// items do (13, 6), wherever it stands; nothing is read into the record.
TEST(MpsRead, ValuesThatAreNoNumberOrBeyondSinglePrecisionAreRefused) {
    struct Case {
        const char* text;
        int code;
    } cases[] = {{"nan", 13},  {"NaN", 13},   {"inf", 13},   {"-Infinity", 13},
                 {"abc", 13},  {"-", 13},     {".", 13},     {"1e39", 6},
                 {"-1E40", 6}, {"1E+300", 6}, {"3.5E38", 6}, {"1D999", 6}};
    // The value in each place a value is read: an entry, a second entry, an RHS, a bound.
    auto fileWith = [](int place, const std::string& v) {
        return joinLines(
            {"NAME          BAD", "ROWS", fixedLine({"N", "OBJ"}), fixedLine({"L", "R1"}),
             "COLUMNS",
             fixedLine({"", "X", "OBJ", place == 0 ? v : "1", "R1", place == 1 ? v : "2"}), "RHS",
             fixedLine({"", "RHS", "R1", place == 2 ? v : "3"}), "BOUNDS",
             fixedLine({"UP", "BND", "X", place == 3 ? v : "4"}), "ENDATA"});
    };
    for (const Case& c : cases)
        for (int place = 0; place < 4; ++place) {
            HostRecord rec(EditorKind::Orvane);
            std::istringstream in(fileWith(place, c.text));
            try {
                readMpsFile(in, rec);
                ADD_FAILURE() << "«" << c.text << "» in place " << place << ": read";
            } catch (const EditorError& e) {
                EXPECT_EQ(e.code(), c.code) << "«" << c.text << "» in place " << place;
            }
            EXPECT_EQ(rec.numVars, 0) << "«" << c.text << "» in place " << place;
        }
    // The same file with plain values reads.
    EXPECT_EQ(readMpsText(fileWith(0, "1")).rec.store.varUpper(1), 4);
}

// The problem name is the name field (from column 15 to the next blank), cut to the 20
// characters a problem name holds, however long the NAME line is.
TEST(MpsRead, TheProblemNameIsTheNameFieldCutToTwenty) {
    const std::string longWord(5000, 'Q');
    struct Case {
        std::string line, name;
    } cases[] = {
        {"NAME          BLEND    SIZE: N=83, M=75, NZ=574", "BLEND"},
        {"NAME          lower", "lower"},
        {"NAME   NEAR   to the word", "NEAR"},
        {"NAME           LATE", "LATE"},
        {"NAME                    FAR OUT", "FAR"},
        {"NAME          A\tB", "A"},
        {"NAME          ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
        {"NAME          " + longWord, longWord.substr(0, 20)},
        {"NAME", ""},
    };
    for (const Case& c : cases) {
        MpsRead r = readMpsText(joinLines({c.line, "ROWS", fixedLine({"N", "OBJ"}), "COLUMNS",
                                           fixedLine({"", "X", "OBJ", "1"}), "RHS", "ENDATA"}));
        EXPECT_EQ(r.rec.problemName, c.name) << c.line.substr(0, 60);
        // The record carries it.
        EXPECT_EQ(loadRecordFromBytes(recordToBytes(r.rec)).problemName, c.name);
    }
}

TEST(MpsRead, APlaceGivenAgainKeepsTheLastValue) {
    std::string text =
        joinLines({"NAME", "ROWS", fixedLine({"N", "OBJ"}), fixedLine({"L", "R1"}),
                   fixedLine({"L", "R2"}), "COLUMNS", fixedLine({"", "X", "R1", "2", "R2", "7"}),
                   fixedLine({"", "X", "R1", "3", "R2", "0"}), fixedLine({"", "Y", "R2", "1"}),
                   "RHS", "ENDATA"});
    MpsRead r = readMpsText(text);
    EXPECT_EQ(r.rec.getCoefficient(1, 1), 3);
    EXPECT_EQ(r.rec.getCoefficient(2, 1), 0);
    EXPECT_EQ(r.rec.getCoefficient(2, 2), 1);
    EXPECT_EQ(r.rec.countNonzeros(), 2);
    // A place given 0 last holds no node: the rows and the pool are as setCoefficient in
    // file order leaves them.
    HostRecord set(EditorKind::Orvane);
    set.numVars = 2;
    set.numCons = 2;
    set.sizeModelStore(0);
    for (auto [i, j, v] :
         {std::tuple{1, 1, 2.0f}, {2, 1, 7.0f}, {1, 1, 3.0f}, {2, 1, 0.0f}, {2, 2, 1.0f}})
        set.setCoefficient(i, j, v);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        std::vector<std::pair<int, float>> read, expected;
        for (int k = r.rec.store.rowHead(i); k != 0 && read.size() < 9; k = r.rec.store.nodeNext(k))
            read.emplace_back(r.rec.store.nodeCol(k), r.rec.store.nodeValue(k));
        for (int k = set.store.rowHead(i); k != 0; k = set.store.nodeNext(k))
            expected.emplace_back(set.store.nodeCol(k), set.store.nodeValue(k));
        EXPECT_EQ(read, expected);
    }
    EXPECT_EQ(r.rec.freeNode, set.freeNode);
    EXPECT_EQ(r.rec.store.nodeValue.size(), set.store.nodeValue.size());
}

TEST(MpsRead, OnlyTheObjectiveRowGivesNoConstraints) {
    std::string text = joinLines({"NAME          EMPTY", "ROWS", fixedLine({"N", "OBJ"}), "COLUMNS",
                                  fixedLine({"", "X", "OBJ", "1"}),
                                  fixedLine({"", "Y", "OBJ", "2"}), "RHS", "ENDATA"});
    MpsRead r = readMpsText(text);
    EXPECT_EQ(r.rec.numCons, 0);
    EXPECT_EQ(r.rec.numVars, 2);
    EXPECT_FLOAT_EQ(r.rec.store.objCoef(2), 2);
    EXPECT_EQ(r.rec.boundsFlag(), 0);  // no bound line and no flag from before
}

TEST(MpsRead, AFileEndingEarlyIsAFileError) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"only NAME", "NAME          X\n"},
        {"no COLUMNS", joinLines({"NAME", "ROWS", fixedLine({"N", "OBJ"})})},
        {"no RHS", joinLines({"NAME", "ROWS", fixedLine({"N", "OBJ"}), "COLUMNS",
                              fixedLine({"", "X", "OBJ", "1"})})},
        {"no ENDATA", joinLines({"NAME", "ROWS", fixedLine({"N", "OBJ"}), "COLUMNS",
                                 fixedLine({"", "X", "OBJ", "1"}), "RHS"})},
        {"BOUNDS without ENDATA", joinLines({"NAME", "ROWS", fixedLine({"N", "OBJ"}), "COLUMNS",
                                             "RHS", "BOUNDS", fixedLine({"UP", "B", "X", "1"})})},
    };
    for (const Case& c : cases) {
        try {
            readMpsText(c.text);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), err::readPastEnd) << c.what;
        }
    }
}

// A file of `rows` L rows and `columns` columns, column j with one entry in row j (mod rows).
std::string wideModel(int rows, int columns) {
    std::ostringstream text;
    text << "NAME          BIG\nROWS\n" << fixedLine({"N", "OBJ"}) << "\n";
    for (int i = 1; i <= rows; ++i)
        text << fixedLine({"L", "R" + std::to_string(i)}) << "\n";
    text << "COLUMNS\n";
    for (int j = 1; j <= columns; ++j)
        text << fixedLine(
                    {"", "X" + std::to_string(j), "R" + std::to_string((j - 1) % rows + 1), "1"})
             << "\n";
    text << "RHS\nENDATA\n";
    return text.str();
}

// The constraint names stand behind the variable names: the name table grows for them.
TEST(MpsRead, TheNameTableGrowsForTheRowNames) {
    MpsRead r = readMpsText(wideModel(600, 1401));
    ASSERT_EQ(r.rec.numVars, 1401);
    ASSERT_EQ(r.rec.numCons, 600);
    EXPECT_EQ(r.rec.store.varName(1401), "X1401");
    EXPECT_EQ(r.rec.store.varName(2001), "R600");
    // The record carries the grown table; a new model gives the editor's table again.
    HostRecord back = loadRecordFromBytes(recordToBytes(r.rec));
    EXPECT_EQ(back.store.varName.raw(), r.rec.store.varName.raw());
    back.numVars = 3;
    back.numCons = 2;
    back.sizeModelStore(0);
    EXPECT_EQ(back.store.varName.size(), 2000);
}

// What the store cannot hold is refused with a message naming the limit, before the store
// changes; one less fits.
TEST(MpsRead, ColumnsOrRowsPastTheStoreAreRefusedNamingTheLimit) {
    struct Case {
        int rows, columns;
        const char* message;
        int fittingRows, fittingColumns;
    } cases[] = {
        {10, 2001, "The MPS file has 2001 columns; the editor holds at most 2000.", 10, 2000},
        {32763, 1, "The MPS file has 32763 rows; the editor holds at most 32762.", 32762, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        HostRecord rec(EditorKind::Orvane);
        makeModel(rec, 2, 1);
        rec.setCoefficient(1, 2, 5.0f);
        std::istringstream in(wideModel(c.rows, c.columns));
        try {
            readMpsFile(in, rec);
            ADD_FAILURE() << "no error";
        } catch (const ModelRefused& e) {
            EXPECT_EQ(e.code(), err::outOfMemory);
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(rec.numVars, 2);
        EXPECT_EQ(rec.numCons, 1);
        EXPECT_EQ(rec.getCoefficient(1, 2), 5);
        MpsRead fits = readMpsText(wideModel(c.fittingRows, c.fittingColumns));
        EXPECT_EQ(fits.rec.numCons, c.fittingRows);
        EXPECT_EQ(fits.rec.numVars, c.fittingColumns);
        // What is read is handed back whole.
        EXPECT_EQ(loadRecordFromBytes(recordToBytes(fits.rec)).numCons, c.fittingRows);
    }
}

TEST(MpsRead, MoreCoefficientsThanSixteenBitsCountAreRefused) {
    std::ostringstream text;
    text << "NAME          DENSE\nROWS\n" << fixedLine({"N", "OBJ"}) << "\n";
    for (int i = 1; i <= 1000; ++i)
        text << fixedLine({"L", "R" + std::to_string(i)}) << "\n";
    text << "COLUMNS\n";
    for (int j = 1; j <= 1000; ++j)
        for (int k = 0; k < 33; ++k)
            text << fixedLine({"", "X" + std::to_string(j),
                               "R" + std::to_string((j + 30 * k) % 1000 + 1), "1"})
                 << "\n";
    text << "RHS\nENDATA\n";
    try {
        readMpsText(text.str());
        FAIL() << "no error";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.code(), err::outOfMemory);
        EXPECT_NE(std::string(e.what()).find("33000 coefficients"), std::string::npos) << e.what();
    }
}

TEST(MpsRead, GarbageNeverCrashes) {
    // Lines shorter than their fields, tabs, stray section words, entries before a column.
    const char* texts[] = {
        "NAME\nROWS\n N\n L\nCOLUMNS\n\t\tX\n    \tR\nRHS\n  \nENDATA\n",
        "ROWS\n N  O\nCOLUMNS\n              O     1\nRHS\nRANGES\n R\nBOUNDS\n UP\nENDATA\n",
        "NAME\nROWS\n E  R\nCOLUMNS\n    X         R         9E99999\nRHS\nBOUNDS\n BV B  "
        "X\nENDATA",
    };
    for (const char* t : texts) {
        try {
            MpsRead r = readMpsText(t);
            EXPECT_GE(r.rec.numVars, 0);
        } catch (const EditorError&) {
        }
    }
}

}  // namespace
}  // namespace oredit::test
