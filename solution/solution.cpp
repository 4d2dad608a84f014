// After "Solve the model": the solution in pages first, then the menu that shows it again,
// prints it or saves it, until the user returns to the host menu.
#include "solution/solution.h"

#include "apps/recovery.h"
#include "console/lines.h"
#include "console/menu.h"
#include "host/errors.h"
#include "host/hosttexts.h"

namespace oredit {

namespace {

enum SolutionItem { kDisplay = 1, kPrint, kSave, kReturn };

// The report line that begins with `prefix`, or an empty text.
std::string reportLine(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0) return line;
    return {};
}

std::vector<std::string> menuHeader(const Session& s, const std::vector<std::string>& report) {
    std::vector<std::string> header = {"Solution of the model " + s.rec.problemName};
    for (const char* prefix : {"Status:", "Objective value:"}) {
        std::string line = reportLine(report, prefix);
        if (line.size() > 68) line.resize(68);
        if (!line.empty()) header.push_back(line);
    }
    header.push_back("Choose an action:");
    return header;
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
    const std::vector<std::string> report = solve::reportLines(solution);
    const std::vector<ReportPage> pages = reportPages(report);
    showReportPages(s, pages);

    const std::vector<std::string> header = menuHeader(s, report);
    const std::vector<std::string> items = {"Display the solution", "Print the solution",
                                            "Save the solution as a text file",
                                            s.rec.hostText(text::returnItemText)};
    while (true) {
        const int choice = runMenu(s, header, items);
        try {
            switch (choice) {
                case kDisplay:
                    showReportPages(s, pages);
                    break;
                case kPrint:
                    printReport(s, report);
                    break;
                case kSave:
                    // No name: the package's text saves then show the output on the screen.
                    if (!saveReport(s, report)) showReportPages(s, pages);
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
