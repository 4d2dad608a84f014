// Adding a constraint or a goal: the new row gets its defaults and is then edited on the
// coefficient pages that hold it.
#include "console/lines.h"
#include "modify/handlers.h"
#include "modify/menus.h"
#include "structure/structure.h"

namespace oredit {

namespace {

void refuseAddition(Session& s) {
    s.con.beep();
    oneKeyWait(s, HostRecord::limitMessage());
}

}  // namespace

void addConstraint(Session& s) {
    // Goal models ask low on the screen; the others below the cleared top row.
    if (s.variant.hasGoals())
        s.con.locate(23, 1);
    else
        s.con.newLine();
    if (!askYesNo(s, "Are you sure to add one constraint (Y/N)")) return;
    if (!s.rec.addConstraintSlot()) {
        refuseAddition(s);
        return;
    }
    startNewConstraint(s.rec);
    const int m = s.rec.numCons;

    CoefficientPages pages(s);
    pages.setup();
    pages.title = itemText::addOneConstraint;
    selectConstraintPages(pages, m);
    pages.pageLoop();
}

void addGoal(Session& s) {
    s.con.clear();
    if (!askYesNo(s, "Are you sure to add another objective function (goal) (Y/N)")) return;
    if (!s.rec.addGoalSlot()) {
        refuseAddition(s);
        return;
    }
    HostRecord& r = s.rec;
    const int g = r.numGoals;
    r.store.goalSense(g) = -1;
    for (int j = 1; j <= r.numVars; ++j)
        r.store.goalCoef(g, j) = 0.0f;

    CoefficientPages pages(s);
    pages.setup();
    pages.title = itemText::addOneGoal;
    const int L = pages.linesPerRow;
    pages.currentPage = (L * (g - 1)) / 22;
    pages.pageCount = (L * g + 21) / 22;
    pages.pageLoop();
}

}  // namespace oredit
