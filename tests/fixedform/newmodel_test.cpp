// The new-model flow end to end: problem name, header form, names, coefficients in fixed
// or free format, bounds; and Ctrl-End abandoning it at each screen.
#include <gtest/gtest.h>

#include <vector>

#include "fixedform/screens.h"
#include "host/errors.h"
#include "host/hosttexts.h"
#include "host/recordfile.h"
#include "host/storecodes.h"
#include "tests/fixedform/script.h"

namespace oredit::test {
namespace {

// The demonstration model: six variables A, B, X3, D, E, F (X3 given by default), ten
// constraints; constraint i has i on variable (i - 1) mod 6 + 1 and 1 on F, right-hand
// side 10 i; relations <= except 2 (>=), 3 (=) and 4 (>=, after a refused text).
// Two lines per row: constraint 10 starts on page 1 and ends on page 2.
constexpr int kVars = 6, kCons = 10;
const std::vector<float> kObjective = {3, 2, 0, 0, 0, 1.5f};
int demoVar(int i) {
    return (i - 1) % kVars + 1;
}
Relation demoRelation(int i) {
    return i == 2 || i == 4 ? Relation::Greater : i == 3 ? Relation::Equal : Relation::Less;
}
double demoCoef(int i, int j) {
    if (j == demoVar(i)) return i;
    return j == kVars ? 1 : 0;
}

// The name, the header form (field 6: free format switch) and the names screen.
void typeHeaderAndNames(Script& k, const char* freeFormat) {
    k.newModel("demo", {"1", "6", "10", "", "0", freeFormat, "1"});
    k.enter("a").enter("b").enter("").enter("d").enter("e").enter("f").next();
}

// A cell of a new model shows underscores: a text shorter than the cell, then Enter.
void typeCell(Script& k, double v) {
    if (v == 0)
        k.pass(1);
    else
        k.enter(std::to_string(static_cast<float>(v)).substr(0, 7));
}

void typeFixedCoefficients(Script& k) {
    for (float v : kObjective)
        typeCell(k, v);
    for (int i = 1; i <= kCons; ++i) {
        for (int j = 1; j <= kVars; ++j) {
            typeCell(k, demoCoef(i, j));
            if (i == kCons && j == 5)
                k.next();  // page end; page 2 holds variable 6 of constraint 10
        }
        switch (i) {
            case 2:
                k.enter(">");
                break;
            case 3:
                k.enter("=");
                break;
            case 4:
                k.type("==").type(">=");
                break;  // refused, then accepted
            default:
                k.pass(1);
        }
        k.enter(std::to_string(10 * i));
    }
    k.next();  // the page end of page 2
}

// Variable 1 integer with upper bound 10, variable 2 binary with bounds 3 and 7 typed,
// which the entry replaces by 0 and 1.
void typeBounds(Script& k) {
    k.type("i").pass(1).fill("10").type("b").fill("3").fill("7").end().next().next();
}

void expectDemoModel(const Harness& h) {
    const HostRecord& rec = h.rec;
    const ModelStore& st = rec.store;
    EXPECT_EQ(rec.problemName, "demo");
    EXPECT_EQ(rec.numVars, kVars);
    EXPECT_EQ(rec.numCons, kCons);
    EXPECT_EQ(rec.objSense, 1);
    EXPECT_EQ(rec.modelPresent, 1);
    EXPECT_EQ(rec.editingState, EditingState::Editing);
    const char* names[] = {"A", "B", "X3", "D", "E", "F"};
    for (int j = 1; j <= kVars; ++j) {
        EXPECT_EQ(st.varName(j), names[j - 1]);
        EXPECT_FLOAT_EQ(st.objCoef(j), kObjective[j - 1]) << "objective " << j;
    }
    for (int i = 1; i <= kCons; ++i) {
        for (int j = 1; j <= kVars; ++j)
            EXPECT_DOUBLE_EQ(rec.getCoefficient(i, j), demoCoef(i, j)) << i << "," << j;
        EXPECT_EQ(relationOf(st, i), demoRelation(i)) << "constraint " << i;
        EXPECT_FLOAT_EQ(st.conRhs(i), 10.0f * i) << "constraint " << i;
        EXPECT_EQ(st.rowSignFlag(i), 1) << "constraint " << i;
    }
    EXPECT_EQ(rec.countNonzeros(), 2 * kCons - 1);
    EXPECT_EQ(varKindOf(st, 1), VarKind::Integer);
    EXPECT_EQ(varKindOf(st, 2), VarKind::Binary);
    EXPECT_FLOAT_EQ(st.varUpper(1), 10);
    EXPECT_FLOAT_EQ(st.varLower(2), 0);
    EXPECT_FLOAT_EQ(st.varUpper(2), 1);
    for (int j = 3; j <= kVars; ++j) {
        EXPECT_EQ(varKindOf(st, j), VarKind::Continuous);
        EXPECT_FLOAT_EQ(st.varUpper(j), 1e30f);
    }
}

TEST(NewModel, OrvaneInFixedFormat) {
    Harness h;
    Script k(h);
    typeHeaderAndNames(k, "0");
    typeFixedCoefficients(k);
    typeBounds(k);
    enterNewModel(h.s);
    EXPECT_TRUE(h.keys.keys.empty()) << h.keys.keys.size() << " keys left\n" << h.dump();
    expectDemoModel(h);
    EXPECT_EQ(h.keys.beeps, 1);  // the refused relation
    EXPECT_EQ(h.rec.boundsFlag(), 1);
}

TEST(NewModel, OrvaneInFreeFormat) {
    Harness h;
    Script k(h);
    typeHeaderAndNames(k, "1");
    k.type(" ");  // the help screen that opens free-format entry
    const char* names[] = {"A", "B", "X3", "D", "E", "F"};
    const char* relations[] = {"", "<", ">", "=", ">"};
    k.enter("MAX").enter("3a + 2b + 1.5f").enter("");
    k.enter("1");
    for (int i = 1; i <= kCons; ++i) {
        std::string line = std::to_string(i) + names[demoVar(i) - 1];
        if (demoVar(i) != kVars) line += "+f";
        const Relation r = demoRelation(i);
        line += relations[r == Relation::Greater ? 2 : r == Relation::Equal ? 3 : 1];
        k.enter(line + std::to_string(10 * i));
    }
    k.enter("INT")
        .enter("a")
        .enter("")
        .enter("BIN")
        .enter("b")
        .enter("")
        .enter("B")
        .enter("a <= 10")
        .enter("");
    k.enter("Q").type("y");
    enterNewModel(h.s);
    EXPECT_TRUE(h.keys.keys.empty()) << h.keys.keys.size() << " keys left\n" << h.dump();
    expectDemoModel(h);
}

TEST(NewModel, TaberinWithTwoGoals) {
    Harness h(EditorKind::Taberin);
    Script k(h);
    k.newModel("goals", {"2", "2", "1", "", "1", "0", "0"});
    // goal 1: MAX 1 2; goal 2 keeps MIN: 3 0; constraint: 1 1 = 4
    k.fill("max", 3)
        .enter("1")
        .enter("2")
        .pass(1)
        .enter("3")
        .pass(1)
        .enter("1")
        .enter("1")
        .pass(1)
        .enter("4");
    k.next();  // the page end
    k.next();  // the closing text
    enterNewModel(h.s);
    EXPECT_TRUE(h.keys.keys.empty()) << h.dump();
    const ModelStore& st = h.rec.store;
    EXPECT_EQ(h.rec.numGoals, 2);
    EXPECT_EQ(st.goalSense(1), 1);
    EXPECT_EQ(st.goalSense(2), -1);
    EXPECT_FLOAT_EQ(st.goalCoef(1, 1), 1);
    EXPECT_FLOAT_EQ(st.goalCoef(1, 2), 2);
    EXPECT_FLOAT_EQ(st.goalCoef(2, 1), 3);
    EXPECT_FLOAT_EQ(st.goalCoef(2, 2), 0);
    EXPECT_EQ(relationOf(st, 1), Relation::Equal);  // goal programmes start with equality rows
    EXPECT_FLOAT_EQ(st.conRhs(1), 4);
    EXPECT_EQ(st.varName(2), "X2");
    EXPECT_EQ(h.rec.modelPresent, 1);
}

TEST(NewModel, MuskalWithQuadraticRowsAndBounds) {
    Harness h(EditorKind::Muskal);
    Script k(h);
    k.newModel("quad", {"2", "2", "1", "", "1", "0", "1"});
    // linear row 1 0; X1* row 2 1; X2* row 1 4; constraint 1 1 >= 3
    k.enter("1")
        .pass(1)
        .enter("2")
        .enter("1")
        .enter("1")
        .enter("4")
        .enter("1")
        .enter("1")
        .pass(1)
        .enter("3");
    k.next();  // the page end; the bounds flag skips the closing text
    k.fill("1").fill("5").pass(2).next().next();  // bounds: 1 <= X1 <= 5
    enterNewModel(h.s);
    EXPECT_TRUE(h.keys.keys.empty()) << h.dump();
    const ModelStore& st = h.rec.store;
    EXPECT_EQ(h.rec.objSense, -1);
    EXPECT_FLOAT_EQ(st.objCoef(1), 1);
    EXPECT_FLOAT_EQ(st.quadCoef(1, 1), 2);
    EXPECT_FLOAT_EQ(st.quadCoef(1, 2), 1);
    EXPECT_FLOAT_EQ(st.quadCoef(2, 1), 1);
    EXPECT_FLOAT_EQ(st.quadCoef(2, 2), 4);
    EXPECT_EQ(relationOf(st, 1), Relation::Greater);  // a minimising model starts with >= rows
    EXPECT_FLOAT_EQ(st.conRhs(1), 3);
    EXPECT_FLOAT_EQ(st.varLower(1), 1);
    EXPECT_FLOAT_EQ(st.varUpper(1), 5);
}

TEST(NewModel, CtrlEndAbandonsTheFlow) {
    struct Case {
        const char* where;
        std::function<void(Script&)> keys;
        int modelPresent;
        int numVars;
    } cases[] = {
        {"the form", [](Script& k) { k.enter("x").enter("1").ctrlEnd(); }, 0, 0},
        {"the names screen",
         [](Script& k) {
             k.newModel("x", {"1", "2", "1", "", "0", "0", "1"});
             k.ctrlEnd();
         },
         1, 2},
        {"the pages",
         [](Script& k) {
             k.newModel("x", {"1", "2", "1", "", "1", "0", "1"});
             k.enter("7").ctrlEnd();
         },
         1, 2},
    };
    for (const auto& c : cases) {
        Harness h;
        h.rec.numVars = 0;
        Script k(h);
        c.keys(k);
        enterNewModel(h.s);
        EXPECT_TRUE(h.keys.keys.empty()) << c.where;
        EXPECT_EQ(h.rec.modelPresent, c.modelPresent) << c.where;
        EXPECT_EQ(h.rec.numVars, c.numVars) << c.where;
        EXPECT_EQ(h.rec.editingState, EditingState::NewModel)
            << c.where;  // never reached the bounds step
        EXPECT_EQ(h.rec.problemName, "x") << c.where;
    }
    // Names are given by default even when the names screen was left with Ctrl-End; the
    // coefficient typed before Ctrl-End in the pages is kept.
}

// modelKind 2 sets field 7, so the bounds screen follows the pages whatever was typed
// there; a new model shows its bounds as +0 and 1E+30.
TEST(NewModel, ModelKindTwoForcesTheBoundsScreen) {
    struct Case {
        EditorKind kind;
        int fieldsOnPage;  // cells, relation and right-hand side of one variable, one constraint
        const char* title;
    } cases[] = {
        {EditorKind::Orvane, 4, "Integrality and Bounds     Page: 1"},
        {EditorKind::Muskal, 5, "Bounded Values for Variables"},
    };
    for (const auto& c : cases) {
        Harness h(c.kind);
        h.rec.modelKind = 2;
        Script k(h);
        k.newModel("int", {"1", "1", "1", "", "1", "0", "0"});
        k.pass(c.fieldsOnPage).next();  // then the page end
        ASSERT_TRUE(runsOutOfKeys([&] { enterNewModel(h.s); })) << h.s.variant.programName;
        SCOPED_TRACE(h.s.variant.programName);
        EXPECT_NE(h.row(1).find(c.title), std::string::npos) << h.dump();
        EXPECT_EQ(at(h, 5, 45, 25), "<+0      >     <+1.0E+30>");
        EXPECT_EQ(h.rec.boundsFlag(), 1);
    }
}

// Field 1 rounded: only 1 maximises; the sense is set before zero constraints abandon.
TEST(NewModel, FieldOneGivesTheObjectiveSense) {
    struct Case {
        EditorKind kind;
        const char* field1;
        int objSense;
    } cases[] = {
        {EditorKind::Orvane, "1", 1},  {EditorKind::Orvane, "2", -1},
        {EditorKind::Orvane, "0", -1}, {EditorKind::Orvane, "1.4", 1},
        {EditorKind::Muskal, "2", -1}, {EditorKind::Muskal, "1", 1},
    };
    for (const auto& c : cases) {
        Harness h(c.kind);
        h.rec.objSense = -c.objSense;
        Script(h).enter("s").enter(c.field1).enter("2").enter("0").end().next();
        enterNewModel(h.s);
        EXPECT_TRUE(h.keys.keys.empty()) << c.field1;
        EXPECT_EQ(h.rec.objSense, c.objSense)
            << h.s.variant.programName << " field 1 = " << c.field1;
        EXPECT_EQ(h.rec.modelPresent, 0) << c.field1;
    }
}

TEST(NewModel, FreeFormatNeverShowsTheBoundsScreen) {
    Harness h;
    h.rec.modelKind = 2;
    Script k(h);
    k.newModel("ff", {"1", "1", "1", "", "1", "1", "1"});
    k.type(" ").enter("Q").type("y");
    enterNewModel(h.s);
    EXPECT_TRUE(h.keys.keys.empty()) << h.dump();
    EXPECT_EQ(h.rec.editingState, EditingState::Editing);
}

TEST(NewModel, EmptyNameOrZeroSizesChangeLittle) {
    Harness h;
    h.rec.problemName = "OLD";
    h.rec.modelPresent = 1;
    h.keys.line("");
    enterNewModel(h.s);
    EXPECT_EQ(h.rec.problemName, "OLD");
    EXPECT_EQ(h.rec.modelPresent, 1);

    // Zero constraints: abandoned after the confirmation, nothing sized.
    Script(h).enter("NEW").enter("1").enter("3").enter("0").end().next();
    enterNewModel(h.s);
    EXPECT_TRUE(h.keys.keys.empty());
    EXPECT_EQ(h.rec.problemName, "NEW");
    EXPECT_EQ(h.rec.modelPresent, 0);
    EXPECT_EQ(h.rec.numVars, 3);
    EXPECT_EQ(h.rec.numCons, 0);

    // No goals abandons a goal programme the same way.
    Harness goals(EditorKind::Taberin);
    Script(goals).newModel("G0", {"0", "2", "1", "", "1", "0", "0"});
    enterNewModel(goals.s);
    EXPECT_TRUE(goals.keys.keys.empty()) << goals.dump();
    EXPECT_EQ(goals.rec.problemName, "G0");
    EXPECT_EQ(goals.rec.numGoals, 0);
    EXPECT_EQ(goals.rec.modelPresent, 0);
}

// Abandoned over an earlier model: its arrays stay unless the new counts outgrow their
// places; either way the record handed back loads again.
TEST(NewModel, ZeroConstraintsOverAnEarlierModelLeaveALoadableRecord) {
    for (const char* vars : {"2", "20"}) {
        Harness h;
        makeModel(h.rec, 3, 2);
        h.rec.setCoefficient(1, 1, 4);
        Script(h).newModel("none", {"1", vars, "0", "", "1", "0", "0"});
        enterNewModel(h.s);
        EXPECT_EQ(h.rec.numVars, std::stoi(vars));
        EXPECT_EQ(h.rec.numCons, 0);
        EXPECT_EQ(h.rec.modelPresent, 0);
        EXPECT_EQ(h.rec.varCapacity(), std::string(vars) == "2" ? 8 : 25) << vars;
        HostRecord back = loadRecordFromBytes(recordToBytes(h.rec));
        EXPECT_EQ(back.numVars, h.rec.numVars) << vars;
        EXPECT_EQ(back.problemName, "none") << vars;
    }
}

// More variables than the name table holds: "Not enough memory" before any count changes,
// so the record still describes its arrays.
TEST(NewModel, MoreVariablesThanNamesStopBeforeTheCountsChange) {
    for (EditorKind kind : {EditorKind::Orvane, EditorKind::Muskal}) {
        Harness h(kind);
        makeModel(h.rec, 3, 2);
        const std::string tooMany = std::to_string(h.s.variant.nameTableSize + 1);
        Script script(h);
        script.enter("wide").enter("1").type(tooMany);  // four digits fill the field and leave it
        for (std::string_view f : {"5", "", "1", "0", "0"})
            script.enter(f);
        script.next();
        try {
            enterNewModel(h.s);
            ADD_FAILURE() << h.s.variant.programName << ": no error";
        } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), err::outOfMemory) << h.s.variant.programName;
        }
        EXPECT_EQ(h.rec.problemName, "wide");
        EXPECT_EQ(h.rec.modelPresent, 0);
        EXPECT_EQ(h.rec.numVars, 3);
        EXPECT_EQ(h.rec.numCons, 2);
    }
}

// A count or criterion beyond 16 bits (the four places take 9E9) is an overflow before any
// count changes, not a count held to 32767.
TEST(NewModel, CountsBeyondSixteenBitsOverflow) {
    const struct {
        EditorKind kind;
        std::vector<std::string_view> fields;
    } cases[] = {
        {EditorKind::Orvane, {"1", "2", "9E9", "", "1", "0", "0"}},
        {EditorKind::Orvane, {"1", "9E9", "2", "", "1", "0", "0"}},
        {EditorKind::Taberin, {"9E9", "2", "2", "", "1", "0", "0"}},
        {EditorKind::Muskal, {"1", "2", "4E4", "", "1", "0", "0"}},
    };
    for (const auto& c : cases) {
        Harness h(c.kind);
        makeModel(h.rec, 3, 2);
        Script script(h);
        script.enter("big");
        for (std::string_view f : c.fields)
            script.enter(f);
        script.next();
        std::string what = std::string(h.s.variant.programName);
        for (std::string_view f : c.fields)
            what += " " + std::string(f.empty() ? "-" : f);
        SCOPED_TRACE(what);
        try {
            enterNewModel(h.s);
            ADD_FAILURE() << "no error";
        } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), err::overflow);
        }
        EXPECT_EQ(h.rec.numVars, 3);
        EXPECT_EQ(h.rec.numCons, 2);
        EXPECT_EQ(h.rec.modelPresent, 0);
    }
}

}  // namespace
}  // namespace oredit::test
