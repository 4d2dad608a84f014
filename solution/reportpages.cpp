// The solution report on the screen: laid out in pages of the rows between the title and
// the page line, and paged through with the keys of the package's paged screens.
#include "console/keys.h"
#include "console/lines.h"
#include "solution/solution.h"

namespace oredit {

namespace {

constexpr int kFirstRow = 3;
constexpr int kRowsPerPage = 20;  // rows 3 to 22
constexpr int kPageLineRow = 24;
constexpr int kColumn = 2;
constexpr std::size_t kWidth = 78;
constexpr std::size_t kIndent = 4;  // a long line goes on in the next row, indented

bool isSectionHeading(const std::string& line) {
    return line == "Variables" || line == "Constraints";
}

// The rows a report line takes: cut at a blank where one lies in the second half of the
// row, otherwise at the width.
std::vector<std::string> wrapLine(const std::string& line) {
    std::vector<std::string> rows;
    std::string rest = line;
    std::string lead;
    while (lead.size() + rest.size() > kWidth) {
        std::size_t room = kWidth - lead.size();
        std::size_t cut = rest.rfind(' ', room);
        if (cut == std::string::npos || cut < room / 2) cut = room;
        rows.push_back(lead + rest.substr(0, cut));
        std::size_t next = rest.find_first_not_of(' ', cut);
        rest = next == std::string::npos ? std::string() : rest.substr(next);
        lead = std::string(kIndent, ' ');
    }
    rows.push_back(lead + rest);
    return rows;
}

}  // namespace

std::vector<ReportPage> reportPages(const std::vector<std::string>& lines) {
    std::vector<ReportPage> pages(1);
    std::string section;
    auto room = [&pages] { return kRowsPerPage - static_cast<int>(pages.back().size()); };
    for (const std::string& line : lines) {
        if (isSectionHeading(line)) {
            section = line;
            if (!pages.back().empty()) pages.emplace_back();
            pages.back().push_back({line, true});
            continue;
        }
        std::vector<std::string> rows = wrapLine(line);
        // A line is not split over two pages when it fits on one.
        if (room() < static_cast<int>(rows.size()) &&
            static_cast<int>(rows.size()) < kRowsPerPage) {
            pages.emplace_back();
            if (!section.empty()) pages.back().push_back({section + " (continued)", true});
        }
        for (std::string& row : rows) {
            if (room() == 0) {
                pages.emplace_back();
                if (!section.empty()) pages.back().push_back({section + " (continued)", true});
            }
            pages.back().push_back({std::move(row), false});
        }
    }
    return pages;
}

void showReportPages(Session& s, const std::vector<ReportPage>& pages) {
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
        for (bool redraw = false; !redraw;) {
            const Key k = s.con.readKey();
            redraw = true;
            if (k.isExt(key::PgDn) || k.isExt(key::Down) || k.isChar(key::Enter) || k.isChar(' ') ||
                k.isChar('/')) {
                if (page == last) return;
                ++page;
            } else if (k.isExt(key::PgUp) || k.isExt(key::Up)) {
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
