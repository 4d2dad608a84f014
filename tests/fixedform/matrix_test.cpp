// The MatrixEditor on one page: where each key takes the cursor, what each field stores,
// and that passing through a field keeps the value it shows rounded.
#include <gtest/gtest.h>

#include "fixedform/pages.h"
#include "fixedform/screens.h"
#include "host/errors.h"
#include "host/hosttexts.h"
#include "host/storecodes.h"
#include "tests/fixedform/script.h"

namespace oredit::test {
namespace {

// An existing model on one drawn page, edited by the MatrixEditor.
class MatrixPage : public ::testing::Test {
  protected:
    explicit MatrixPage(EditorKind kind = EditorKind::Orvane) : h(kind) {}

    void model(int n, int m, int goals = 1) {
        makeModel(h.rec, n, m, goals);
        pages.title = "Edit";
        pages.setup();
        pages.drawPage();
    }
    int edit() { return editMatrixPage(h.s, pages); }
    // Runs the editor until the script runs out; the cursor then stands in the field edited.
    std::pair<int, int> cursorAfterScript() {
        return cursorWhenWaiting(h, [&] { edit(); });
    }
    // The cursor cases, each on the page drawn afresh.
    void expectCursor(std::initializer_list<CursorCase> cases) {
        expectCursorCases(
            h, [&] { edit(); }, cases, [&] { redraw(); });
    }
    void redraw() {
        pages.currentPage = 0;
        pages.drawPage();
    }

    Harness h;
    CoefficientPages pages{h.s};
};

// n = 7, m = 2: rows 3-4 the objective, 5 "Subject to", 6-7 constraint 1, 8-9 constraint 2.
// Cells at columns 6, 18, 30, 42, 54; the relation of variable 7 at 30, its right-hand side at 32.
TEST_F(MatrixPage, CursorMovesOverSevenVariables) {
    model(7, 2);
    expectCursor({
        {"start", [](Script&) {}, 3, 6},
        {"Down from slot 3 skips the short line", [](Script& k) { k.pass(2).down(); }, 6, 30},
        {"Down from the short line's last cell", [](Script& k) { k.down().pass(1).down(); }, 6, 18},
        {"slot 5 continues on the next line", [](Script& k) { k.pass(5); }, 4, 6},
        {"variable n of the objective: next row", [](Script& k) { k.pass(7); }, 6, 6},
        {"variable n of a constraint: relation", [](Script& k) { k.pass(14); }, 7, 30},
        {"relation to right-hand side", [](Script& k) { k.pass(15); }, 7, 32},
        {"right-hand side to the next constraint", [](Script& k) { k.pass(16); }, 8, 6},
        {"left-out from constraint 1: objective's last cell", [](Script& k) { k.pass(7).left(); },
         4, 18},
        {"left-out from constraint 2: right-hand side above", [](Script& k) { k.pass(16).left(); },
         7, 32},
        {"left-out from the right-hand side", [](Script& k) { k.pass(15).left(); }, 7, 30},
        {"left-out from the relation", [](Script& k) { k.pass(14).left(); }, 7, 18},
        {"left-out from slot 1 of a second line", [](Script& k) { k.pass(5).left(); }, 3, 54},
        {"left-out at the page's first cell", [](Script& k) { k.left(); }, 3, 6},
        {"Up from constraint 1 skips Subject to", [](Script& k) { k.pass(9).up(); }, 3, 30},
        {"Up from a second line", [](Script& k) { k.pass(12).up(); }, 6, 6},
        {"Up from variable n of a constraint", [](Script& k) { k.pass(22).up(); }, 8, 18},
        {"Up from variable n of the objective", [](Script& k) { k.pass(6).up(); }, 3, 18},
        {"Up onto variable n of the constraint above", [](Script& k) { k.pass(17).up(); }, 7, 18},
        {"Up onto variable n of the objective", [](Script& k) { k.pass(8).up(); }, 4, 18},
        {"Up on the first line stays", [](Script& k) { k.pass(1).up(); }, 3, 18},
        {"Up from a relation below Subject to stays", [](Script& k) { k.pass(14).up(); }, 7, 30},
        {"Down between relations", [](Script& k) { k.pass(14).down(); }, 9, 30},
        {"Down between right-hand sides", [](Script& k) { k.pass(15).down(); }, 9, 32},
        {"Up between right-hand sides", [](Script& k) { k.pass(15).down().up(); }, 7, 32},
        {"Home", [](Script& k) { k.pass(10).home(); }, 3, 6},
    });
}

// n = 10, m = 20: two lines to a row; page 1 ends on the first line of constraint 10, page 2
// (layout lines 23 to 43) starts on its second line, rows 3 to 23. Relations at column 66,
// right-hand sides at 68. Passing through takes ten fields for the objective and twelve for
// each constraint (ten cells, relation, right-hand side); page 2 starts with seven.
TEST_F(MatrixPage, ConstraintSplitOverTwoPages) {
    model(10, 20);
    auto onPage = [&](int page) {
        return [&, page] {
            pages.currentPage = page - 1;
            pages.drawPage();
        };
    };
    auto run = [&] { edit(); };
    // Page 1: the right-hand side of constraint 9 (row 23) leads to constraint 10's cells on
    // page line 22. Enter on their last cell, Down from them and Down from constraint 9's
    // relation reach the page end: constraint 10 has no relation on this page.
    expectCursorCases(h, run,
                      {{"right-hand side of constraint 9 to constraint 10",
                        [](Script& k) { k.pass(10 + 12 * 9); }, 24, 6}},
                      onPage(1));
    expectWaitsOnText(h, run, text::pageEndText,
                      {[](Script& k) { k.pass(10 + 12 * 9 + 5); },
                       [](Script& k) { k.pass(10 + 12 * 8 + 10).down(); },
                       [](Script& k) { k.pass(10 + 12 * 9).down(); }},
                      onPage(1));
    // Page 2: the second line of constraint 10 holds its relation and right-hand side.
    expectCursorCases(
        h, run,
        {
            {"start", [](Script&) {}, 3, 6},
            {"relation of constraint 10", [](Script& k) { k.pass(5); }, 3, 66},
            {"Up from that relation stays", [](Script& k) { k.pass(5).up(); }, 3, 66},
            {"Up from the page's first line stays", [](Script& k) { k.pass(2).up(); }, 3, 30},
            {"left-out on the page's first line", [](Script& k) { k.left(); }, 3, 6},
            {"right-hand side to constraint 11", [](Script& k) { k.pass(7); }, 4, 6},
            {"left-out from constraint 11: right-hand side above",
             [](Script& k) { k.pass(7).left(); }, 3, 68},
            {"Down from the relation of constraint 19 to constraint 20",
             [](Script& k) { k.pass(7 + 12 * 8 + 10).down(); }, 23, 66},
        },
        onPage(2));
    // The right-hand side of the last constraint ends the page.
    expectWaitsOnText(h, run, text::pageEndText, {[](Script& k) { k.pass(7 + 12 * 9 + 12); }},
                      onPage(2));
    // What is typed on page 2 belongs to constraint 10.
    h.keys.keys.clear();
    onPage(2)();
    Script(h).pass(4).fill("6").type("=\r").fill("9").pgDn();
    EXPECT_EQ(edit(), 81);
    EXPECT_FLOAT_EQ(h.rec.getCoefficient(10, 10), 6);
    EXPECT_EQ(relationOf(h.rec.store, 10), Relation::Equal);
    EXPECT_FLOAT_EQ(h.rec.store.conRhs(10), 9);
}

TEST_F(MatrixPage, PageEndAndLeaveKeys) {
    model(7, 2);
    const std::string pageEnd = h.rec.hostText(text::pageEndText);
    // Down from the last relation on the page, End, and the right-hand side of the last
    // constraint all wait on the page-end text.
    expectWaitsOnText(h, [&] { edit(); }, text::pageEndText,
                      {[](Script& k) { k.pass(14).down().down(); }, [](Script& k) { k.end(); },
                       [](Script& k) { k.pass(25); }});
    h.keys.keys.clear();
    Script(h).end().next();
    EXPECT_EQ(edit(), 81);
    Script(h).end().key(key::PgUp);
    EXPECT_EQ(edit(), 73);
    Script(h).end().ctrlEnd();
    EXPECT_EQ(edit(), 117);
    // Any other key at the page end starts the page again.
    Script(h).end().type("x");
    EXPECT_EQ(cursorAfterScript(), std::make_pair(3, 6));
    // PgDn in a cell leaves without the page-end text.
    h.keys.keys.clear();
    Script(h).pass(3).pgDn();
    EXPECT_EQ(edit(), 81);
    EXPECT_EQ(h.row(25).find(pageEnd), std::string::npos);
}

TEST_F(MatrixPage, FieldsStoreAsTheyAreLeft) {
    model(7, 2);
    // objective cell 2, constraint 1 cells 1 and 7, relation, right-hand side
    Script(h)
        .pass(1)
        .fill("2.5")
        .pass(5)
        .fill("-4")
        .pass(5)
        .fill("1E3")
        .type("=\r")
        .fill("40")
        .end()
        .next();
    EXPECT_EQ(edit(), 81);
    EXPECT_FLOAT_EQ(h.rec.store.objCoef(2), 2.5f);
    EXPECT_FLOAT_EQ(h.rec.getCoefficient(1, 1), -4);
    EXPECT_FLOAT_EQ(h.rec.getCoefficient(1, 7), 1000);
    EXPECT_EQ(relationOf(h.rec.store, 1), Relation::Equal);
    EXPECT_FLOAT_EQ(h.rec.store.conRhs(1), 40);
    EXPECT_EQ(h.rec.countNonzeros(), 2);

    // A zero typed into a constraint cell removes the coefficient.
    pages.currentPage = 0;
    pages.drawPage();
    Script(h).pass(7).del(2).pgDn();
    edit();
    EXPECT_EQ(h.rec.getCoefficient(1, 1), 0);
    EXPECT_EQ(h.rec.countNonzeros(), 1);
}

// A number beyond single precision typed into a cell is an overflow for the recovery; the
// value the cell held stays stored.
TEST_F(MatrixPage, NumberBeyondSinglePrecisionOverflowsAndStoresNothing) {
    for (const char* typed : {"1E99", "-4E38"}) {
        SCOPED_TRACE(typed);
        model(7, 2);
        h.rec.store.objCoef(1) = 5;
        redraw();
        Script(h).fill(typed).next();
        try {
            edit();
            ADD_FAILURE() << "no error\n" << h.dump();
        } catch (const EditorError& e) {
            EXPECT_EQ(e.code(), err::overflow);
        }
        EXPECT_EQ(h.rec.store.objCoef(1), 5);
    }
}

// A new model's page shows zeros as empty fields; Enter through them stores nothing, and a
// zero typed into a cell leaves the coefficient absent.
TEST_F(MatrixPage, NewModelCellsAreEmptyFields) {
    model(2, 1);
    h.rec.editingState = EditingState::NewModel;
    h.rec.store.conType(1) = 1;
    redraw();
    const std::string empty = "________";
    EXPECT_EQ(h.row(3), layoutRow({{1, "Max"}, {6, empty}, {14, "X1"}, {18, empty}, {26, "X2"}}));
    EXPECT_EQ(
        h.row(5),
        layoutRow(
            {{1, "(1)"}, {6, empty}, {14, "X1"}, {18, empty}, {26, "X2"}, {30, kLe}, {32, empty}}));
    Script(h).pass(2).enter("0").pass(3).next();
    EXPECT_EQ(edit(), 81);
    EXPECT_EQ(h.rec.countNonzeros(), 0);
    EXPECT_EQ(h.rec.getCoefficient(1, 1), 0);
    EXPECT_EQ(h.rec.store.objCoef(1), 0);
    EXPECT_EQ(h.rec.store.conRhs(1), 0);
    EXPECT_EQ(relationOf(h.rec.store, 1), Relation::Less);
    EXPECT_EQ(h.keys.beeps, 0);
}

TEST_F(MatrixPage, TypedCharactersOverwriteTheShownOnes) {
    model(2, 1);
    h.rec.store.objCoef(1) = 12.3456f;
    pages.currentPage = 0;
    pages.drawPage();
    Script(h).type("5\r").pgDn();
    edit();
    EXPECT_FLOAT_EQ(h.rec.store.objCoef(1), 512.3456f);
}

TEST_F(MatrixPage, PassingThroughKeepsValuesShownRounded) {
    model(2, 1);
    h.rec.store.objCoef(1) = 1.2345678f;
    h.rec.store.objCoef(2) = 12345678.0f;
    h.rec.setCoefficient(1, 1, 0.12345678f);
    h.rec.store.conRhs(1) = 123456.7f;
    h.rec.store.conType(1) = 1;
    pages.currentPage = 0;
    pages.drawPage();
    EXPECT_EQ(at(h, 3, 6, 8), "+1.23457");
    EXPECT_EQ(at(h, 3, 18, 8), "+1.2E+07");
    Script(h).pass(6).next();  // every field, then the page end
    EXPECT_EQ(edit(), 81);
    EXPECT_EQ(h.rec.store.objCoef(1), 1.2345678f);
    EXPECT_EQ(h.rec.store.objCoef(2), 12345678.0f);
    EXPECT_EQ(h.rec.getCoefficient(1, 1), 0.12345678f);
    EXPECT_EQ(h.rec.store.conRhs(1), 123456.7f);
    EXPECT_EQ(relationOf(h.rec.store, 1), Relation::Less);
    EXPECT_EQ(h.keys.beeps, 0);
}

TEST_F(MatrixPage, RelationTexts) {
    struct Case {
        const char* typed;
        Relation shown;  // the relation on the page before
        Relation relation;
        int beeps;  // a refused text beeps each time its field is left
    };
    constexpr Relation L = Relation::Less, G = Relation::Greater, E = Relation::Equal;
    const Case cases[] = {
        {">\r", L, G, 0}, {"=>", L, G, 0}, {">=", L, G, 0}, {"<\r", G, L, 0}, {"=<", G, L, 0},
        {"=\r", L, E, 0}, {"\r", E, E, 0}, {"\r", G, G, 0}, {"==", L, L, 2},  {"x\r", L, L, 2},
    };
    model(1, 1);
    for (const auto& c : cases) {
        setRelation(h.rec.store, 1, c.shown);
        h.keys.beeps = 0;
        pages.currentPage = 0;
        pages.drawPage();
        // the objective cell, the constraint cell, then the relation; End leaves even a refused one
        Script(h).pass(2).type(c.typed).end().next();
        edit();
        EXPECT_EQ(relationOf(h.rec.store, 1), c.relation) << c.typed << " over " << codeOf(c.shown);
        EXPECT_EQ(h.keys.beeps, c.beeps) << c.typed << " over " << codeOf(c.shown);
    }
}

TEST_F(MatrixPage, RefusedRelationIsEditedAgain) {
    model(1, 1);
    Script(h).pass(2).type("==");
    EXPECT_EQ(cursorAfterScript(), std::make_pair(5, 18));
    EXPECT_EQ(h.keys.beeps, 1);
    Script(h).pass(2).type(">\r");  // the page again; over "==" the field reads ">="
    EXPECT_EQ(cursorAfterScript(), std::make_pair(5, 20));
    EXPECT_EQ(relationOf(h.rec.store, 1), Relation::Greater);
}

class GoalPage : public MatrixPage {
  protected:
    GoalPage() : MatrixPage(EditorKind::Taberin) {}
};

// Two goals over two variables: goal rows 3 and 4 with their sense fields at column 1.
TEST_F(GoalPage, SenseFieldsOpenEachGoal) {
    model(2, 1, 2);
    EXPECT_EQ(cursorAfterScript(), std::make_pair(3, 1));
    Script(h).fill("max", 3).fill("3").pass(1).type("xyz");
    EXPECT_EQ(cursorAfterScript(), std::make_pair(4, 1));
    EXPECT_EQ(h.keys.beeps, 1);
    EXPECT_EQ(h.rec.store.goalSense(1), 1);
    EXPECT_FLOAT_EQ(h.rec.store.goalCoef(1, 1), 3);
    Script(h).pass(3).type("min").fill("-2").pgDn();  // the page again, to the second goal
    EXPECT_EQ(edit(), 81);
    EXPECT_EQ(h.rec.store.goalSense(2), -1);
    EXPECT_FLOAT_EQ(h.rec.store.goalCoef(2, 1), -2);
}

TEST_F(GoalPage, SenseFieldKeys) {
    model(2, 1, 2);
    expectCursor({
        {"Down to the next goal's sense", [](Script& k) { k.down(); }, 4, 1},
        {"Up on the first goal stays", [](Script& k) { k.up(); }, 3, 1},
        {"left-out from a first cell", [](Script& k) { k.pass(1).left(); }, 3, 1},
        {"left-out from the second sense", [](Script& k) { k.pass(3).left(); }, 3, 18},
        {"objective's last cell to the next goal", [](Script& k) { k.pass(3); }, 4, 1},
        {"Down from a first cell opens the next goal's sense", [](Script& k) { k.pass(1).down(); },
         4, 1},
        {"Down from a second cell keeps the slot", [](Script& k) { k.pass(2).down(); }, 4, 18},
    });
    // Down from the last goal's sense reaches the page end.
    expectWaitsOnText(
        h, [&] { edit(); }, text::pageEndText, {[](Script& k) { k.pass(3).down(); }},
        [&] { redraw(); });
}

class QuadraticPage : public MatrixPage {
  protected:
    QuadraticPage() : MatrixPage(EditorKind::Muskal) {}
};

TEST_F(QuadraticPage, ObjectiveRowsStoreLinearThenQuadratic) {
    model(2, 1);
    Script(h).fill("1").fill("2").fill("3").fill("4").fill("5").fill("6").fill("7").pgDn();
    EXPECT_EQ(edit(), 81);
    EXPECT_FLOAT_EQ(h.rec.store.objCoef(1), 1);
    EXPECT_FLOAT_EQ(h.rec.store.objCoef(2), 2);
    EXPECT_FLOAT_EQ(h.rec.store.quadCoef(1, 1), 3);
    EXPECT_FLOAT_EQ(h.rec.store.quadCoef(1, 2), 4);
    EXPECT_FLOAT_EQ(h.rec.store.quadCoef(2, 1), 5);
    EXPECT_FLOAT_EQ(h.rec.store.quadCoef(2, 2), 6);
    EXPECT_FLOAT_EQ(h.rec.getCoefficient(1, 1), 7);
    // Left-out from the first cell of a quadratic row stays on it.
    redraw();
    Script(h).pass(2).left();
    EXPECT_EQ(cursorAfterScript(), std::make_pair(4, 6));
}

}  // namespace
}  // namespace oredit::test
