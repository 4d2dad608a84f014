// The solution report on the screen, paged through with the keys of the package's paged
// screens.
#include "console/keys.h"
#include "console/lines.h"
#include "solution/solution.h"

namespace oredit {

namespace {
// Pages hold at most 20 rows, so they fill rows 3 to 22 and stay clear of the page line on row 24.
constexpr int kFirstRow = 3;
constexpr int kPageLineRow = 24;
constexpr int kColumn = 2;
}  // namespace

void showReportPages(Session& s, const std::vector<ReportPage>& pages) {
    // Without this, last would be -1 and the first drawing would index a page that does not exist.
    if (pages.empty()) return;
    const int last = static_cast<int>(pages.size()) - 1;
    int page = 0;
    while (true) {
        s.con.clear();
        s.con.showCursor(false);
        showCentred(s, "Solution of the model " + s.rec.problemName, 1, Style::Title);
        int row = kFirstRow;
        for (const ReportRow& r : pages[static_cast<std::size_t>(page)])
            showStyled(s, r.text, row++, kColumn, r.heading ? Style::Field : Style::Normal);
        showCentred(s, "Page " + std::to_string(page + 1) + " of " + std::to_string(last + 1),
                    kPageLineRow, Style::Normal);
        showCentred(s, "PgDn next  PgUp previous  Home first  End last  Esc back to the menu", 25,
                    Style::Message);
        // The outer loop draws one page; this one reads keys until one of them calls for a new
        // drawing, so a refused key leaves the screen as it is.
        for (bool redraw = false; !redraw;) {
            const Key k = s.con.readKey();
            redraw = true;
            if (k.isExt(key::PgDn) || k.isExt(key::Down) || k.isChar(key::Enter) || k.isChar(' ') ||
                k.isChar('/')) {
                // Going on from the last page leaves the display, so repeated Enter walks through
                // the pages and out.
                if (page == last) return;
                ++page;
            } else if (k.isExt(key::PgUp) || k.isExt(key::Up)) {
                // On the first page the key is taken without a beep and nothing is drawn again.
                if (page == 0) redraw = false;
                page = page > 0 ? page - 1 : 0;
            } else if (k.isExt(key::Home)) {
                page = 0;
            } else if (k.isExt(key::End)) {
                page = last;
            } else if (k.isChar(key::Esc) || k.isExt(key::CtrlEnd)) {
                return;
            } else {
                s.con.beep();
                redraw = false;
            }
        }
    }
}

}  // namespace oredit
