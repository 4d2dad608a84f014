// Typed lines are read as written or refused: each line of the table either changes the
// model exactly as it was typed, or shows its message and leaves the model as it was; what
// is typed after the message is then taken on its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "freeform/entry.h"
#include "tests/freeform/session_helpers.h"

namespace oredit {
namespace {

using test::rejectedRow;
using test::runUntilScriptEnds;
using test::typeLines;

// Three variables, two constraints; every value known and none of them 0 or a default.
void knownModel(HostRecord& rec) {
    test::makeModel(rec, 3, 2, 1);
    ModelStore& st = rec.store;
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 3; ++j)
            rec.setCoefficient(i, j, static_cast<float>(10 * i + j));
        st.conRhs(i) = static_cast<float>(100 + i);
        st.conType(i) = 2;
    }
    for (int j = 1; j <= 3; ++j) {
        if (rec.variant().hasGoals())
            st.goalCoef(1, j) = static_cast<float>(6 + j);
        else
            st.objCoef(j) = static_cast<float>(6 + j);
    }
    if (rec.variant().hasQuadratic()) st.quadCoef(1, 2) = 5;
    st.varLower(2) = 1;
    st.varUpper(2) = 50;
    rec.objSense = 1;
}

// The model as text, so that a difference anywhere shows in the failure message.
std::string modelText(const HostRecord& rec) {
    const Variant& v = rec.variant();
    const ModelStore& st = rec.store;
    std::ostringstream o;
    o << "sense " << rec.objSense << ", bounds flag " << rec.boundsFlag() << "\n";
    for (int j = 1; j <= rec.numVars; ++j) {
        o << st.varName(j) << ": objective " << (v.hasGoals() ? st.goalCoef(1, j) : st.objCoef(j));
        o << ", bounds " << st.varLower(j) << " " << st.varUpper(j);
        if (v.hasVarKinds) o << ", kind " << st.varKind(j);
        if (v.hasQuadratic())
            for (int k = 1; k <= rec.numVars; ++k)
                o << (k == 1 ? ", Q" : " ") << st.quadCoef(j, k);
        o << "\n";
    }
    for (int i = 1; i <= rec.numCons; ++i) {
        o << "(" << i << ")";
        for (int j = 1; j <= rec.numVars; ++j)
            o << " " << rec.getCoefficient(i, j);
        o << " type " << st.conType(i) << " rhs " << st.conRhs(i) << "\n";
    }
    return o.str();
}

void constraintOne(HostRecord& rec, float x1, float x2, float x3, int type, float rhs) {
    rec.setCoefficient(1, 1, x1);
    rec.setCoefficient(1, 2, x2);
    rec.setCoefficient(1, 3, x3);
    rec.store.conType(1) = type;
    rec.store.conRhs(1) = rhs;
}

struct TypedLines {
    const char* what;
    EditorKind kind;
    std::vector<std::string> lines;  // from the "?= " prompt on
    const char* message;             // shown on row 25 after the last line; nullptr: none
    std::vector<std::string> after;  // typed after the message's key
    // What the accepted lines store on the known model (the lines, or the lines after the
    // message); empty: nothing.
    std::function<void(HostRecord&)> change;
};

const std::vector<TypedLines>& cases() {
    using K = EditorKind;
    const char* syntax = "Syntax error, ";
    const char* range = "Number out of range, ";
    static const std::vector<TypedLines> all = {
        // Signs only before a name: they multiply.
        {"sign after an operator",
         K::Orvane,
         {"1", "x1 + -x2 <= 10"},
         nullptr,
         {},
         [](HostRecord& r) { constraintOne(r, 1, -1, 0, 1, 10); }},
        {"sign carried onto a sign",
         K::Orvane,
         {"1", "x1 -", "-x2 <= 10"},
         nullptr,
         {},
         [](HostRecord& r) { constraintOne(r, 1, 1, 0, 1, 10); }},
        {"goal term after a sign",
         K::Taberin,
         {"OBJ", "x1 + -x2", ""},
         nullptr,
         {},
         [](HostRecord& r) {
             r.store.goalCoef(1, 1) = 1;
             r.store.goalCoef(1, 2) = -1;
             r.store.goalCoef(1, 3) = 0;
         }},
        // A blank inside the relation.
        {"blank inside <=",
         K::Orvane,
         {"1", "x1 < = 5"},
         nullptr,
         {},
         [](HostRecord& r) { constraintOne(r, 1, 0, 0, 1, 5); }},
        {"blank inside >=",
         K::Orvane,
         {"1", "x1 > = 5"},
         nullptr,
         {},
         [](HostRecord& r) { constraintOne(r, 1, 0, 0, -1, 5); }},
        {"blank inside <= of a bound",
         K::Orvane,
         {"B", "x1 < = 5"},
         nullptr,
         {},
         [](HostRecord& r) {
             r.store.varUpper(1) = 5;
             r.setBoundsFlag(1);
         }},
        // muskal objective lines carry the operator that ends a line.
        {"muskal sign carried",
         K::Muskal,
         {"MIN", "x1 -", "7x3", ""},
         nullptr,
         {},
         [](HostRecord& r) {
             r.store.objCoef(1) = 1;
             r.store.objCoef(3) = -7;
             r.objSense = -1;
         }},
        {"muskal sign carried onto a product",
         K::Muskal,
         {"MAX", "x1 -", "x1*x2", ""},
         nullptr,
         {},
         [](HostRecord& r) {
             r.store.objCoef(1) = 1;
             r.store.quadCoef(1, 2) = -1;
         }},
        // Number texts that are not one number; what is typed again is taken alone.
        {"fraction",
         K::Orvane,
         {"1", "3/2x1 <= 5"},
         syntax,
         {"x3 <= 4"},
         [](HostRecord& r) { constraintOne(r, 0, 0, 1, 1, 4); }},
        {"product of numbers",
         K::Orvane,
         {"1", "2*3x2 <= 5"},
         syntax,
         {"x3 <= 4"},
         [](HostRecord& r) { constraintOne(r, 0, 0, 1, 1, 4); }},
        {"two points",
         K::Orvane,
         {"1", "1.5.5x1 <= 5"},
         syntax,
         {"x3 <= 4"},
         [](HostRecord& r) { constraintOne(r, 0, 0, 1, 1, 4); }},
        {"fraction in an objective", K::Orvane, {"MAX", "3/2x1"}, syntax, {""}, {}},
        {"fraction in a muskal objective", K::Muskal, {"MAX", "3/2x1"}, syntax, {""}, {}},
        {"right-hand side that is a name", K::Orvane, {"1", "x1 <= x2"}, syntax, {""}, {}},
        // Values beyond single precision.
        {"right-hand side 1E99",
         K::Orvane,
         {"1", "x3 <= 1E99"},
         range,
         {"x3 <= 4"},
         [](HostRecord& r) { constraintOne(r, 0, 0, 1, 1, 4); }},
        {"right-hand side -1e40", K::Orvane, {"1", "x3 >= -1e40"}, range, {""}, {}},
        {"upper bound 1E99", K::Orvane, {"B", "x3 <= 1E99"}, range, {""}, {}},
        {"lower bound -1e40", K::Orvane, {"B", "x1 >= -1e40"}, range, {""}, {}},
        {"two-sided bound, upper too large", K::Orvane, {"B", "0 <= x2 <= 1e99"}, range, {""}, {}},
        {"coefficient of forty digits",
         K::Orvane,
         {"1", "1234567890123456789012345678901234567890x1 <= 5"},
         range,
         {""},
         {}},
        // A constraint refused for its missing relation starts empty.
        {"no relation",
         K::Orvane,
         {"1", "x1 + x2", ""},
         "No relation in constraint 1, ",
         {"x3 <= 4"},
         [](HostRecord& r) { constraintOne(r, 0, 0, 1, 1, 4); }},
        // Non-numbers in bound lines, then a good line.
        {"bound abc",
         K::Orvane,
         {"B", "x2 <= abc"},
         syntax,
         {"x2 <= 7"},
         [](HostRecord& r) {
             r.store.varUpper(2) = 7;
             r.setBoundsFlag(1);
         }},
        {"bound with a name after the number", K::Orvane, {"B", "x2 <= 5x"}, syntax, {""}, {}},
        {"lower bound abc", K::Orvane, {"B", "abc <= x2 <= 7"}, syntax, {""}, {}},
        {"bound without a number", K::Orvane, {"B", "x2 <="}, syntax, {""}, {}},
    };
    return all;
}

TEST(TypedLinesTable, StoredAsTypedOrRefusedWithNothingStored) {
    for (const TypedLines& c : cases()) {
        SCOPED_TRACE(std::string("case: ") + c.what);
        HostRecord expected(c.kind);
        knownModel(expected);
        for (bool afterTheMessage : {false, true}) {
            if (afterTheMessage && !c.message) continue;
            test::Harness h(c.kind);
            knownModel(h.rec);
            h.rec.problemName = "TYPED";
            h.keys.press(' ');  // the help screen that opens every entry
            typeLines(h, c.lines);
            if (afterTheMessage) {
                h.keys.press('x');
                typeLines(h, c.after);
            }
            ASSERT_TRUE(runUntilScriptEnds([&] { runFreeFormatEntry(h.s); })) << h.dump();
            if (c.message && !afterTheMessage) {
                EXPECT_EQ(h.row(25), rejectedRow(h, c.message)) << h.dump();
                EXPECT_EQ(h.keys.beeps, 1);
                HostRecord untouched(c.kind);
                knownModel(untouched);
                EXPECT_EQ(modelText(h.rec), modelText(untouched)) << "nothing of the line stored";
                continue;
            }
            EXPECT_EQ(h.keys.beeps, c.message ? 1 : 0) << h.dump();
            if (c.change) c.change(expected);
            EXPECT_EQ(modelText(h.rec), modelText(expected));
        }
    }
}

}  // namespace
}  // namespace oredit
