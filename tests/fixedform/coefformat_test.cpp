#include "fixedform/coefformat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/harness.h"

namespace oredit {
namespace {

struct Case {
    double value;
    const char* text;
};

// Every picture, both sides of each threshold, signs, rounding carries.
const Case kCases[] = {
    // exponent form, large
    {1E+30, "+1.0E+30"},
    {-1E+30, "-1.0E+30"},
    {9999999, "+1.0E+07"},
    {12345678, "+1.2E+07"},
    {3.4E+38, "+3.4E+38"},
    {96000000, "+9.6E+07"},
    {99600000, "+1.0E+08"},
    // seven digit places, no decimals
    {9999998, "+9999998"},
    {-9999998, "-9999998"},
    {123456.7, " +123457"},
    {99999.9, " +100000"},
    {-99999.9, " -100000"},
    {100000.5, " +100001"},
    // five places, one decimal
    {99999.89, "+99999.9"},
    {12345.67, "+12345.7"},
    {9999.99, "+10000.0"},
    {-9999.99, "-10000.0"},
    // four places, two decimals
    {9999.98, "+9999.98"},
    {1234.567, "+1234.57"},
    {999.999, "+1000.00"},
    // three places, three decimals
    {999.998, "+999.998"},
    {123.4567, "+123.457"},
    {99.99995, "+100.000"},
    {99.9999, "+100.000"},
    // two places, four decimals
    {99.9998, "+99.9998"},
    {12.34567, "+12.3457"},
    {9.99999, "+10.0000"},
    {-12.5, "-12.5000"},
    {10, "+10.0000"},
    // one place, five decimals
    {9.99998, "+9.99998"},
    {1.5, "+1.50000"},
    {-3, "-3.00000"},
    {1, "+1.00000"},
    {.999999, "+1.00000"},
    // no place before the point, six decimals
    {.999998, "+.999998"},
    {0.5, "+.500000"},
    {-0.5, "-.500000"},
    {0.0000105, "+.000011"},
    {0.00001, "+.000010"},
    {-0.00001, "-.000010"},
    // exponent form, small
    {0.000009, "+9.0E-06"},
    {0.000002, "+2.0E-06"},
    {-0.00000123, "-1.2E-06"},
    {0.00000996, "+1.0E-05"},
    {1E-40, "+1.0E-40"},
    // negative values in every picture, just under each threshold and rounding up to it
    {-9999999, "-1.0E+07"},
    {-9999998, "-9999998"},
    {-123456.7, " -123457"},
    {-99999.89, "-99999.9"},
    {-12345.67, "-12345.7"},
    {-9999.989, "-9999.99"},
    {-1234.567, "-1234.57"},
    {-999.9989, "-999.999"},
    {-123.4567, "-123.457"},
    {-99.99995, "-100.000"},
    {-99.99989, "-99.9999"},
    {-12.34567, "-12.3457"},
    {-9.999989, "-9.99999"},
    {-0.9999989, "-.999999"},
    {0.9999995, "+1.00000"},
    {-0.000009, "-9.0E-06"},
    {-0.0000099999, "-1.0E-05"},
};

TEST(CoefficientText, EveryPictureAndThreshold) {
    for (const Case& c : kCases) {
        std::string t = coefficientText(c.value, EditingState::Editing);
        EXPECT_EQ(t, c.text) << "value " << c.value;
        EXPECT_EQ(t.size(), 8u) << "value " << c.value;
    }
}

// The smallest singles hold a bit or two: the exponent form shows the digits of the value
// itself, not of the shortest text that reads back as it (2^-149 reads back from "1E-45").
TEST(CoefficientText, SmallestSinglesShowTheirOwnDigits) {
    struct SmallCase {
        int units;  // the value is units x 2^-149
        const char* text;
    };
    const SmallCase cases[] = {
        {1, "+1.4E-45"},  {-1, "-1.4E-45"},  {2, "+2.8E-45"},       {4, "+5.6E-45"},
        {6, "+8.4E-45"},  {7, "+9.8E-45"},   {21, "+2.9E-44"},      {29, "+4.1E-44"},
        {71, "+9.9E-44"}, {-71, "-9.9E-44"}, {8388607, "+1.2E-38"},
    };
    for (const SmallCase& c : cases) {
        double value = std::ldexp(static_cast<double>(c.units), -149);
        EXPECT_EQ(coefficientText(value, EditingState::Editing), c.text)
            << c.units << " x 2^-149 (" << value << ")";
    }
}

TEST(CoefficientText, ZeroDependsOnEditingState) {
    EXPECT_EQ(coefficientText(0, EditingState::NewModel), "________");
    EXPECT_EQ(coefficientText(0, EditingState::Editing), "+0");
    EXPECT_EQ(coefficientText(0, EditingState::Output), "+0");
    EXPECT_EQ(coefficientText(0, EditingState::KeepBlanks), "       0");
    EXPECT_EQ(coefficientText(-0.0, EditingState::NewModel), "________");
    // non-zero values do not depend on the state
    EXPECT_EQ(coefficientText(1.5, EditingState::NewModel), "+1.50000");
    EXPECT_EQ(coefficientText(1.5, EditingState::KeepBlanks), "+1.50000");
}

TEST(CoefficientText, NeverWiderThanTheCell) {
    // beyond the single range, or too small to survive rounding to single
    EXPECT_EQ(coefficientText(1E+300, EditingState::Editing), "+3.4E+38");
    EXPECT_EQ(coefficientText(-1E+300, EditingState::Editing), "-3.4E+38");
    EXPECT_EQ(coefficientText(1E-300, EditingState::Editing).size(), 8u);
    for (double v = 1E-44; v < 1E+38; v *= 1.37) {
        EXPECT_EQ(coefficientText(v, EditingState::Editing).size(), 8u) << v;
        EXPECT_EQ(coefficientText(-v, EditingState::Editing).size(), 8u) << v;
    }
}

TEST(CoefficientText, MpsZeroIsTenCharacters) {
    EXPECT_EQ(mpsCoefficientText(0, EditingState::NewModel), "         0");
    EXPECT_EQ(mpsCoefficientText(0, EditingState::Editing), "         0");
    EXPECT_EQ(mpsCoefficientText(-3, EditingState::Editing), "-3.00000");
}

TEST(ShowCoefficient, WritesOnlyItsTextAtThePlace) {
    test::Harness h;
    h.s.con.locate(5, 1);
    h.s.con.print(std::string(20, 'x'));
    h.rec.editingState = EditingState::Editing;
    showCoefficient(h.s, 0, 5, 3);
    EXPECT_EQ(h.row(5), "xx+0xxxxxxxxxxxxxxxx");
    h.rec.editingState = EditingState::NewModel;
    showCoefficient(h.s, 0, 5, 3);
    EXPECT_EQ(h.row(5), "xx________xxxxxxxxxx");
    showCoefficient(h.s, -0.5, 5, 11);
    EXPECT_EQ(h.row(5), "xx________-.500000xx");
    showMpsCoefficient(h.s, 0, 6, 1);
    EXPECT_EQ(h.rawRow(6).substr(0, 11), "         0 ");
    EXPECT_EQ(h.rawRow(6)[9], '0');
}

TEST(ShowRelation, CodePageSymbols) {
    test::Harness h;
    showRelation(h.s, 1, 3, 1);
    showRelation(h.s, -1, 3, 2);
    showRelation(h.s, 2, 3, 3);
    showRelation(h.s, 7, 3, 4);
    EXPECT_EQ(h.row(3), "\xF3\xF2==");
}

}  // namespace
}  // namespace oredit
