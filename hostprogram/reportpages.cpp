// The solution report on the screen, paged through with the keys of the package's paged
// screens.
#include <cstdio>

#include "console/keys.h"
#include "console/lines.h"
#include "hostprogram/solution.h"

namespace oredit {

namespace {

// A full page of 20 rows fills rows 3 to 22, so a longer page would run into the page line below
// it.
constexpr int kFirstRow = 3;
constexpr int kPageLineRow = kMessageRow - 1;
constexpr int kColumn = 2;

const char* const kPageKeys =
    "PgDn next  PgUp previous  Home first  End last  Esc back to the menu";
// Indexed by the filter's state: each text names what N would switch to, not what is shown now.
const char* const kFilterKeys[2] = {
    "PgDn next  PgUp previous  Home first  End last  N non-zero only  Esc back",
    "PgDn next  PgUp previous  Home first  End last  N all values  Esc back"};

// `page` counts from 1 here: 1, 3 and 1.234 give "Page 1 of 3    Run time: 1.23 s".
std::string pageLine(int page, int pages, double seconds) {
    char time[48];
    std::snprintf(time, sizeof time, "%.2f s", seconds);
    return "Page " + std::to_string(page) + " of " + std::to_string(pages) +
           "    Run time: " + time;
}

// A variables section without tables does not count, as N would have nothing to filter there.
bool hasVariables(const solve::Report& r) {
    for (const solve::ReportSection& sec : r.sections)
        if (sec.kind == solve::SectionKind::Variables && !sec.tables.empty()) return true;
    return false;
}

}  // namespace

// The outer loop draws the current page, the inner one reads keys until one calls for a new
// drawing.
void showReportPages(Session& s, const solve::Report& report, const std::string& title) {
    const bool canFilter = hasVariables(report);
    bool nonZeroOnly = false;
    int variablesPage = 0;
    std::vector<ReportPage> pages = reportPages(report, nonZeroOnly, &variablesPage);
    int page = 0;
    while (true) {
        // Taken again for every drawing because N can change the number of pages. The layout has
        // at least one page even for an empty report, so `last` is never negative.
        const int last = static_cast<int>(pages.size()) - 1;
        s.con.clear();
        s.con.showCursor(false);
        showCentred(s, title, 1, Style::Title);
        int row = kFirstRow;
        for (const ReportRow& r : pages[static_cast<std::size_t>(page)])
            showStyled(s, r.text, row++, kColumn, r.heading ? Style::Field : Style::Normal);
        showCentred(s, pageLine(page + 1, last + 1, report.seconds), kPageLineRow, Style::Normal);
        showCentred(s, canFilter ? kFilterKeys[nonZeroOnly ? 1 : 0] : kPageKeys, kMessageRow,
                    Style::Message);
        for (bool redraw = false; !redraw;) {
            const Key k = s.con.readKey();
            redraw = true;
            if (k.isExt(key::PgDn) || k.isExt(key::Down) || k.isChar(key::Enter) || k.isChar(' ') ||
                k.isChar('/')) {
                // A report of one page is therefore left by the first Enter or blank.
                if (page == last) return;
                ++page;
            } else if (k.isExt(key::PgUp) || k.isExt(key::Up)) {
                // Already on the first page: the screen stays as it is, without a beep.
                if (page == 0) redraw = false;
                page = page > 0 ? page - 1 : 0;
            } else if (k.isExt(key::Home)) {
                page = 0;
            } else if (k.isExt(key::End)) {
                page = last;
            } else if (canFilter && (k.isChar('N') || k.isChar('n'))) {
                // The variables, now shown the other way, from their first page.
                nonZeroOnly = !nonZeroOnly;
                pages = reportPages(report, nonZeroOnly, &variablesPage);
                // The old page number may lie past the end of the new layout, so it must be
                // replaced before the next drawing.
                page = variablesPage;
            } else if (k.isChar(key::Esc) || k.isExt(key::CtrlEnd)) {
                return;
            } else {
                // N ends up here too when the report has no variables to filter.
                s.con.beep();
                redraw = false;
            }
        }
    }
}

}  // namespace oredit
