// The items that change the model's structure, and a walk through every item of each
// editor on one model, checking the store after each.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/hosttexts.h"
#include "host/storecodes.h"
#include "modify/menus.h"
#include "tests/modify/scripts.h"

namespace oredit::test {
namespace {

// Tells whether the menu was left by its return key or the script ran dry inside it. Stopping a
// script early is how the tests look at a screen in the middle of an item, and the same harness
// can then be run again.
Ended runMenu(Harness& h) {
    return runScripted([&h] { runModifyMenu(h.s); });
}

// Looks at every variable of the row, since a reused row could keep old values in just some
// columns.
void expectRowEmpty(const HostRecord& rec, int i) {
    for (int j = 1; j <= rec.numVars; ++j)
        EXPECT_EQ(rec.getCoefficient(i, j), 0.0) << "constraint " << i << " variable " << j;
}

TEST(AddConstraint, NewRowHasTheDefaultRelationAndNoCoefficients) {
    struct Case {
        EditorKind kind;
        int sense;
        Relation relation;
    };
    const Case cases[] = {
        {EditorKind::Orvane, 1, Relation::Less},      // maximising: less-or-equal
        {EditorKind::Orvane, -1, Relation::Greater},  // minimising: greater-or-equal
        {EditorKind::Muskal, -1, Relation::Greater},
        {EditorKind::Taberin, 1, Relation::Equal},  // goal models: an equation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(editorName(c.kind)) + " sense " + std::to_string(c.sense));
        Harness h{c.kind};
        // fillModel takes variables, constraints and goals in that order. Its values show their
        // origin: coefficient (i, j) is 10 i + j, and goal k has 100 k + j, so a misplaced value
        // tells where it came from.
        fillModel(h.rec, 3, 2);
        h.rec.objSense = c.sense;
        // The empty line keeps the problem name, which an item asks for first, and Y confirms the
        // addition. Most item scripts below start in the same way.
        h.keys.type("3").line("").line("Y");
        // Leaves the entry page of the new constraint without typing values, so the defaults can
        // be checked.
        ctrlEnd(h);
        anyKey(h);  // closing text
        h.keys.type(returnKey(h));
        ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
        ASSERT_EQ(h.rec.numCons, 3);
        EXPECT_EQ(relationOf(h.rec.store, 3), c.relation);
        EXPECT_EQ(h.rec.store.conRhs(3), 0.0f);
        expectRowEmpty(h.rec, 3);
        // The last coefficient of the old row 2 shows that making room for row 3 did not shift the
        // values already there.
        EXPECT_EQ(h.rec.getCoefficient(2, 3), 23.0);
    }
}

TEST(AddConstraint, ShowsThePageOfTheNewConstraint) {
    Harness h{EditorKind::Orvane};
    fillModel(h.rec, 5, 25);  // constraint 26 is layout line 28, on page 2
    h.keys.type("3").line("").line("Y");
    // The script ends while the entry page is waiting, which leaves the page on the screen for the
    // checks.
    ASSERT_EQ(runMenu(h), Ended::ScriptRanOut);
    EXPECT_NE(h.row(1).find("Add one constraint"), std::string::npos) << h.dump();
    EXPECT_NE(h.row(1).find("Page: 2"), std::string::npos) << h.dump();
    EXPECT_NE(findRow(h, "(26)"), 0) << h.dump();
}

TEST(AddConstraint, QuestionPlaceAndNoChangesNothing) {
    struct Case {
        EditorKind kind;
        int row;
    };
    // The editors differ in where they ask: row 2 for one and row 23 for the other.
    for (const Case& c : {Case{EditorKind::Orvane, 2}, Case{EditorKind::Taberin, 23}}) {
        SCOPED_TRACE(editorName(c.kind));
        Harness h{c.kind};
        fillModel(h.rec, 3, 2);
        h.keys.type("3").line("");
        ASSERT_EQ(runMenu(h), Ended::ScriptRanOut);
        EXPECT_EQ(h.row(c.row), "Are you sure to add one constraint (Y/N)?") << h.dump();

        // A second harness is used because the first one stopped at the question. This one answers
        // N and goes back through the menu.
        Harness g{c.kind};
        fillModel(g.rec, 3, 2);
        g.keys.type("3").line("").line("N").type(returnKey(g));
        ASSERT_EQ(runMenu(g), Ended::Returned) << g.dump();
        EXPECT_EQ(g.rec.numCons, 2);
    }
}

// Deleting constraint 1 of 3 moves rows 2 and 3 up and frees the last place. The constraint added
// next takes that place, and would show 31 and 32 if the old values had stayed.
TEST(AddConstraint, AfterADeletionTheNewRowStartsEmpty) {
    Harness h{EditorKind::Orvane};
    fillModel(h.rec, 2, 3);
    h.keys.type("4").line("").line("1").line("Y");
    anyKey(h);  // continue text after item 4
    h.keys.type("3").line("").line("Y");
    ctrlEnd(h);
    anyKey(h);
    h.keys.type("C");
    ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
    ASSERT_EQ(h.rec.numCons, 3);
    for (int j = 1; j <= 2; ++j) {
        // Row 1 now has the old row 2, so 21 and 22, and row 2 has the old row 3, so 31 and 32.
        EXPECT_EQ(h.rec.getCoefficient(1, j), 20.0 + j);
        EXPECT_EQ(h.rec.getCoefficient(2, j), 30.0 + j);
    }
    expectRowEmpty(h.rec, 3);
    // The right-hand side must move with its row: the 3 belonged to the old constraint 3.
    EXPECT_EQ(h.rec.store.conRhs(2), 3.0f);
}

TEST(Additions, RefusedAtTheCountLimitWithAMessage) {
    struct Case {
        EditorKind kind;
        const char* item;
        int constraints, goals;
    };
    // 32767 is the largest count the record holds.
    for (const Case& c :
         {Case{EditorKind::Orvane, "3", 32767, 1}, Case{EditorKind::Taberin, "7", 2, 32767}}) {
        SCOPED_TRACE(std::string(editorName(c.kind)) + " item " + c.item);
        Harness h{c.kind};
        // One variable keeps the model small in spite of the huge number of constraints or goals.
        makeModel(h.rec, 1, c.constraints, c.goals);
        h.keys.type(c.item).line("").line("Y");
        // The refusal leaves the menu running, so the script runs out instead of returning, and
        // the message can still be read on row 25.
        ASSERT_EQ(runMenu(h), Ended::ScriptRanOut);
        EXPECT_NE(h.row(25).find(HostRecord::limitMessage()), std::string::npos) << h.dump();
        EXPECT_GE(h.keys.beeps, 1);
        EXPECT_EQ(h.rec.numCons, c.constraints);
        // An editor without goals keeps a count of 0, whatever number was passed to makeModel.
        EXPECT_EQ(h.rec.numGoals, h.s.variant.hasGoals() ? c.goals : 0);
    }
}

TEST(DeleteVariable, SecondOfFourReindexesEveryRow) {
    for (EditorKind kind : {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal}) {
        SCOPED_TRACE(editorName(kind));
        Harness h{kind};
        fillModel(h.rec, 4, 3, 2);
        // The quadratic values are 10 r + c, so that removing a variable can be checked by row and
        // by column.
        if (h.s.variant.hasQuadratic())
            for (int r = 1; r <= 4; ++r)
                for (int c = 1; c <= 4; ++c)
                    h.rec.store.quadCoef(r, c) = 10.0f * r + c;
        // The name is typed as "x 2" and must still find X2: case and blanks do not count.
        h.keys.type("6").line("").line("x 2").line("Y");
        anyKey(h);
        h.keys.type(returnKey(h));
        ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
        ASSERT_EQ(h.rec.numVars, 3);
        // The old numbers of the variables that stay. New variable 2 is old variable 3, so its
        // coefficient in constraint 1 must be 13.
        const int kept[] = {1, 3, 4};
        for (int j = 1; j <= 3; ++j) {
            const int old = kept[j - 1];
            EXPECT_EQ(h.rec.store.varName(j), "X" + std::to_string(old));
            for (int i = 1; i <= 3; ++i)
                EXPECT_EQ(h.rec.getCoefficient(i, j), 10.0 * i + old);
            if (h.s.variant.hasGoals()) {
                EXPECT_EQ(h.rec.store.goalCoef(1, j), 100.0f + old);
                EXPECT_EQ(h.rec.store.goalCoef(2, j), 200.0f + old);
            } else {
                EXPECT_EQ(h.rec.store.objCoef(j), 100.0f + old);
            }
            if (h.s.variant.hasQuadratic()) {
                // Both indexes close up: new (2, 3) is old (3, 4), so the value there must be 34.
                for (int c = 1; c <= 3; ++c)
                    EXPECT_EQ(h.rec.store.quadCoef(j, c), 10.0f * old + kept[c - 1]);
            }
        }
        // The column given up by the last variable must read as zero, or a variable added later
        // would start with old values.
        EXPECT_EQ(h.rec.getCoefficient(1, 4), 0.0);
    }
}

TEST(DeleteGoal, FirstOfThreeMovesTheOthersDown) {
    Harness h{EditorKind::Taberin};
    fillModel(h.rec, 3, 2, 3);
    // Only the goal to be deleted has sense -1, so a sense that did not move with its goal would
    // leave -1 in first place.
    h.rec.store.goalSense(1) = -1;
    h.rec.store.goalSense(2) = 1;
    h.rec.store.goalSense(3) = 1;
    h.keys.type("8").line("").line("1").line("Y").type("D");  // no continue text after item 8
    ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
    ASSERT_EQ(h.rec.numGoals, 2);
    EXPECT_EQ(h.rec.store.goalSense(1), 1);
    EXPECT_EQ(h.rec.store.goalSense(2), 1);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(h.rec.store.goalCoef(1, j), 200.0f + j);
        EXPECT_EQ(h.rec.store.goalCoef(2, j), 300.0f + j);
    }
}

TEST(AddGoal, NewGoalMinimisesWithEmptyCoefficientsAfterADeletion) {
    Harness h{EditorKind::Taberin};
    fillModel(h.rec, 3, 2, 2);
    // Goal 2 gets sense 1 before it is deleted. The goal added in its place must have -1, so a
    // sense left over from the old goal would be noticed.
    h.rec.store.goalSense(2) = 1;
    h.keys.type("8").line("").line("2").line("Y");
    // The helper types the item key for adding a goal itself, so the script only has to bring the
    // menu back first.
    addGoalAndLeaveItsPages(h);
    h.keys.type("D");
    ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
    ASSERT_EQ(h.rec.numGoals, 2);
    EXPECT_EQ(h.rec.store.goalSense(2), -1);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(h.rec.store.goalCoef(2, j), 0.0f);
        EXPECT_EQ(h.rec.store.goalCoef(1, j), 100.0f + j);
    }
}

TEST(DeleteGoal, TheOnlyGoalGoesAndTheMenuStillOffersAnother) {
    Harness h{EditorKind::Taberin};
    fillModel(h.rec, 3, 2, 1);
    h.keys.type("8").line("").line("1").line("Y");
    // The script runs dry in the menu, which proves that a model with no goals does not end the
    // item loop.
    ASSERT_EQ(runMenu(h), Ended::ScriptRanOut) << h.dump();
    EXPECT_EQ(h.rec.numGoals, 0);
    EXPECT_NE(findRow(h, "7  ----  Add one objective function (goal)"), 0) << h.dump();

    // The second run starts the menu again on the same record, now with no goals, and adds the
    // first one from there.
    addGoalAndLeaveItsPages(h);
    h.keys.type("D");
    ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
    ASSERT_EQ(h.rec.numGoals, 1);
    EXPECT_EQ(h.rec.store.goalSense(1), -1);
    for (int j = 1; j <= 3; ++j)
        EXPECT_EQ(h.rec.store.goalCoef(1, j), 0.0f) << j;
    // Taking away all goals must not disturb the constraints.
    EXPECT_EQ(h.rec.getCoefficient(2, 3), 23.0);
}

TEST(AddGoal, PagesOfTheNewGoalAreShown) {
    Harness h{EditorKind::Taberin};
    fillModel(h.rec, 10, 2, 11);  // two lines a goal: goal 12 is lines 23 and 24, page 2
    h.keys.type("7").line("").line("Y");
    ASSERT_EQ(runMenu(h), Ended::ScriptRanOut);
    EXPECT_NE(h.row(1).find("Add one objective function (goal)"), std::string::npos) << h.dump();
    EXPECT_NE(h.row(1).find("Page: 2"), std::string::npos) << h.dump();
    EXPECT_EQ(h.rec.numGoals, 12);
    EXPECT_EQ(h.rec.store.goalSense(12), -1);
}

// Twelve variables take three lines a goal: the new goal 8 is lines 22 to 24, the last line
// of page 1 and the first two of page 2.
TEST(AddGoal, EveryCoefficientOfAGoalAcrossTwoPagesCanBeTyped) {
    Harness h{EditorKind::Taberin};
    constexpr int n = 12, g = 8;
    fillModel(h.rec, n, 2, g - 1);
    auto typeCells = [&h](int from, int to) {  // each fills its cell, which ends by itself
        for (int j = from; j <= to; ++j) {
            // Right-aligned to the full 8 characters, so 33 is typed as six blanks and two digits.
            // A shorter text would not fill the cell, and the next value would run into it.
            std::string v = std::to_string(11 * j);
            h.keys.type(std::string(8 - v.size(), ' ') + v);
        }
    };
    h.keys.type("7").line("").line("Y");
    // Seven steps down, one for each goal already there.
    for (int k = 1; k < g; ++k)
        h.keys.pressExt(key::Down);  // from goal 1's sense field to goal 8's
    h.keys.enter();                  // its sense field, keeping MIN
    // A line holds five variables, so the twelve take 5 + 5 + 2. Only the first five are on page
    // 1, and the other seven have to wait until the page is turned.
    typeCells(1, 5);
    h.keys.enter();  // the page-end text: on to the next page
    typeCells(6, n);
    ctrlEnd(h);
    anyKey(h);  // closing text
    anyKey(h);  // continue text after item 7
    h.keys.type("D");
    ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
    ASSERT_EQ(h.rec.numGoals, g);
    EXPECT_EQ(h.rec.store.goalSense(g), -1);
    for (int j = 1; j <= n; ++j) {
        EXPECT_EQ(h.rec.store.goalCoef(g, j), 11.0f * j) << "variable " << j;
        // Goal 7 lies just above the new one, so its values 701 to 712 would be the first to
        // suffer from a cell typed one goal too high.
        EXPECT_EQ(h.rec.store.goalCoef(g - 1, j), 100.0f * (g - 1) + j) << "variable " << j;
    }
}

// The third variable meets each of the two earlier ones in both orders and then itself: 2 * 2 + 1
// = 5 questions.
TEST(AddVariable, MuskalAsksFiveQuadraticQuestionsForTheThirdVariable) {
    Harness h{EditorKind::Muskal};
    fillModel(h.rec, 2, 1);
    h.keys.type("5").line("").line("Y").line("");  // name: the default X3
    h.keys.line("7");                              // linear coefficient
    // The answers differ so that their order can be checked: 1 and 2 go to (3, 1) and (1, 3), 3
    // and 4 to (3, 2) and (2, 3), and 5 to the square (3, 3).
    for (const char* q : {"1", "2", "3", "4", "5"})
        h.keys.line(q);
    h.keys.line("6");  // constraint 1
    anyKey(h);
    h.keys.type("C");
    ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
    ASSERT_EQ(h.rec.numVars, 3);
    EXPECT_EQ(h.rec.store.varName(3), "X3");
    EXPECT_EQ(h.rec.store.objCoef(3), 7.0f);
    EXPECT_EQ(h.rec.store.quadCoef(3, 1), 1.0f);
    EXPECT_EQ(h.rec.store.quadCoef(1, 3), 2.0f);
    EXPECT_EQ(h.rec.store.quadCoef(3, 2), 3.0f);
    EXPECT_EQ(h.rec.store.quadCoef(2, 3), 4.0f);
    EXPECT_EQ(h.rec.store.quadCoef(3, 3), 5.0f);
    EXPECT_EQ(h.rec.getCoefficient(1, 3), 6.0);
    // The script has no answers for bounds, so this upper bound is the default given to a new
    // variable.
    EXPECT_EQ(h.rec.store.varUpper(3), 1e30f);
}

// One model, every item once, the store checked after each.
struct Step {
    // The text only labels failures. The keys function scripts one item without the return key,
    // which walk adds, and check sees the record after the menu was left.
    const char* what;
    std::function<void(Harness&)> keys;
    std::function<void(const HostRecord&)> check;
};

void walk(EditorKind kind, const std::vector<Step>& steps) {
    // One harness serves all steps, so each step starts from the model the one before left behind.
    // Changing the order or a value in one step can change what later checks must expect.
    Harness h{kind};
    fillModel(h.rec, 3, 2, 2);
    h.rec.modelKind = 1;
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string(editorName(kind)) + ": " + st.what);
        st.keys(h);
        h.keys.type(returnKey(h));
        // A failed run ends the walk here, because the later steps would work on a model in an
        // unknown state.
        ASSERT_EQ(runMenu(h), Ended::Returned) << h.dump();
        // Keys left over mean that the item asked fewer questions than its step expects, and they
        // would spoil the next step.
        EXPECT_TRUE(h.keys.keys.empty());
        st.check(h.rec);
    }
}

// Steps every editor shares, items 1 to 6.
std::vector<Step> commonSteps() {
    // Additions and deletions are paired: constraints go from 2 to 3 and back, variables from 3 to
    // 4 and back. The walk therefore ends with the counts it began with, but with X1 and the first
    // constraint gone.
    return {
        {"coefficients",
         [](Harness& h) {
             h.keys.type("1").line("");
             ctrlEnd(h);
             anyKey(h);
         },
         [](const HostRecord& r) { EXPECT_EQ(r.getCoefficient(2, 3), 23.0); }},
        {"one constraint",
         [](Harness& h) {
             // Here the name question gets an answer, and the last step of the walk looks for this
             // name again. The 2 picks the constraint.
             h.keys.type("2").line("Walked").line("2");
             ctrlEnd(h);
             anyKey(h);
         },
         [](const HostRecord& r) { EXPECT_EQ(r.problemName, "Walked"); }},
        {"add constraint",
         [](Harness& h) {
             h.keys.type("3").line("").line("Y");
             ctrlEnd(h);
             anyKey(h);
         },
         [](const HostRecord& r) { EXPECT_EQ(r.numCons, 3); }},
        {"delete constraint",
         [](Harness& h) {
             h.keys.type("4").line("").line("1").line("Y");
             anyKey(h);
         },
         [](const HostRecord& r) {
             EXPECT_EQ(r.numCons, 2);
             // The old row 2 has moved into first place, so the first coefficient is 21.
             EXPECT_EQ(r.getCoefficient(1, 1), 21.0);
         }},
        {"add variable",
         [](Harness& h) {
             h.keys.type("5").line("").line("Y").line("NEW");
             // An editor with goals asks for one coefficient for each of the two goals, the others
             // for a single one.
             if (h.s.variant.hasGoals())
                 h.keys.line("8").line("9");
             else
                 h.keys.line("8");
             if (h.s.variant.hasQuadratic())
                 for (int q = 0; q < 7; ++q)
                     h.keys.line("0");
             h.keys.line("4").line("0");                               // constraints 1 and 2
             if (h.s.variant.hasVarKinds) h.keys.line("1").line("5");  // bounds
             anyKey(h);
         },
         [](const HostRecord& r) {
             EXPECT_EQ(r.numVars, 4);
             EXPECT_EQ(r.store.varName(4), "NEW");
             EXPECT_EQ(r.getCoefficient(1, 4), 4.0);
             EXPECT_EQ(r.getCoefficient(2, 4), 0.0);
             if (r.variant().hasGoals()) {
                 EXPECT_EQ(r.store.goalCoef(2, 4), 9.0f);
             } else {
                 EXPECT_EQ(r.store.objCoef(4), 8.0f);
             }
             if (r.variant().hasVarKinds) {
                 EXPECT_EQ(r.store.varLower(4), 1.0f);
                 EXPECT_EQ(r.store.varUpper(4), 5.0f);
                 // Giving bounds to one variable is enough to set the flag for the model.
                 EXPECT_EQ(r.boundsFlag(), 1.0f);
             }
         }},
        {"delete variable",
         [](Harness& h) {
             h.keys.type("6").line("").line("X1").line("Y");
             anyKey(h);
         },
         [](const HostRecord& r) {
             EXPECT_EQ(r.numVars, 3);
             EXPECT_EQ(r.store.varName(1), "X2");
             // With X1 gone, NEW moves from place 4 to place 3 and brings its 4 in constraint 1
             // along.
             EXPECT_EQ(r.getCoefficient(1, 3), 4.0);
         }},
    };
}

Step criterionStep() {
    return {"criterion",
            [](Harness& h) {
                h.keys.type("7").line("").line("Y");
                anyKey(h);
            },
            [](const HostRecord& r) { EXPECT_EQ(r.objSense, -1); }};
}

// The item key is a parameter because goal items push the later ones on: bounds are 8 in one menu
// and 9 in the other.
Step boundsStep(const char* item) {
    return {"bounds",
            [item](Harness& h) {
                h.keys.type(item).line("");
                ctrlEnd(h);
                anyKey(h);
            },
            [](const HostRecord& r) { EXPECT_EQ(r.boundsFlag(), 1.0f); }};
}

Step namesStep(const char* item) {
    return {"names",
            [item](Harness& h) {
                // No Enter follows the name: leaving the page has to store a field that is still
                // being typed in. This item shows no closing text, so no further key is scripted.
                h.keys.type(item).line("").type("ZZ");
                ctrlEnd(h);
            },
            [](const HostRecord& r) { EXPECT_EQ(r.store.varName(1), "ZZ"); }};
}

Step freeFormatStep(const char* item) {
    return {"free format",
            [item](Harness& h) {
                h.keys.type(item).line("");
                anyKey(h);  // the help screen
                // Q asks to leave and Y confirms it, so the model stays as it was with its 3
                // variables.
                h.keys.line("Q").type("Y");
            },
            [](const HostRecord& r) { EXPECT_EQ(r.numVars, 3); }};
}

Step outputStep(const char* item) {
    return {"output",
            [item](Harness& h) {
                // This item does not ask for the problem name, so the choice follows the item key
                // directly. The name set in the second step must still be there.
                h.keys.type(item).type("2");
                anyKey(h);
            },
            [](const HostRecord& r) { EXPECT_EQ(r.problemName, "Walked"); }};
}

// orvane and muskal share their menu: items 7 to 11 follow the six common ones.
std::vector<Step> singleObjectiveSteps() {
    // The order follows the menu, where 0 and B come after 9, and C is then left for the return.
    auto steps = commonSteps();
    steps.push_back(criterionStep());
    steps.push_back(boundsStep("8"));
    steps.push_back(namesStep("9"));
    steps.push_back(freeFormatStep("0"));
    steps.push_back(outputStep("B"));
    return steps;
}

TEST(MenuWalk, Orvane) {
    walk(EditorKind::Orvane, singleObjectiveSteps());
}

TEST(MenuWalk, Taberin) {
    auto steps = commonSteps();
    // The goal steps raise the count from 2 to 3 and bring it back to 2. They take items 7 and 8,
    // so this editor has no criterion step and its later items move on by one.
    steps.push_back({"add goal", [](Harness& h) { addGoalAndLeaveItsPages(h); },
                     [](const HostRecord& r) { EXPECT_EQ(r.numGoals, 3); }});
    steps.push_back({"delete goal",
                     [](Harness& h) { h.keys.type("8").line("").line("1").line("Y"); },
                     [](const HostRecord& r) {
                         EXPECT_EQ(r.numGoals, 2);
                         // Two shifts meet here: old goal 2 is now goal 1, and X2 became variable
                         // 1 when X1 was deleted, so the value is 200 + 2.
                         EXPECT_EQ(r.store.goalCoef(1, 1), 202.0f);
                     }});
    steps.push_back(boundsStep("9"));
    steps.push_back(namesStep("0"));
    steps.push_back(freeFormatStep("B"));
    steps.push_back(outputStep("C"));
    walk(EditorKind::Taberin, steps);
}

// The same steps fit both single-objective editors, because the shared step for a new variable
// asks the variant which questions to answer.
TEST(MenuWalk, Muskal) {
    walk(EditorKind::Muskal, singleObjectiveSteps());
}

}  // namespace
}  // namespace oredit::test
