#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "host/errors.h"
#include "host/text.h"
#include "modelfile/native.h"
#include "mpstest.h"

namespace oredit::test {
namespace {

std::string padded(const std::string& text, std::size_t length) {
    std::string t = text;
    t.resize(length, ' ');
    return t;
}

// A maximising model with every kind of variable and bound the writer knows.
HostRecord kindsModel() {
    HostRecord rec(EditorKind::Orvane);
    rec.numVars = 4;
    rec.numCons = 3;
    rec.sizeModelStore(0);
    rec.objSense = 1;
    rec.problemName = "my model";
    ModelStore& s = rec.store;
    const char* names[] = {"X1", "LONGNAME12", "Z", "W4"};
    for (int j = 1; j <= 4; ++j)
        s.varName(j) = names[j - 1];
    s.objCoef(1) = 3;
    s.objCoef(2) = 5;
    s.varLower(1) = -2;
    s.varUpper(1) = 1e20f;
    s.varKind(2) = 1;
    s.varKind(3) = 2;
    s.varUpper(3) = 1;
    s.varLower(4) = -1e30f;
    s.conType(1) = 1;
    s.conType(2) = -1;
    s.conType(3) = 2;
    s.conRhs(1) = 4;
    s.conRhs(3) = -1.5f;
    rec.setCoefficient(1, 1, 1);
    rec.setCoefficient(1, 2, 1234567);
    rec.setCoefficient(1, 3, 0.25f);
    rec.setCoefficient(2, 1, -2.5f);
    rec.setCoefficient(2, 2, 1.234e7f);
    rec.setCoefficient(3, 3, 1);
    return rec;
}

// The file is written for other tools to read as well as for ours: each value as the
// shortest text that reads back to the same single, integer columns between MARKER lines,
// and bound types for a free lower bound (MI), a binary (BV) and an unbounded integer (PL).
TEST(MpsWrite, ExactColumnsOfASmallModel) {
    HostRecord rec = kindsModel();
    std::string expected = joinLines(
        {
            "NAME          MYMODEL",
            "ROWS",
            "  N OBJECTIV",
            "  L C1",
            "  G C2",
            "  E C3",
            "COLUMNS",
            padded("    X1        OBJECTIV  -3", 46),
            padded("    X1        C1        1", 46),
            padded("    X1        C2        -2.5", 46),
            padded("    MARKER    'MARKER'                 'INTORG'", 50),
            padded("    LONGNAME  OBJECTIV  -5", 52),
            padded("    LONGNAME  C1        1234567", 52),
            padded("    LONGNAME  C2        1.234E7", 52),
            padded("    MARKER    'MARKER'                 'INTEND'", 50),
            padded("    Z         C1        .25", 45),
            padded("    Z         C3        1", 45),
            padded("    W4        OBJECTIV  0", 46),
            "RHS",
            padded("    RHS       C1        4", 47),
            padded("    RHS       C2        0", 47),
            padded("    RHS       C3        -1.5", 47),
            "BOUNDS",
            padded(" LO BOUNDS    X1        -2", 50),
            padded(" UP BOUNDS    X1        1E20", 50),
            padded(" PL BOUNDS    LONGNAME  0", 50),
            padded(" BV BOUNDS    Z         0", 50),
            padded(" MI BOUNDS    W4        0", 50),
            "ENDATA",
        },
        "\r\n");
    EXPECT_EQ(writeMpsText(rec), expected);
}

TEST(MpsWrite, ReadingBackGivesTheModelAsAMinimisation) {
    HostRecord rec = kindsModel();
    MpsRead back = readMpsText(writeMpsText(rec));
    // The file describes a minimisation of the negated objective.
    rec.objSense = -1;
    for (int j = 1; j <= rec.numVars; ++j)
        rec.store.objCoef(j) = -rec.store.objCoef(j);
    EXPECT_EQ(modelDifference(rec, back.rec, false), "");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(back.rec.store.varName(4 + i), "C" + std::to_string(i));
    EXPECT_EQ(back.rec.problemName, "MYMODEL");
    EXPECT_EQ(back.rec.store.varName(2), "LONGNAME");
    EXPECT_EQ(back.report.passedOver, 0);
}

// A stored relation code that no screen writes (a place cleared to 0, a code from a file
// held as it was) goes out as equality in both files, as the pages and the listing show it.
TEST(ModelFiles, StoredRelationOutsideTheThreeIsWrittenAsEquality) {
    for (int code : {0, 5, -2, 3}) {
        SCOPED_TRACE("stored relation code " + std::to_string(code));
        HostRecord rec = kindsModel();
        rec.store.conType(2) = code;
        const std::string mps = writeMpsText(rec);
        EXPECT_NE(mps.find("\r\n  E C2\r\n"), std::string::npos) << mps;
        const std::string native = nativeModelText(rec);
        // The relation lines close the file: C1 <= 4, then C2, then C3 = -1.5.
        EXPECT_NE(native.find("\r\n 1             4 \r\n 2             0 \r\n"), std::string::npos)
            << native;
    }
}

// Every bound the store holds is written in a type that other tools read the same way,
// and the file reads back to the same bounds and kinds.
TEST(MpsWrite, BoundLinesFollowTheBoundValues) {
    struct Case {
        float lower, upper;
        int kind;
        const char* lines;  // the bound types written, in order
    } cases[] = {
        {0, 1e30f, 0, ""}, {0, 1e20f, 0, "UP"},      {0, 1e21f, 0, ""},      {-5, 1e30f, 0, "LO"},
        {3, 3, 0, "LOUP"}, {-1e30f, 1e30f, 0, "MI"}, {-1e30f, 4, 0, "MIUP"}, {0, 1e30f, 1, "PL"},
        {0, 9, 1, "UP"},   {0, 1, 2, "BV"},          {1, 1, 2, "BVLO"},      {0, 0, 2, "BVUP"},
    };
    for (const Case& c : cases) {
        HostRecord rec(EditorKind::Orvane);
        rec.numVars = 1;
        rec.objSense = -1;
        rec.sizeModelStore(0);
        rec.store.varName(1) = "V";
        rec.store.varLower(1) = c.lower;
        rec.store.varUpper(1) = c.upper;
        rec.store.varKind(1) = c.kind;
        std::string text = writeMpsText(rec);
        std::string types;
        std::size_t at = text.find("BOUNDS\r\n");
        ASSERT_NE(at, std::string::npos);
        for (std::size_t p = at + 8; text.compare(p, 6, "ENDATA") != 0;
             p = text.find("\r\n", p) + 2)
            types += text.substr(p + 1, 2);
        EXPECT_EQ(types, c.lines) << c.lower << " " << c.upper << " kind " << c.kind;
        if (c.upper > 1e20f && c.upper < 1e30f) continue;  // no bound, as far as a file goes
        MpsRead back = readMpsText(text);
        EXPECT_EQ(modelDifference(rec, back.rec, false), "") << c.lower << " " << c.upper;
    }
}

// Names longer than the eight columns of the name field are cut, and an empty name is
// written as its default name; names that would then meet get "~" and their number, so the
// file still holds as many columns as the model.
TEST(MpsWrite, NamesThatMeetWhenCutStayApart) {
    HostRecord rec(EditorKind::Orvane);
    rec.numVars = 4;
    rec.numCons = 1;
    rec.objSense = -1;
    rec.sizeModelStore(0);
    const char* names[] = {"PRODUCT1A", "product1b", "", "X3"};
    for (int j = 1; j <= 4; ++j) {
        rec.store.varName(j) = names[j - 1];
        rec.setCoefficient(1, j, static_cast<float>(j));
        rec.store.varUpper(j) = static_cast<float>(10 * j);
    }
    MpsRead back = readMpsText(writeMpsText(rec));
    ASSERT_EQ(back.rec.numVars, 4);
    const char* written[] = {"PRODUCT1", "PRODUC~2", "X3", "X3~4"};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(back.rec.store.varName(j), written[j - 1]) << j;
        EXPECT_EQ(back.rec.getCoefficient(1, j), j) << j;
        EXPECT_EQ(back.rec.store.varUpper(j), 10 * j) << j;
    }
}

// The name field of a column is the name as the reader gives it back: normalised (blanks
// dropped, letters raised, an "=" beside a relation dropped) and cut to eight characters,
// whether the characters that change come before the cut, after it or nowhere.
TEST(MpsWrite, NameFieldsAreTheNormalisedNamesCut) {
    const std::string names[] = {
        "PLAIN",      "ABCDEFGH",   "ABCDEFGHIJ",
        "ABCDEFGHij", "ABCDEFGH I", "abc",
        "A B C",      " LEAD",      "TAIL ",
        "X=Y",        "X<=Y",       "X=>Y",
        "A=",         "=",          "<",
        "MIXed12345", "A\tB",       "\xc4\xd6X",
        "12345678",   "~TILDE",     "a b c d e f g h i",
        "ZZZZZZZz",   "Z_9.-+*/",   "  ",
    };
    for (const std::string& name : names) {
        HostRecord rec(EditorKind::Orvane);
        rec.numVars = 1;
        rec.numCons = 1;
        rec.objSense = -1;
        rec.sizeModelStore(0);
        rec.store.varName(1) = name;
        rec.setCoefficient(1, 1, 2);
        std::string field = normaliseCommandText(name).substr(0, 8);
        if (field.empty()) field = "X1";
        const std::string text = writeMpsText(rec);
        const std::string line =
            padded("    " + padded(field, 10) + "C1        2", 4 + field.size() + 40);
        EXPECT_NE(text.find("COLUMNS\r\n" + line + "\r\n"), std::string::npos)
            << "name «" << name << "»:\n"
            << text;
    }
}

// A line longer than the writer's chunk (a problem name of any length) goes out whole, in
// its place, and no piece handed out is empty.
TEST(MpsWrite, ALineLongerThanAChunkGoesOutWhole) {
    for (std::size_t length : {std::size_t{65000}, std::size_t{65600}, std::size_t{200000}}) {
        HostRecord rec = kindsModel();
        rec.problemName = std::string(length, 'n');
        const std::string text = writeMpsText(rec);
        EXPECT_EQ(text.substr(0, 14 + length + 8),
                  "NAME          " + std::string(length, 'N') + "\r\nROWS\r\n")
            << length;
        HostRecord plain = kindsModel();  // named MYMODEL
        EXPECT_EQ(text.substr(14 + length + 8), writeMpsText(plain).substr(14 + 7 + 8)) << length;
        std::string joined;
        writeMpsFile(rec, [&](std::string_view piece) {
            EXPECT_FALSE(piece.empty()) << length;
            joined += piece;
        });
        EXPECT_EQ(joined, text) << length;
    }
}

// Packed places the arrays do not hold as elements (never written: all zero) are taken the
// checked way and give what held zeros give; a column that reaches past the arrays raises
// error 9 as a checked access does.
TEST(MpsWrite, PackedPlacesNotHeldReadAsTheArraysGiveThem) {
    auto model = [] {
        HostRecord rec(EditorKind::Orvane);
        rec.numVars = 2;
        rec.numCons = 1;
        rec.objSense = -1;
        rec.sizeModelStore(0);
        rec.store.varName(1) = "A";
        rec.store.varName(2) = "B";
        rec.store.objCoef(2) = 1;
        rec.store.colStart(1) = 0;
        rec.store.colStart(2) = 2;  // A: places 1 and 2, B: none
        rec.store.colStart(3) = 2;
        return rec;
    };
    HostRecord unheld = model();
    ASSERT_FALSE(unheld.store.packedRow.allocated());
    ASSERT_FALSE(unheld.store.packedValue.allocated());
    HostRecord held = model();
    held.store.packedRow(1) = 0;
    held.store.packedValue(1) = 0;
    ASSERT_TRUE(held.store.packedRow.allocated());
    struct Case {
        const char* what;
        HostRecord* rec;
    } cases[] = {{"not held", &unheld}, {"held zeros", &held}};
    for (const Case& c : cases) {
        std::ostringstream out;
        writeMpsFile(*c.rec, out);
        const std::string line = padded("    A         C0        0", 45) + "\r\n";
        EXPECT_NE(
            out.str().find("COLUMNS\r\n" + line + line + padded("    B         OBJECTIV  1", 45)),
            std::string::npos)
            << c.what << ":\n"
            << out.str();
    }
    for (HostRecord* rec : {&unheld, &held}) {
        rec->store.colStart(3) = rec->store.packedRow.size() + 1;
        std::ostringstream out;
        try {
            writeMpsFile(*rec, out);
            ADD_FAILURE() << "written past the packed arrays";
        } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), err::indexOutOfRange);
        }
    }
}

TEST(MpsNumberText, ShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {3, "3"},
        {-2.5f, "-2.5"},
        {150, "150"},
        {0.25f, ".25"},
        {1.234e7f, "1.234E7"},
        {1e5f, "1E5"},
        {123456.7f, "123456.7"},
        {0.1f, ".1"},
        {1e30f, "1E30"},
        {1e-5f, "1E-5"},
        {0.000123f, ".000123"},
        {1.0f / 3.0f, ".33333334"},
        {16777216.0f, "16777216"},
        {1234567.9f, "1234567.9"},
        {-1e-30f, "-1E-30"},
        {FLT_MAX, "3.4028235E38"},
        {-FLT_MAX, "-3.402823E38"},  // the exact text needs 13 columns
        {0, "0"},
        {-0.0f, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mpsNumberText(c.value), c.text) << c.value;
}

TEST(MpsNumberText, AlwaysFitsAndIsExactWhereNineDigitsFit) {
    std::mt19937 gen(12345);
    for (int k = 0; k < 40000; ++k) {
        std::uint32_t bits = gen();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v) || v == 0.0f) continue;
        std::string t = mpsNumberText(v);
        ASSERT_LE(t.size(), 12u) << v;
        float back = static_cast<float>(readLeadingNumber(t));
        ASSERT_LE(std::fabs(back - v), std::fabs(v) * 1e-5f) << v << " as " << t;
        float a = std::fabs(v);
        if (a >= 0.01f && a < 1e6f) {
            ASSERT_EQ(back, v) << v << " as " << t;
        }
    }
}

// A packed row that is no constraint of the model (the rows changed after packing) still
// gives a line: its name goes over the body from column 15 however long, the value from
// column 25 over it.
TEST(MpsWrite, EntryOfARowOutsideTheModelKeepsItsWholeName) {
    struct Case {
        int row;
        const char* lineStart;
    };
    const Case cases[] = {
        {123456789, "    X1        C1234567891"},
        {0, "    X1        C0        1"},
        {-7, "    X1        C-7       1"},
    };
    for (const Case& c : cases) {
        HostRecord rec = kindsModel();
        rec.packColumns();
        rec.store.packedRow(rec.store.colStart(1) + 1) = c.row;
        std::ostringstream out;
        writeMpsFile(rec, out);
        const std::string line = padded(c.lineStart, 46) + "\r\n";
        EXPECT_NE(out.str().find("\r\n" + line), std::string::npos) << "row " << c.row << ":\n"
                                                                    << out.str();
    }
}

// A quadratic model: x1, x2 >= 0 over x1 + x2 >= 1, objective 2 x1 + 3 x2 and the
// quadratic part q(1,1) x1^2 + q(1,2) x1 x2 + q(2,1) x2 x1 + q(2,2) x2^2.
HostRecord quadraticModel(int sense, float q11, float q12, float q21, float q22) {
    HostRecord rec(EditorKind::Muskal);
    rec.numVars = 2;
    rec.numCons = 1;
    rec.sizeModelStore(0);
    rec.objSense = sense;
    rec.problemName = "qp";
    rec.store.varName(1) = "X1";
    rec.store.varName(2) = "X2";
    rec.store.objCoef(1) = 2;
    rec.store.objCoef(2) = 3;
    rec.store.quadCoef(1, 1) = q11;
    rec.store.quadCoef(1, 2) = q12;
    rec.store.quadCoef(2, 1) = q21;
    rec.store.quadCoef(2, 2) = q22;
    rec.setCoefficient(1, 1, 1);
    rec.setCoefficient(1, 2, 1);
    rec.store.conType(1) = -1;
    rec.store.conRhs(1) = 1;
    rec.modelPresent = 1;
    return rec;
}

// The sum of q(i, j) x(i) x(j) over ordered pairs at x.
double quadraticValue(const HostRecord& rec, double x1, double x2) {
    const double x[] = {x1, x2};
    double v = 0;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            v += rec.store.quadCoef(i, j) * x[i - 1] * x[j - 1];
    return v;
}

// The quadratic part goes out as 0.5 x'Hx in QUADOBJ, each pair once below the diagonal
// and on it (H(j, j) = 2 q(j, j), H(i, j) = q(i, j) + q(j, i)), turned round with the
// objective of a maximised model; read back by muskal it is the same objective, each pair
// on the place of its lower index first.
TEST(MpsWrite, AQuadraticPartGoesOutInQuadobjAndComesBack) {
    struct Case {
        int sense;
        float q11, q12, q21, q22;
        std::vector<std::string> lines;  // QUADOBJ's
    } cases[] = {
        {-1, 1, 2, 0.5f, 0, {"    X1        X1        2", "    X1        X2        2.5"}},
        {1, -1, 0, 0, -0.25f, {"    X1        X1        2", "    X2        X2        .5"}},
        {-1, 0, 1.5f, -1.5f, 3, {"    X2        X2        6"}},
    };
    for (const Case& c : cases) {
        HostRecord rec = quadraticModel(c.sense, c.q11, c.q12, c.q21, c.q22);
        const std::string written = writeMpsText(rec);
        SCOPED_TRACE(written);
        const std::size_t quadobj = written.find("QUADOBJ\r\n");
        ASSERT_NE(quadobj, std::string::npos);
        std::string expected = "QUADOBJ\r\n";
        for (const std::string& l : c.lines)
            expected += padded(l, 46) + "\r\n";  // a lead of 6 and a body of 40
        EXPECT_EQ(written.substr(quadobj), expected + "ENDATA\r\n");
        HostRecord back(EditorKind::Muskal);
        readMpsText(written, back);
        EXPECT_EQ(back.objSense, -1);
        EXPECT_EQ(back.store.quadCoef(2, 1), 0);
        for (const auto& [x1, x2] : {std::pair{1.0, 0.0}, {0.0, 1.0}, {2.0, -3.0}, {0.5, 4.0}})
            EXPECT_EQ(quadraticValue(back, x1, x2), -c.sense * quadraticValue(rec, x1, x2))
                << x1 << ", " << x2;
        EXPECT_EQ(back.store.objCoef(2), -c.sense * 3.0f);
        // Written again, the file is the same.
        back.objSense = -1;
        EXPECT_EQ(writeMpsText(back), written);
    }
}

// A sense code other than 1 (a native file may hold 0 or 2) minimises, as the solver and the
// listing take it: the file is that of the minimised model, linear and quadratic alike.
TEST(MpsWrite, EverySenseCodeButOneMinimises) {
    HostRecord linear = kindsModel();
    HostRecord quadratic = quadraticModel(-1, 1, 2, 0.5f, 0);
    linear.objSense = -1;
    const std::string minimisedLinear = writeMpsText(linear);
    const std::string minimisedQuadratic = writeMpsText(quadratic);
    for (int code : {0, 2, -2, 5}) {
        SCOPED_TRACE("sense code " + std::to_string(code));
        linear.objSense = quadratic.objSense = code;
        EXPECT_EQ(writeMpsText(linear), minimisedLinear);
        EXPECT_EQ(writeMpsText(quadratic), minimisedQuadratic);
    }
}

// A store that keeps no packed columns (muskal's) gives its columns from its rows: the
// same lines as a packed store of the same model.
TEST(MpsWrite, ColumnsFromTheRowsAreThoseOfThePackedStore) {
    HostRecord linear = kindsModel();
    HostRecord quadratic(EditorKind::Muskal);
    quadratic.numVars = linear.numVars;
    quadratic.numCons = linear.numCons;
    quadratic.sizeModelStore(0);
    quadratic.objSense = linear.objSense;
    quadratic.problemName = linear.problemName;
    for (int j = 1; j <= linear.numVars; ++j) {
        quadratic.store.varName(j) = linear.store.varName(j);
        quadratic.store.objCoef(j) = linear.store.objCoef(j);
        quadratic.store.varLower(j) = linear.store.varLower(j);
        quadratic.store.varUpper(j) = linear.store.varUpper(j);
        linear.store.varKind(j) = 0;  // muskal has no kinds
    }
    // Set in another order than the linear model's, so the row lists differ.
    for (int i = linear.numCons; i >= 1; --i) {
        quadratic.store.conType(i) = linear.store.conType(i);
        quadratic.store.conRhs(i) = linear.store.conRhs(i);
        for (int j = linear.numVars; j >= 1; --j)
            if (const float a = linear.getCoefficient(i, j); a != 0.0f)
                quadratic.setCoefficient(i, j, a);
    }
    EXPECT_EQ(writeMpsText(quadratic), writeMpsText(linear));
}

TEST(MpsWrite, AGoalModelHasNoMpsForm) {
    HostRecord rec(EditorKind::Taberin);
    rec.numVars = 1;
    rec.numCons = 0;
    rec.numGoals = 1;
    rec.sizeModelStore(0);
    std::ostringstream out;
    try {
        writeMpsFile(rec, out);
        ADD_FAILURE() << "written";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.code(), err::invalidArgument);
    }
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace oredit::test
