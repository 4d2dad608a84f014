/*
 * Checks the native model text in both directions: models built in memory are written and compared
 * with expected text, and texts are read into a fresh record whose fields are then examined. Most
 * of the cases start from the small demo model or from one shared model filled with values that
 * are hard to carry through text, and several write the record that was read once more to see that
 * nothing drifted. The rest cover reading across editor kinds, the dense layout, the size of the
 * node pool and refused kind codes. The kind of the receiving record matters throughout, because
 * it decides which texts are accepted and how the objective is stored.
 */
#include "modelfile/native.h"

#include <gtest/gtest.h>

#include "host/storecodes.h"
#include "model_helpers.h"
#include "tests/support/harness.h"

namespace oredit {
namespace {

using test::expectSameModel;
using test::makeDemo;

// The header holds kind code, sense, variable count, constraint count and name. Then come one line
// per variable (lower bound, upper bound, objective coefficient, kind, name), the count of
// coefficients, that many lines of row, column and value, and one line per constraint with
// relation code and right-hand side. So the last line says that row 1 has relation 1 and
// right-hand side 10.
const char* const kDemoFile =
    " 81            1             2             1            DEMO\r\n"
    " 0             4             3             0            X1\r\n"
    " 0             1E+30         5             0            X2\r\n"
    " 2 \r\n"
    " 1             1             1 \r\n"
    " 1             2             2 \r\n"
    " 1             10 \r\n";

TEST(NativeFile, DemoModelIsWrittenByteForByteAndReadBack) {
    HostRecord rec(EditorKind::Orvane);
    makeDemo(rec);
    EXPECT_EQ(nativeModelText(rec), kDemoFile);

    HostRecord back(EditorKind::Orvane);
    ASSERT_EQ(readNativeModel(kDemoFile, back).status, NativeReadStatus::Read);
    expectSameModel(rec, back);
}

TEST(NativeFile, EmptyMatrixHasACountOfZeroAndNoCoefficientLines) {
    HostRecord rec(EditorKind::Orvane);
    makeDemo(rec);
    // Setting a coefficient to 0 takes it out of the count, so after both calls the text goes from
    // the last variable straight to a count of 0 and then the constraint line.
    rec.setCoefficient(1, 1, 0);
    rec.setCoefficient(1, 2, 0);
    std::string text = nativeModelText(rec);
    EXPECT_NE(text.find("X2\r\n 0 \r\n 1             10 \r\n"), std::string::npos) << text;
}

// A model with bounds, kinds, a negative right-hand side, an odd relation code, awkward
// coefficients and names that need protecting.
void fillAwkwardModel(HostRecord& rec) {
    const Variant& v = rec.variant();
    // The counts are set before sizeModelStore, since the names, bounds and rows stored below use
    // indices up to 3 in each direction.
    rec.numVars = 3;
    rec.numCons = 3;
    rec.objSense = -1;
    if (v.hasGoals()) rec.numGoals = 3;
    rec.problemName = "P, Q & R";
    rec.sizeModelStore(0);
    // A comma inside a name, a leading quote and a name of nine characters each test how the
    // writer marks where a name starts and ends.
    const char* names[] = {"X,1", "\"QT", "LONGNAME9"};
    for (int j = 1; j <= 3; ++j)
        rec.store.varName(j) = names[j - 1];
    float obj[] = {0.1f, -2.5f, 12345.6f};
    for (int j = 1; j <= 3; ++j) {
        if (v.hasGoals()) {
            // Goal 1 repeats the linear objective above, while goals 2 and 3 differ from it and
            // contain zeros, so a reader that picked the wrong goal would give other coefficients.
            const float goalObj[3][3] = {
                {0.1f, -2.5f, 12345.6f}, {7, 0, -1e-3f}, {0, 2.25f, 1e10f}};
            for (int g = 1; g <= 3; ++g)
                rec.store.goalCoef(g, j) = goalObj[g - 1][j - 1];
        } else {
            rec.store.objCoef(j) = obj[j - 1];
        }
    }
    if (v.hasGoals()) {
        rec.store.goalSense(1) = -1;
        rec.store.goalSense(2) = 1;
        rec.store.goalSense(3) = -1;
    }
    rec.store.varLower(1) = 1;
    rec.store.varUpper(1) = 4.75f;
    rec.store.varLower(2) = -1e-5f;
    if (v.hasVarKinds) {
        rec.store.varKind(2) = 1;
        rec.store.varKind(3) = 2;
        rec.store.varUpper(3) = 1;
    }
    // Places (1,2) and (2,1) hold different values, 3 and 1, so adding the triangles together or
    // mirroring one of them would change the model.
    if (v.hasQuadratic()) {
        rec.store.quadCoef(1, 2) = 3;
        rec.store.quadCoef(2, 1) = 1;
        rec.store.quadCoef(3, 3) = 0.5f;
    }
    rec.setCoefficient(1, 1, 0.1f);
    rec.setCoefficient(1, 3, -7e-9f);
    rec.setCoefficient(2, 2, 1e20f);
    rec.setCoefficient(3, 1, 2);
    rec.setCoefficient(3, 2, 3);
    rec.store.conType(1) = 1;
    rec.store.conRhs(1) = 10;
    rec.store.conType(2) = -1;
    rec.store.conRhs(2) = 0;
    rec.store.conType(3) = 2;
    // The negative right-hand side must survive reading and writing as -6; neither step may turn
    // the row round.
    rec.store.conRhs(3) = -6;
    // The bounds above were stored through references, which cannot raise the flag, so it is set
    // here by hand.
    rec.setBoundsFlag(1);
}

class RoundTrip : public ::testing::TestWithParam<EditorKind> {};

TEST_P(RoundTrip, WrittenModelReadsBackTheSame) {
    HostRecord rec(GetParam());
    fillAwkwardModel(rec);
    std::string text = nativeModelText(rec);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text begins with the variant's own kind code.
    EXPECT_EQ(text.rfind(" " + std::to_string(codeOf(rec.variant().saveKind)) + " ", 0), 0u)
        << text;

    HostRecord back(GetParam());
    ASSERT_EQ(readNativeModel(text, back).status, NativeReadStatus::Read) << text;
    expectSameModel(rec, back);
    // Writing the record that was read must give the same bytes, which also covers anything the
    // model comparison does not look at.
    EXPECT_EQ(nativeModelText(back), text);
}

// The editor kinds take different branches of fillAwkwardModel: Taberin stores three goals, Muskal
// a quadratic matrix and Orvane a single linear objective.
INSTANTIATE_TEST_SUITE_P(Editors, RoundTrip,
                         ::testing::Values(EditorKind::Orvane, EditorKind::Taberin,
                                           EditorKind::Muskal));

TEST(NativeFile, CoefficientLinesInAnyOrderKeepTheLastValueOfAPlace) {
    // Lines out of order, a place given twice (the later value stays) and a place given a
    // value and then 0 (it stays empty).
    const char* file =
        " 81 1 3 2 ORDER\r\n"
        " 0 1E+30 1 0 A\r\n 0 1E+30 1 0 B\r\n 0 1E+30 1 0 C\r\n"
        " 7 \r\n"
        " 2 3 6\r\n 1 3 3\r\n 1 1 1\r\n 1 3 4\r\n 2 1 5\r\n 2 2 9\r\n 2 2 0\r\n"
        " 1 10\r\n -1 20\r\n";
    HostRecord rec(EditorKind::Orvane);
    ASSERT_EQ(readNativeModel(file, rec).status, NativeReadStatus::Read);
    // Place (1,3) is given 3 and then 4, so 4 stays; (2,2) is given 9 and then 0, so it ends
    // empty. The count of 7 in the text is the number of lines to read, while only 4 coefficients
    // remain held.
    double expected[2][3] = {{1, 0, 4}, {5, 0, 6}};
    for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(rec.getCoefficient(i, k), expected[i - 1][k - 1]) << i << "," << k;
    EXPECT_EQ(rec.countNonzeros(), 4);
    // The row lists run by column, as the writer needs them.
    EXPECT_NE(nativeModelText(rec).find(" 1             1             1 \r\n"
                                        " 1             3             4 \r\n"
                                        " 2             1             5 \r\n"
                                        " 2             3             6 \r\n"),
              std::string::npos)
        << nativeModelText(rec);
}

TEST(NativeFile, QuadraticMatrixIsWrittenAsHeld) {
    HostRecord rec(EditorKind::Muskal);
    fillAwkwardModel(rec);
    std::string text = nativeModelText(rec);
    // P = 3 entries, both triangles kept, r then c ascending.
    EXPECT_NE(
        text.find(" 3 \r\n 1             2             3 \r\n 2             1             1 \r\n"
                  " 3             3             .5 \r\n"),
        std::string::npos)
        << text;
}

TEST(NativeFile, OddRelationCodeIsHeldAndWrittenAsEquality) {
    HostRecord rec(EditorKind::Orvane);
    std::string file = std::string(kDemoFile);
    // Three characters replace three, turning relation code 1 into 5 and leaving the rest of the
    // line alone. The 10 in the search text ties the match to the constraint line rather than a
    // coefficient line.
    file.replace(file.rfind(" 1             10"), 3, " 5 ");
    ASSERT_EQ(readNativeModel(file, rec).status, NativeReadStatus::Read);
    EXPECT_EQ(relationOf(rec.store, 1), Relation::Equal);
    EXPECT_NE(nativeModelText(rec).find("\r\n 2             10 \r\n"), std::string::npos);
}

TEST(NativeFile, LinearEditorTakesGoalOneOfAThreeGoalFile) {
    HostRecord goals(EditorKind::Taberin);
    fillAwkwardModel(goals);
    std::string text = nativeModelText(goals);

    HostRecord rec(EditorKind::Orvane);
    ASSERT_EQ(readNativeModel(text, rec).status, NativeReadStatus::Read);
    EXPECT_EQ(rec.objSense, -1);
    EXPECT_EQ(rec.numVars, 3);
    EXPECT_EQ(rec.numCons, 3);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(rec.store.objCoef(j), goals.store.goalCoef(1, j));
        EXPECT_EQ(varKindOf(rec.store, j), VarKind::Continuous);
        EXPECT_EQ(rec.store.varName(j), goals.store.varName(j));
        EXPECT_EQ(rec.store.varLower(j), goals.store.varLower(j));
    }
    // The expected value is the single widened to double: 1e20f is not exactly 1e20, so comparing
    // with the double literal would fail.
    EXPECT_EQ(rec.getCoefficient(2, 2), static_cast<double>(1e20f));
    EXPECT_EQ(rec.store.conRhs(3), -6.0f);  // turning round is the screen's step
    EXPECT_EQ(rec.boundsFlag(), 1.0f);

    // The sense is goal 1's, whatever the later goals say.
    goals.store.goalSense(1) = 1;
    // The record's own objSense is still -1 and goals 2 and 3 are now -1 as well, so a result of 1
    // can come only from goal 1.
    goals.store.goalSense(2) = -1;
    HostRecord maximising(EditorKind::Orvane);
    ASSERT_EQ(readNativeModel(nativeModelText(goals), maximising).status, NativeReadStatus::Read);
    EXPECT_EQ(maximising.objSense, 1);
}

TEST(NativeFile, GoalEditorTakesALinearFileAsOneGoal) {
    HostRecord lin(EditorKind::Orvane);
    fillAwkwardModel(lin);
    std::string text = nativeModelText(lin);

    HostRecord rec(EditorKind::Taberin);
    ASSERT_EQ(readNativeModel(text, rec).status, NativeReadStatus::Read);
    EXPECT_EQ(rec.numGoals, 1);
    EXPECT_EQ(rec.store.goalSense(1), -1);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(rec.store.goalCoef(1, j), lin.store.objCoef(j));
        EXPECT_EQ(rec.store.varUpper(j), lin.store.varUpper(j));
    }
    EXPECT_EQ(rec.getCoefficient(1, 3), static_cast<double>(-7e-9f));
    // Saved again it is a goal file of one goal.
    EXPECT_EQ(nativeModelText(rec).substr(0, 17), " 181           1 ");

    // Flipping the linear sense and reading again shows that goal 1 takes its sense from the
    // header, not from a fixed default.
    lin.objSense = 1;
    HostRecord maximising(EditorKind::Taberin);
    ASSERT_EQ(readNativeModel(nativeModelText(lin), maximising).status, NativeReadStatus::Read);
    EXPECT_EQ(maximising.numGoals, 1);
    EXPECT_EQ(maximising.store.goalSense(1), 1);
}

TEST(NativeFile, BoundsFlagIsSetByBoundsOrKindsAndNeverCleared) {
    HostRecord plain(EditorKind::Orvane);
    makeDemo(plain);
    // The demo's upper bound of 4 is the one bound that is not a default; with 1e30 in its place
    // the text has neither bounds nor kinds that could raise the flag.
    plain.store.varUpper(1) = 1e30f;
    std::string text = nativeModelText(plain);

    HostRecord fresh(EditorKind::Orvane);
    readNativeModel(text, fresh);
    EXPECT_EQ(fresh.boundsFlag(), 0.0f);
    HostRecord flagged(EditorKind::Orvane);
    flagged.setBoundsFlag(1);
    readNativeModel(text, flagged);
    EXPECT_EQ(flagged.boundsFlag(), 1.0f);

    // The bounds are still the defaults, so the kind of variable 2 alone must raise the flag.
    plain.store.varKind(2) = 1;
    HostRecord kinds(EditorKind::Orvane);
    readNativeModel(nativeModelText(plain), kinds);
    EXPECT_EQ(kinds.boundsFlag(), 1.0f);
}

TEST(NativeFile, DenseLayoutReadsWithDefaultBounds) {
    // Line breaks are free in the dense layout: names may stand on lines of their own, also
    // after a number with its trailing blank.
    const char* file =
        "21 -1 3 2 \r\n  DENSE\r\n"
        " 0\r\n"
        " 1 A\r\n 2 \r\nB\r\n"
        " 3\r\nC\r\n"
        " 1 0 2 1 4\r\n"
        " 0 -1 1.5\r\n -1 -3\r\n";
    HostRecord rec(EditorKind::Orvane);
    // Raised beforehand so that the 0 expected below shows the dense reading clearing it, unlike
    // the layout with bounds, where a raised flag stays.
    rec.setBoundsFlag(1);
    ASSERT_EQ(readNativeModel(file, rec).status, NativeReadStatus::Read);
    EXPECT_EQ(rec.objSense, -1);
    EXPECT_EQ(rec.problemName, "DENSE");
    EXPECT_EQ(rec.store.varName(3), "C");
    EXPECT_EQ(rec.store.objCoef(3), 3.0f);
    EXPECT_EQ(rec.getCoefficient(1, 1), 1.0);
    EXPECT_EQ(rec.getCoefficient(1, 2), 0.0);
    EXPECT_EQ(rec.getCoefficient(2, 2), -1.0);
    EXPECT_EQ(relationOf(rec.store, 2), Relation::Greater);
    EXPECT_EQ(rec.store.conRhs(2), -3.0f);
    EXPECT_EQ(rec.store.varUpper(1), 1e30f);
    EXPECT_EQ(rec.boundsFlag(), 0.0f);
    // Reading leaves the negative right-hand side alone; this separate step multiplies the row by
    // -1. Row 2 goes from -x2 + 1.5 x3 >= -3 to x2 - 1.5 x3 <= 3, so the relation must flip along
    // with the signs.
    rec.normaliseRows();
    EXPECT_EQ(rec.store.conRhs(2), 3.0f);
    EXPECT_EQ(relationOf(rec.store, 2), Relation::Less);
    EXPECT_EQ(rec.getCoefficient(2, 2), 1.0);
    EXPECT_EQ(rec.getCoefficient(2, 3), -1.5);
}

TEST(NativeFile, TwoPassReadSizesTheNodePoolFromTheCount) {
    HostRecord rec(EditorKind::Orvane);
    test::makeModel(rec, 40, 30);
    // The values i + j run from 2 to 70 and are never 0, so all 30 * 40 = 1200 places are held and
    // counted in the text.
    for (int i = 1; i <= 30; ++i)
        for (int j = 1; j <= 40; ++j)
            rec.setCoefficient(i, j, static_cast<float>(i + j));
    std::string text = nativeModelText(rec);
    HostRecord back(EditorKind::Orvane);
    readNativeModel(text, back);
    EXPECT_EQ(back.nodeCapacity(), 1380);  // 1.1 * 1200 + 2 * 30
    HostRecord quad(EditorKind::Muskal);
    test::makeModel(quad, 40, 30);
    for (int i = 1; i <= 30; ++i)
        for (int j = 1; j <= 40; ++j)
            quad.setCoefficient(i, j, 1);
    HostRecord qback(EditorKind::Muskal);
    readNativeModel(nativeModelText(quad), qback);
    EXPECT_EQ(qback.nodeCapacity(), 1520);  // 1.1 * 1200 + 4 * 30 + 2 * 40
}

TEST(NativeFile, ForeignKindCodesAreRefusedUntouched) {
    struct Case {
        EditorKind kind;
        const char* text;
        // The code the reader is expected to report. It is 0 both for a text that does not start
        // with a number and for 99999, which is not passed on as a code.
        int code;
    } cases[] = {{EditorKind::Orvane, " 82 1 2 1 X\r\n", 82},
                 {EditorKind::Orvane, " 191 1 2 1 X\r\n", 191},
                 {EditorKind::Taberin, " 21 1 2 1 X\r\n", 21},
                 {EditorKind::Muskal, " 81 1 2 1 X\r\n", 81},
                 {EditorKind::Orvane, "NAME          AFIRO\r\n", 0},
                 {EditorKind::Orvane, "99999\r\n", 0}};
    for (const auto& c : cases) {
        HostRecord rec(c.kind);
        test::makeModel(rec, 2, 1);
        // The refused native headers carry the name X, so a name that is still HELD shows that the
        // kind was judged before anything was stored in the record.
        rec.problemName = "HELD";
        NativeReadResult r = readNativeModel(c.text, rec);
        EXPECT_EQ(r.status, NativeReadStatus::WrongKind) << c.text;
        EXPECT_EQ(r.kindCode, c.code) << c.text;
        EXPECT_EQ(rec.problemName, "HELD");
        EXPECT_EQ(rec.numVars, 2);
    }
}

}  // namespace
}  // namespace oredit
