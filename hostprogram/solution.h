// "Solve the model" in the host modules: the run with its progress on row 25, then the
// solution report in pages and the menu that shows its ranges, prints it or saves it as a
// text file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "session/session.h"
#include "solve/report.h"
#include "solve/solve.h"

namespace oredit {

using SolveFunction = std::function<solve::Solution(const HostRecord&, const solve::SolveOptions&)>;

// Solves the model held in the record and shows the solution until the user returns to the
// host menu. Esc while solving stops the run (the solution found so far is shown); F10 then
// ends the program, F9 goes back to the host menu.
void solveHeldModel(Session& s, const SolveFunction& solver = solve::solveRecord);

// The solver run alone (ranges asked for): the screen that says the model is being solved,
// row 25 kept up to date with the elapsed time and the counts, keys looked at without
// waiting.
solve::Solution runSolverWithProgress(Session& s, const SolveFunction& solver);
// Row 25 during a run: the seconds, the iterations, the nodes, an integer run's best
// objective and gap, and what the run is at.
std::string progressText(const solve::Progress& p);

// One row of a report page: a line of text, or a heading (section and table titles and
// the captions of the columns).
struct ReportRow {
    std::string text;
    bool heading = false;
};
using ReportPage = std::vector<ReportRow>;

// The report laid out in screen pages of 20 rows of 78 columns: the header, then the
// sections one after the other; a section's heading, the captions and its first row stay
// on one page, and a table going on to another page has its section, title and captions
// again at the top. Each column is as wide as its widest entry, numbers right-aligned; a
// table too wide for a row goes on in a second row under the columns from the second on (or
// indented by four, where a wide first column would leave them one a row).
// `nonZeroOnly` leaves out the variables whose value shows as 0; `variablesPage`, when
// given, gets the page the variables start on.
std::vector<ReportPage> reportPages(const solve::Report& report, bool nonZeroOnly = false,
                                    int* variablesPage = nullptr);

// The pages on the screen under `title` until the user leaves them: PgDn, Enter or blank
// next, PgUp previous, Home first, End last, N only the non-zero values of the variables
// (again: all), Esc or Ctrl-End leave, as does PgDn on the last page. Row 24 gives the
// page and the run time.
void showReportPages(Session& s, const solve::Report& report, const std::string& title);

// The whole report to the printer, or to a text file named at the package's file prompt.
void printReport(Session& s, const std::vector<std::string>& lines);
// False when nothing was saved because no name was given (the caller shows the screens).
bool saveReport(Session& s, const std::vector<std::string>& lines);

}  // namespace oredit
