// "Solve the model" in the host modules: the run with its progress on row 25, then the
// solution report in pages and the menu that prints it or saves it as a text file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/session.h"
#include "solve/solve.h"

namespace oredit {

using SolveFunction = std::function<solve::Solution(const HostRecord&, const solve::SolveOptions&)>;

// Solves the model held in the record and shows the solution until the user returns to the
// host menu. Esc while solving stops the run (the solution found so far is shown); F10 then
// ends the program, F9 goes back to the host menu.
void solveHeldModel(Session& s, const SolveFunction& solver = solve::solveRecord);

// The solver run alone: the screen that says the model is being solved, row 25 kept up to
// date with the elapsed time and the iterations or nodes, keys looked at without waiting.
solve::Solution runSolverWithProgress(Session& s, const SolveFunction& solver);

// One row of a report page: a line of the report, or a section heading.
struct ReportRow {
    std::string text;
    bool heading = false;
};
using ReportPage = std::vector<ReportRow>;

// The report laid out in screen pages: every section ("Variables", "Constraints") starts a
// page and names itself again on the pages it continues on; lines too long for a row go on
// in the next, indented.
std::vector<ReportPage> reportPages(const std::vector<std::string>& lines);

// The pages on the screen until the user leaves them: PgDn, Enter or blank next, PgUp
// previous, Home first, End last, Esc or Ctrl-End leave, as does PgDn on the last page.
void showReportPages(Session& s, const std::vector<ReportPage>& pages);

// The whole report to the printer, or to a text file named at the package's file prompt.
void printReport(Session& s, const std::vector<std::string>& lines);
// False when nothing was saved because no name was given (the caller shows the screens).
bool saveReport(Session& s, const std::vector<std::string>& lines);

}  // namespace oredit
