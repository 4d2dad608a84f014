// The modification menu: every change to a held model, each after the problem-name
// question, until the last item hands back.
#include <vector>

#include "console/lines.h"
#include "console/menu.h"
#include "fixedform/pages.h"
#include "fixedform/screens.h"
#include "freeform/entry.h"
#include "host/hosttexts.h"
#include "modify/handlers.h"
#include "modify/menus.h"
#include "structure/structure.h"

namespace oredit {

namespace {

// What a menu item does, kept apart from its position, since the position shifts with the items an
// editor offers. Two entries share Bounds, differing only in their text.
enum class Action {
    Coefficients,
    OneConstraint,
    AddConstraint,
    DeleteConstraint,
    AddVariable,
    DeleteVariable,
    Criterion,
    AddGoal,
    DeleteGoal,
    Bounds,
    Names,
    FreeFormat,
    Output,
    Return,
};

bool always(const Variant&) {
    return true;
}
bool oneObjective(const Variant& v) {
    return !v.hasGoals();
}
bool goals(const Variant& v) {
    return v.hasGoals();
}
bool varKinds(const Variant& v) {
    return v.hasVarKinds;
}
bool noVarKinds(const Variant& v) {
    return !v.hasVarKinds;
}

// One row of the menu table. The `offered` test sees only the variant, so the set of items does
// not depend on the model being edited.
struct MenuEntry {
    Action action;
    std::string text;  // the item text, or empty for a host text
    int hostText;      // hostTexts entry of the item text, 0 when `text` holds it
    bool (*offered)(const Variant&);
    bool waitAfter;  // the continue text follows the handler
};

// Every item of every editor, in menu order; an editor offers those its variant allows.
const std::vector<MenuEntry>& allEntries() {
    namespace it = itemText;
    namespace dt = dialogueTitle;
    // Return has to stay last and be offered to every editor, because runModifyMenu turns a choice
    // outside the list into the last entry. The two Bounds rows have opposite tests, so an editor
    // shows exactly one of them.
    static const std::vector<MenuEntry> entries = {
        {Action::Coefficients, it::modifyCoefficients, 0, always, false},
        {Action::OneConstraint, it::modifyOneConstraint, 0, always, false},
        {Action::AddConstraint, it::addOneConstraint, 0, always, false},
        {Action::DeleteConstraint, dt::deleteOneConstraint, 0, always, true},
        {Action::AddVariable, dt::addOneVariable, 0, always, true},
        {Action::DeleteVariable, dt::deleteOneVariable, 0, always, true},
        {Action::Criterion, it::modifyCriterion, 0, oneObjective, true},
        {Action::AddGoal, it::addOneGoal, 0, goals, true},
        {Action::DeleteGoal, dt::deleteOneGoal, 0, goals, false},
        {Action::Bounds, it::modifyBoundsAndKinds, 0, varKinds, false},
        {Action::Bounds, it::modifyBounds, 0, noVarKinds, false},
        {Action::Names, it::modifyNames, 0, always, false},
        {Action::FreeFormat, it::freeFormat, 0, always, false},
        {Action::Output, "", text::modifyOutputItemText, always, false},
        {Action::Return, "", text::returnItemText, always, false},
    };
    return entries;
}

struct Menu {
    std::vector<const MenuEntry*> entries;
    std::vector<std::string> items;
};

// Both lists are filled in step: the item at an index in `items` is the text of the entry at the
// same index in `entries`. The pointers stay valid because the table they point into is static and
// constant.
Menu menuFor(const Session& s) {
    Menu menu;
    for (const MenuEntry& e : allEntries()) {
        if (!e.offered(s.variant)) continue;
        menu.entries.push_back(&e);
        menu.items.push_back(e.hostText != 0 ? s.text(e.hostText) : e.text);
    }
    return menu;
}

// An empty answer or a single blank keeps the current name.
void askProblemName(Session& s) {
    s.con.clear();
    s.con.setForeground(s.palette().normal);
    s.con.printLine("Current problem (model) name: " + s.rec.problemName);
    s.con.newLine();
    std::string answer = askText(s, "What is the new problem (model) name ");
    // The record holds a name of at most 20 characters, as the new-model question keeps.
    if (!answer.empty() && answer != " ") s.rec.problemName = answer.substr(0, 20);
}

// The second call comes after the screen, so it works on the bounds as the user left them.
void modifyBounds(Session& s) {
    runBoundsScreen(s);
    boundBinaryVariables(s.rec);
}

// Only the first two actions use `pages`, which runModifyMenu has already set up; addConstraint
// and addGoal build pages of their own.
void runHandler(Session& s, const MenuEntry& e, const std::string& title, CoefficientPages& pages) {
    switch (e.action) {
        case Action::Coefficients:
            pages.title = title;
            pages.setup();
            pages.pageLoop();
            break;
        case Action::OneConstraint:
            modifyOneConstraint(s, pages, title);
            break;
        case Action::AddConstraint:
            addConstraint(s);
            break;
        case Action::DeleteConstraint:
            deleteConstraint(s, DialogueEntry::FromMenu);
            break;
        case Action::AddVariable:
            addVariable(s, DialogueEntry::FromMenu);
            break;
        case Action::DeleteVariable:
            deleteVariable(s, DialogueEntry::FromMenu);
            break;
        case Action::Criterion:
            modifyCriterion(s);
            break;
        case Action::AddGoal:
            addGoal(s);
            break;
        case Action::DeleteGoal:
            deleteGoal(s, DialogueEntry::FromMenu);
            break;
        case Action::Bounds:
            modifyBounds(s);
            break;
        case Action::Names:
            runVariableNamesScreen(s);
            break;
        case Action::FreeFormat:
            runFreeFormatEntry(s);
            break;
        // Neither action gets here from runModifyMenu, which deals with both in its inner loop.
        case Action::Output:
        case Action::Return:
            break;
    }
}

}  // namespace

// The item list is built once, but the model is checked again before each round. The inner loop
// runs until an editing item or Return is chosen, and the outer loop then carries out one edit and
// comes back to the menu.
void runModifyMenu(Session& s) {
    const Menu menu = menuFor(s);
    CoefficientPages pages(s);
    for (;;) {
        if (!requireModel(s)) return;
        int k = 0;
        for (;;) {
            const std::vector<std::string> header = {
                s.text(text::modifyTitlePrefix) + s.rec.problemName,
                s.text(text::outputMenuChoiceText),
            };
            k = runMenu(s, header, menu.items);
            // With one objective and variable kinds the list has 12 items, so a choice of 0 or 13
            // becomes 12, which is Return.
            if (k < 1 || k > static_cast<int>(menu.entries.size()))
                k = static_cast<int>(menu.entries.size());
            Action a = menu.entries[static_cast<std::size_t>(k - 1)]->action;
            if (a == Action::Return) {
                // Fixed-form output to a file leaves its channel open after the flush, so files
                // are closed on the way out.
                s.closeAllFiles();
                return;
            }
            // Output goes back to the menu directly, skipping the name question and the row
            // normalising that belong to an edit.
            if (a != Action::Output) break;
            runOutputMenu(s);
        }
        const MenuEntry& e = *menu.entries[static_cast<std::size_t>(k - 1)];
        // Set again for each edit, because fixed-form output leaves the state at Output.
        s.rec.editingState = EditingState::Editing;
        pages.setup();
        askProblemName(s);
        s.con.clear();
        runHandler(s, e, menu.items[static_cast<std::size_t>(k - 1)], pages);
        // Runs after whichever handler was chosen, even if the user declined the change, and
        // before the wait for a key.
        if (s.variant.normalisesRows) s.rec.normaliseRows();
        if (e.waitAfter) waitWithContinueText(s);
    }
}

}  // namespace oredit
