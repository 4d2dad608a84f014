// The constraint names an MPS read keeps, through the structural changes of the modification
// menu and of free-format entry: each name stays with its constraint, as the solver's
// report names it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "freeform/entry.h"
#include "modelfile/mps.h"
#include "modify/menus.h"
#include "solve/problem.h"
#include "tests/modify/scripts.h"

namespace oredit::test {
namespace {

// A fixed-column MPS line: the fields at their columns 2, 5, 15, 25, 40, 50.
std::string mpsLine(const std::vector<std::string>& fields) {
    static const std::size_t columns[] = {2, 5, 15, 25, 40, 50};
    std::string line;
    for (std::size_t f = 0; f < fields.size() && f < 6; ++f) {
        line.resize(columns[f] - 1, ' ');
        line += fields[f];
    }
    return line + "\n";
}

// CAPA (<= 40), DEMAND (>= 10) and BALANCE (= 5) over X1 .. X3; `extra` more columns in
// CAPA alone.
std::string namedModel(int extra = 0) {
    std::string t = "NAME          NAMED\nROWS\n";
    t += mpsLine({"N", "COST"}) + mpsLine({"L", "CAPA"}) + mpsLine({"G", "DEMAND"}) +
         mpsLine({"E", "BALANCE"}) + "COLUMNS\n";
    t += mpsLine({"", "X1", "COST", "1", "CAPA", "1"}) + mpsLine({"", "X1", "DEMAND", "1"});
    t += mpsLine({"", "X2", "COST", "2", "CAPA", "1"}) + mpsLine({"", "X2", "BALANCE", "1"});
    t += mpsLine({"", "X3", "COST", "3", "DEMAND", "1"}) + mpsLine({"", "X3", "BALANCE", "-1"});
    for (int k = 1; k <= extra; ++k)
        t += mpsLine({"", "E" + std::to_string(k), "CAPA", "1"});
    t += "RHS\n" + mpsLine({"", "RHS", "CAPA", "40"}) + mpsLine({"", "RHS", "DEMAND", "10"}) +
         mpsLine({"", "RHS", "BALANCE", "5"}) + "ENDATA\n";
    return t;
}

void readNamed(Harness& h, int extra = 0) {
    readMpsText(namedModel(extra), h.rec);
    h.rec.normaliseRows();
    h.rec.modelPresent = 1;
    h.rec.setModelKind(ModelKind::Linear);
    h.rec.editingState = EditingState::Editing;
}

// Each constraint as the report names it, with its right-hand side: "CAPA 40".
std::vector<std::string> rowsOf(const HostRecord& rec) {
    std::vector<std::string> rows;
    for (int i = 1; i <= rec.numCons; ++i) {
        char rhs[32];
        std::snprintf(rhs, sizeof rhs, "%g", static_cast<double>(rec.store.conRhs(i)));
        rows.push_back(solve::constraintName(rec, i) + " " + rhs);
    }
    return rows;
}

std::vector<std::string> variablesOf(const HostRecord& rec) {
    std::vector<std::string> names;
    for (int j = 1; j <= rec.numVars; ++j)
        names.push_back(rec.store.varName(j));
    return names;
}

// The menu items of orvane that change the structure, each with its continue key. Each
// item first asks for a new problem name (Enter keeps it).
void menuItem(Harness& h, const char* item) {
    h.keys.type(item).line("");
}
void addVariableNamedNew(Harness& h) {
    h.keys.line("Y").line("NEW").line("7");  // name, objective
    h.keys.line("1").line("2").line("3");    // constraints 1 .. 3
    h.keys.line("0").line("1e30");           // bounds
}
void menuAddConstraint(Harness& h) {
    menuItem(h, "3");
    h.keys.line("Y");
    ctrlEnd(h);
    anyKey(h);
}
void menuAddVariable(Harness& h) {
    menuItem(h, "5");
    addVariableNamedNew(h);
    anyKey(h);
}
// Item 4 deletes the constraint numbered `which`, item 6 the variable so named.
constexpr const char* kDeleteConstraint = "4";
constexpr const char* kDeleteVariable = "6";
void menuDelete(Harness& h, const char* item, const char* which) {
    menuItem(h, item);
    h.keys.line(which).line("Y");
    anyKey(h);
}

const std::vector<std::string> kRowsRead = {"CAPA 40", "DEMAND 10", "BALANCE 5"};

struct Case {
    const char* what;
    std::function<void(Harness&)> script;  // keys for the menu (the return item follows)
    std::vector<std::string> rows;
    std::vector<std::string> variables;
};

TEST(RowNames, StayWithTheirConstraintsThroughTheMenu) {
    const std::vector<std::string> x123 = {"X1", "X2", "X3"};
    const Case cases[] = {
        {"add a variable", menuAddVariable, kRowsRead, {"X1", "X2", "X3", "NEW"}},
        {"delete the first variable",
         [](Harness& h) { menuDelete(h, kDeleteVariable, "X1"); },
         kRowsRead,
         {"X2", "X3"}},
        {"delete the middle constraint",
         [](Harness& h) { menuDelete(h, kDeleteConstraint, "2"); },
         {"CAPA 40", "BALANCE 5"},
         x123},
        {"add a constraint, which has no name",
         menuAddConstraint,
         {"CAPA 40", "DEMAND 10", "BALANCE 5", "R4 0"},
         x123},
        {"delete the last constraint, then add one in its place",
         [](Harness& h) {
             menuDelete(h, kDeleteConstraint, "3");
             menuAddConstraint(h);
         },
         {"CAPA 40", "DEMAND 10", "R3 0"},
         x123},
        {"delete a variable, then add one",
         [](Harness& h) {
             menuDelete(h, kDeleteVariable, "X2");
             menuAddVariable(h);
         },
         kRowsRead,
         {"X1", "X3", "NEW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h{EditorKind::Orvane};
        readNamed(h);
        ASSERT_EQ(rowsOf(h.rec), kRowsRead);
        c.script(h);
        h.keys.type(returnKey(h));
        ASSERT_EQ(runScripted([&h] { runModifyMenu(h.s); }), Ended::Returned) << h.dump();
        EXPECT_EQ(rowsOf(h.rec), c.rows);
        EXPECT_EQ(variablesOf(h.rec), c.variables);
    }
}

TEST(RowNames, StayWithTheirConstraintsThroughFreeFormatCommands) {
    Harness h{EditorKind::Orvane};
    readNamed(h);
    h.keys.press(' ');  // the opening help screen
    h.keys.line("IV");
    addVariableNamedNew(h);
    anyKey(h);
    h.keys.line("EV").line("X3").line("Y");
    anyKey(h);
    h.keys.line("EC").line("1").line("Y");
    anyKey(h);
    h.keys.line("IC").line("Y").line("X1 + NEW <= 8");
    ASSERT_EQ(runScripted([&h] { runFreeFormatEntry(h.s); }), Ended::ScriptRanOut) << h.dump();
    EXPECT_EQ(rowsOf(h.rec), (std::vector<std::string>{"DEMAND 10", "BALANCE 5", "R3 8"}));
    EXPECT_EQ(variablesOf(h.rec), (std::vector<std::string>{"X1", "X2", "NEW"}));
}

// A name table filled to its end by the read: the constraint name that no longer fits when a
// variable is added is dropped (that constraint is then shown by its number), the others
// keep theirs, and nothing is written past the table.
TEST(RowNames, ANameBeyondTheTableIsDropped) {
    Harness h{EditorKind::Orvane};
    const int extra = h.s.variant.nameTableSize - 1 - 3;  // 1999 columns, 3 rows
    readNamed(h, extra);
    ASSERT_EQ(h.rec.numVars + h.rec.numCons, h.rec.store.varName.size());
    const int table = h.rec.store.varName.size();

    menuAddVariable(h);
    h.keys.type(returnKey(h));
    ASSERT_EQ(runScripted([&h] { runModifyMenu(h.s); }), Ended::Returned) << h.dump();
    ASSERT_EQ(h.rec.numVars, h.s.variant.nameTableSize);
    EXPECT_EQ(h.rec.store.varName(h.rec.numVars), "NEW");
    EXPECT_EQ(rowsOf(h.rec), (std::vector<std::string>{"CAPA 40", "DEMAND 10", "R3 5"}));
    EXPECT_EQ(h.rec.store.varName.size(), table);

    // Deleting a variable again frees a place; the dropped name does not come back.
    Harness g{EditorKind::Orvane};
    g.rec = h.rec;
    menuDelete(g, kDeleteVariable, "X1");
    g.keys.type(returnKey(g));
    ASSERT_EQ(runScripted([&g] { runModifyMenu(g.s); }), Ended::Returned) << g.dump();
    EXPECT_EQ(rowsOf(g.rec), (std::vector<std::string>{"CAPA 40", "DEMAND 10", "R3 5"}));
}

}  // namespace
}  // namespace oredit::test
