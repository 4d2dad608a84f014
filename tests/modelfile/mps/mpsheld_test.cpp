// What the store holds of an MPS file: ranged rows, the objective's constant, integer
// columns' bounds, the quadratic part; and what an editor's model cannot hold.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/errors.h"
#include "host/storecodes.h"
#include "modelfile/fileerror.h"
#include "modelfile/modellimits.h"
#include "mpstest.h"

namespace oredit::test {
namespace {

// A ranged row holds both its limits: L b - |R| <= row <= b, G b <= row <= b + |R|, E
// b <= row <= b + R for R > 0, b + R <= row <= b for R < 0. The row keeps the limit b and
// a row after the file's rows, named for the other limit, holds that one over the same
// coefficients; R = 0 makes an L or G row an equality. The objective's constant and a range
// of the objective row are passed over, and told.
TEST(MpsRead, RangedRowsAreHeldAsTwoConstraints) {
    struct Case {
        const char *type, *range;
        Relation firstType;                 // the ranged row as held
        std::optional<Relation> addedType;  // none: no row added
        float addedRhs;
        const char* addedName;
    } cases[] = {
        {"L", "4", Relation::Less, Relation::Greater, 6, "R1.LO"},
        {"L", "-4", Relation::Less, Relation::Greater, 6, "R1.LO"},
        {"G", "4", Relation::Greater, Relation::Less, 14, "R1.UP"},
        {"G", "-4", Relation::Greater, Relation::Less, 14, "R1.UP"},
        {"E", "4", Relation::Greater, Relation::Less, 14, "R1.UP"},
        {"E", "-4", Relation::Less, Relation::Greater, 6, "R1.LO"},
        {"L", "0", Relation::Equal, std::nullopt, 0, ""},
        {"G", "0", Relation::Equal, std::nullopt, 0, ""},
        {"E", "0", Relation::Equal, std::nullopt, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " row, range " + c.range);
        const std::string text = joinLines({
            "NAME          RANGES",
            "ROWS",
            fixedLine({"N", "OBJ"}),
            fixedLine({c.type, "R1"}),
            fixedLine({"L", "R2"}),
            "COLUMNS",
            fixedLine({"", "X", "OBJ", "1", "R1", "2"}),
            fixedLine({"", "X", "R2", "1"}),
            fixedLine({"", "Y", "R1", "3"}),
            "RHS",
            fixedLine({"", "RHS", "R1", "10", "R2", "5"}),
            "RANGES",
            fixedLine({"", "RNG", "R1", c.range}),
            "ENDATA",
        });
        MpsRead r = readMpsText(text);
        const HostRecord& rec = r.rec;
        const bool added = c.addedType.has_value();
        ASSERT_EQ(rec.numCons, added ? 3 : 2);
        EXPECT_EQ(r.report.rangedRows, added ? 1 : 0);
        EXPECT_EQ(relationOf(rec.store, 1), c.firstType);
        EXPECT_EQ(rec.store.conRhs(1), 10);
        EXPECT_EQ(relationOf(rec.store, 2), Relation::Less);
        EXPECT_EQ(rec.store.varName(rec.numVars + 2), "R2");
        if (!added) continue;
        EXPECT_EQ(relationOf(rec.store, 3), *c.addedType);
        EXPECT_EQ(rec.store.conRhs(3), c.addedRhs);
        EXPECT_EQ(rec.store.varName(rec.numVars + 3), c.addedName);
        EXPECT_EQ(rec.getCoefficient(3, 1), 2);
        EXPECT_EQ(rec.getCoefficient(3, 2), 3);
    }
}

TEST(MpsRead, TheObjectivesConstantAndRangeArePassedOverAndTold) {
    const std::string text = joinLines({
        "NAME          RANGES",
        "ROWS",
        fixedLine({"N", "OBJ"}),
        fixedLine({"L", "R1"}),
        fixedLine({"G", "R2"}),
        fixedLine({"G", "R2.UP"}),
        "COLUMNS",
        fixedLine({"", "X", "OBJ", "1", "R1", "1"}),
        fixedLine({"", "X", "R2", "1", "R2.UP", "1"}),
        "RHS",
        fixedLine({"", "RHS", "OBJ", "-12", "R1", "10"}),
        fixedLine({"", "RHS", "R2", "2"}),
        "RANGES",
        fixedLine({"", "RNG", "R1", "4", "OBJ", "3"}),
        fixedLine({"", "RNG", "R2", "1", "NOSUCH", "1"}),
        "BOUNDS",
        fixedLine({"UP", "BND", "X", "8"}),
        "ENDATA",
    });
    MpsRead r = readMpsText(text);
    EXPECT_TRUE(r.report.objectiveConstant);
    EXPECT_EQ(r.report.passedOver, 1);  // the objective's range
    EXPECT_EQ(r.report.rangedRows, 2);
    ASSERT_EQ(r.rec.numCons, 5);
    const int n = r.rec.numVars;
    EXPECT_EQ(r.rec.store.varName(n + 4), "R1.LO");
    EXPECT_EQ(r.rec.store.conRhs(4), 6);
    // The name a row of the file has is not given again.
    EXPECT_EQ(r.rec.store.varName(n + 5), "R2.UP2");
    EXPECT_EQ(r.rec.store.conRhs(5), 3);
    EXPECT_FLOAT_EQ(r.rec.store.varUpper(1), 8);
    EXPECT_EQ(r.rec.numVars, 1);  // X's second line continues the same variable
}

// Integer columns between MARKER lines that no bound line names are 0 to 1, as the common
// readers take them; a bound line of any type leaves the other bound where it is.
TEST(MpsRead, IntegerColumnsWithoutABoundLineAreZeroToOne) {
    struct Case {
        const char *type, *value;
        float lower, upper;
        VarKind kind;
    } cases[] = {
        {"", "", 0, 1, VarKind::Integer},
        {"UP", "5", 0, 5, VarKind::Integer},
        {"LO", "2", 2, 1e30f, VarKind::Integer},
        {"PL", "", 0, 1e30f, VarKind::Integer},
        {"MI", "", -1e30f, 1e30f, VarKind::Integer},
        {"FX", "3", 3, 3, VarKind::Integer},
        {"BV", "", 0, 1, VarKind::Binary},
        {"UP", "1E30", 0, 1e30f, VarKind::Integer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        std::string text = joinLines({"NAME          INTS", "ROWS", fixedLine({"N", "OBJ"}),
                                      fixedLine({"L", "R1"}), "COLUMNS",
                                      fixedLine({"", "M", "'MARKER'", "", "'INTORG'"}),
                                      fixedLine({"", "X", "OBJ", "-1", "R1", "1"}),
                                      fixedLine({"", "M", "'MARKER'", "", "'INTEND'"}),
                                      fixedLine({"", "Y", "OBJ", "-1", "R1", "1"}), "RHS",
                                      fixedLine({"", "RHS", "R1", "10"}), "BOUNDS"});
        if (*c.type != '\0') text += fixedLine({c.type, "BND", "X", c.value}) + "\n";
        text += "ENDATA\n";
        const MpsRead r = readMpsText(text);
        EXPECT_EQ(r.rec.store.varLower(1), c.lower);
        EXPECT_EQ(r.rec.store.varUpper(1), c.upper);
        EXPECT_EQ(varKindOf(r.rec.store, 1), c.kind);
        // A continuous column keeps its bounds.
        EXPECT_EQ(r.rec.store.varUpper(2), 1e30f);
        EXPECT_EQ(varKindOf(r.rec.store, 2), VarKind::Continuous);
    }
}

// A QP file for muskal: x1 + x2 >= 1, objective 2 x1 + 3 x2 and the given QUADOBJ or
// QMATRIX lines.
std::string quadraticFile(const char* section, std::vector<std::string> entries) {
    std::string text = joinLines(
        {"NAME          QP", "ROWS", fixedLine({"N", "OBJ"}), fixedLine({"G", "R1"}), "COLUMNS",
         fixedLine({"", "X1", "OBJ", "2", "R1", "1"}), fixedLine({"", "X2", "OBJ", "3", "R1", "1"}),
         "RHS", fixedLine({"", "RHS", "R1", "1"}), section});
    for (const std::string& e : entries)
        text += e + "\n";
    return text + "ENDATA\n";
}

// 0.5 x'Hx in the store's form, the sum of q(i, j) x(i) x(j) over ordered pairs: q(j, j) =
// H(j, j) / 2, and a pair's H on the place of the lower index first. QUADOBJ gives a pair
// once, QMATRIX the whole matrix.
TEST(MpsRead, QuadraticSectionsGiveTheStoresQuadraticPart) {
    struct Case {
        const char* section;
        std::vector<std::string> entries;
        float q11, q12, q21, q22;
    } cases[] = {
        {"QUADOBJ",
         {fixedLine({"", "X1", "X1", "4"}), fixedLine({"", "X2", "X1", "3"}),
          fixedLine({"", "X2", "X2", "2"})},
         2,
         3,
         0,
         1},
        {"QUADOBJ", {fixedLine({"", "X1", "X2", "-3"})}, 0, -3, 0, 0},
        {"QMATRIX",
         {fixedLine({"", "X1", "X1", "4"}), fixedLine({"", "X1", "X2", "3"}),
          fixedLine({"", "X2", "X1", "3"}), fixedLine({"", "X2", "X2", "2"})},
         2,
         3,
         0,
         1},
        {"QMATRIX",
         {fixedLine({"", "X2", "X1", "5"}), fixedLine({"", "X1", "X2", "1"})},
         0,
         3,
         0,
         0},
        {"QUADOBJ", {" X1 X1 4", " X2 X1 3"}, 2, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.entries.front());
        HostRecord rec(EditorKind::Muskal);
        const MpsReadReport report = readMpsText(quadraticFile(c.section, c.entries), rec);
        EXPECT_EQ(report.rangedRows, 0);
        EXPECT_EQ(rec.store.quadCoef(1, 1), c.q11);
        EXPECT_EQ(rec.store.quadCoef(1, 2), c.q12);
        EXPECT_EQ(rec.store.quadCoef(2, 1), c.q21);
        EXPECT_EQ(rec.store.quadCoef(2, 2), c.q22);
        EXPECT_EQ(rec.store.objCoef(2), 3);
        EXPECT_EQ(rec.getCoefficient(1, 2), 1);
    }
}

// What an editor's model cannot hold refuses the file, with the line that brings it: the
// quadratic part in orvane, integer columns in muskal, any MPS in taberin; and a pair given
// twice in a quadratic section.
TEST(MpsRead, WhatTheEditorsModelCannotHoldIsRefused) {
    const std::string integer = joinLines({"NAME", "ROWS", fixedLine({"N", "OBJ"}), "COLUMNS",
                                           fixedLine({"", "M", "'MARKER'", "", "'INTORG'"}),
                                           fixedLine({"", "X", "OBJ", "1"}), "ENDATA"});
    const struct {
        EditorKind kind;
        std::string text;
        int code;
        const char* what;
    } cases[] = {
        {EditorKind::Orvane, quadraticFile("QUADOBJ", {fixedLine({"", "X1", "X1", "4"})}),
         err::outOfMemory, "Line 11: an LP model has no quadratic part."},
        {EditorKind::Muskal, integer, err::outOfMemory,
         "Line 5: a QP model has no integer columns."},
        {EditorKind::Muskal,
         quadraticFile("QUADOBJ",
                       {fixedLine({"", "X1", "X2", "1"}), fixedLine({"", "X2", "X1", "1"})}),
         err::duplicateDefinition, "Line 12: the pair X2, X1 is given twice."},
        {EditorKind::Muskal, quadraticFile("QMATRIX", {fixedLine({"", "X1", "X3", "1"})}),
         err::syntaxError, "Line 11: the column X3 is not in COLUMNS."},
        {EditorKind::Taberin, integer, err::invalidArgument, "goal models have no MPS form"},
    };
    for (const auto& c : cases) {
        const Refusal r = refusalOf(c.text, c.kind);
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_EQ(r.what, c.what);
    }
}

}  // namespace
}  // namespace oredit::test
