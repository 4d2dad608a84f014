// The menu items that end in the coefficient pages of one constraint, and the criterion.
#include "console/lines.h"
#include "modify/handlers.h"

namespace oredit {

void selectConstraintPages(CoefficientPages& pages, int i) {
    // Constraint i's lines follow the objective rows and the "Subject to" line; with the
    // objective rows counted in, one formula serves every editor.
    const int L = pages.linesPerRow;
    const int before = i + pages.objectiveRows - 1;
    pages.currentPage = (L * before + 1) / 22;
    pages.pageCount = (L * (before + 1)) / 22 + 1;
}

void modifyOneConstraint(Session& s, CoefficientPages& pages, const std::string& title) {
    pages.title = title;
    showCentred(s, title, 1, Style::Title);
    showCentred(s, "Enter the constraint number (0 to return to the menu).", 3, Style::Normal);
    s.con.newLine();
    s.con.newLine();
    s.con.setForeground(s.palette().field);
    for (;;) {
        int i = askWholeNumber(s, "Which constraints ");
        if (i == 0) return;
        if (i >= 1 && i <= s.rec.numCons) {
            selectConstraintPages(pages, i);
            pages.pageLoop();
            return;
        }
        s.con.printLine("  ** No such constraint!!  Try another.");
    }
}

void modifyCriterion(Session& s) {
    const int sense = s.rec.objSense;
    // The two blanks before the criterion word belong to the texts.
    const bool maximising = sense == 1;
    s.con.printLine(maximising ? "The current criterion is to  Maximize the objective function."
                               : "The current criterion is to  Minimize the objective function.");
    s.con.newLine();
    if (askYesNo(s, maximising ? "Do you want to change to  Minimize the objective function (Y/N)"
                               : "Do you want to change to  Maximize the objective function (Y/N)"))
        s.rec.objSense = -sense;
}

}  // namespace oredit
