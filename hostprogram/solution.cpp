// After "Solve the model": the solution in pages first, then the menu that shows it again,
// shows its ranges, prints it or saves it, until the user returns to the host menu.
#include "hostprogram/solution.h"

#include "console/lines.h"
#include "console/menu.h"
#include "host/errors.h"
#include "host/hosttexts.h"
#include "hostprogram/modelreport.h"

namespace oredit {

namespace {

enum SolutionItem { kDisplay = 1, kRanges, kPrint, kSave, kReturn };

constexpr std::size_t kHeaderWidth = 68;

std::vector<std::string> menuHeader(const Session& s, const solve::Report& report) {
    std::vector<std::string> header = {"Solution of the model " + s.rec.problemName};
    for (std::string line : {report.status, report.objective}) {
        if (line.size() > kHeaderWidth) line.resize(kHeaderWidth);
        if (!line.empty()) header.push_back(line);
    }
    header.push_back("Choose an action:");
    return header;
}

// Print and save give the ranges too once the Ranges pages were the last shown.
std::vector<std::string> menuItems(const Session& s, bool withRanges) {
    return {"Display the solution", "Ranges of costs and right-hand sides",
            withRanges ? "Print the solution with its ranges" : "Print the solution",
            withRanges ? "Save the solution with its ranges as a text file"
                       : "Save the solution as a text file",
            s.text(text::returnItemText)};
}

void showError(Session& s, const EditorError& e) {
    try {
        oneKeyWait(s, errorMessage(e.code(), e.location()) + "! Press a key");
    } catch (const EditorError&) {
        // a second failure (a screen print) while the first is shown: the menu goes on
    }
}

}  // namespace

void solveHeldModel(Session& s, const SolveFunction& solver) {
    const solve::Solution solution = runSolverWithProgress(s, solver);
    const solve::Report report = solutionReport(s.rec, solution, false);
    // The report with its ranges is the report and the Ranges section after it.
    solve::Report ranges;
    ranges.seconds = report.seconds;
    ranges.sections = {solve::rangesSection(solution)};
    solve::Report full = report;
    full.sections.push_back(ranges.sections.front());
    const std::string solutionTitle = "Solution of the model " + s.rec.problemName;
    const std::string rangesTitle = "Ranges of the model " + s.rec.problemName;
    showReportPages(s, report, solutionTitle);

    const std::vector<std::string> header = menuHeader(s, report);
    bool withRanges = false;
    while (true) {
        const int choice = runMenu(s, header, menuItems(s, withRanges));
        try {
            switch (choice) {
                case kDisplay:
                    withRanges = false;
                    showReportPages(s, report, solutionTitle);
                    break;
                case kRanges:
                    withRanges = true;
                    showReportPages(s, ranges, rangesTitle);
                    break;
                case kPrint:
                    printReport(s, solve::reportText(withRanges ? full : report));
                    break;
                case kSave:
                    // No name: the package's text saves then show the output on the screen.
                    if (!saveReport(s, solve::reportText(withRanges ? full : report)))
                        showReportPages(s, withRanges ? ranges : report,
                                        withRanges ? rangesTitle : solutionTitle);
                    break;
                default:
                    return;
            }
        } catch (const EditorError& e) {
            s.outputDevice = "CON";
            try {
                s.closeAllFiles();
            } catch (const EditorError&) {
                // the channel that failed is gone already
            }
            showError(s, e);
        }
    }
}

}  // namespace oredit
