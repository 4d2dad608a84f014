// The solution report laid out in screen pages of 78 columns, from the report's structure:
// each column as wide as its widest entry and headed by its caption; a table too wide for
// a row goes on in a second row under the columns from the second on, the same way for
// every line of the table.
#include <algorithm>

#include "console/screen.h"
#include "hostprogram/solution.h"

namespace oredit {

namespace {

constexpr int kRowsPerPage = 20;    // rows 3 to 22
constexpr std::size_t kIndent = 4;  // a long line outside a table goes on indented
constexpr std::size_t kGap = 2;     // blanks between two columns

// The rows a line outside a table takes: cut at a blank where one lies in the second half
// of the row, otherwise at the width.
std::vector<std::string> wrapLine(const std::string& line) {
    std::vector<std::string> rows;
    std::string rest = line;
    std::string lead;
    while (lead.size() + rest.size() > kLineWidth) {
        std::size_t room = kLineWidth - lead.size();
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

// Where each column of a table stands: its row (0 the first) and its first position. The
// rows after the first stand under the columns from the second on, unless a wide first
// column leaves them so little room that they take fewer rows indented as a long line goes
// on.
class TableLayout {
  public:
    explicit TableLayout(const solve::ReportTable& t) : t_(t), widths_(solve::columnWidths(t)) {
        if (widths_.empty()) return;
        const bool underColumns = place(widths_[0] + kGap);
        if (underColumns && rowOf_.back() == 0) return;
        const std::vector<std::size_t> rowOf = rowOf_, startOf = startOf_;
        fits_ = place(kIndent);
        if (underColumns && (!fits_ || rowOf.back() <= rowOf_.back())) {
            rowOf_ = rowOf;
            startOf_ = startOf;
            fits_ = true;
        }
    }

    // The first row of the table's lines: the screen rows it takes.
    std::size_t rowsOfFirstLine() const {
        return t_.rows.empty() ? 1 : rows(t_.rows.front().cells).size();
    }

    // The screen rows of one line of the table; a table wider than any row could take
    // has its lines as text, wrapped.
    std::vector<std::string> rows(const std::vector<std::string>& cells) const {
        if (!fits_) return wrapLine(solve::tableLine(t_, cells, widths_));
        std::vector<std::string> out;
        for (std::size_t c = 0; c < cells.size() && c < widths_.size(); ++c) {
            if (out.size() <= rowOf_[c]) out.resize(rowOf_[c] + 1);
            std::string& r = out[rowOf_[c]];
            r.resize(startOf_[c], ' ');
            r += solve::alignedCell(t_, c, cells[c], widths_[c]);
        }
        for (std::string& r : out)
            r.erase(r.find_last_not_of(' ') + 1);
        return out;
    }

  private:
    // Lays the columns out with the rows after the first indented by `indent`; false when a
    // column does not fit.
    bool place(std::size_t indent) {
        rowOf_.clear();
        startOf_.clear();
        bool fits = true;
        std::size_t row = 0, pos = 0;
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            std::size_t start = pos == 0 ? (row == 0 ? 0 : indent) : pos + kGap;
            if (pos != 0 && start + widths_[c] > kLineWidth) {
                ++row;
                start = indent;
            }
            if (start + widths_[c] > kLineWidth) fits = false;
            rowOf_.push_back(row);
            startOf_.push_back(start);
            pos = start + widths_[c];
        }
        return fits;
    }

    const solve::ReportTable& t_;
    std::vector<std::size_t> widths_, rowOf_, startOf_;
    bool fits_ = true;
};

std::vector<std::string> captionsOf(const solve::ReportTable& t) {
    std::vector<std::string> captions;
    for (const solve::ReportColumn& c : t.columns)
        captions.push_back(c.caption);
    return captions;
}

std::vector<ReportRow> asRows(const std::vector<std::string>& texts, bool heading) {
    std::vector<ReportRow> rows;
    for (const std::string& t : texts)
        rows.push_back({t, heading});
    return rows;
}

std::vector<ReportRow> noteRows(const std::vector<std::string>& notes) {
    std::vector<ReportRow> rows;
    for (const std::string& n : notes)
        for (std::string& r : wrapLine(n))
            rows.push_back({std::move(r), false});
    return rows;
}

class Pager {
  public:
    std::vector<ReportPage> pages{1};

    int page() const { return static_cast<int>(pages.size()) - 1; }
    // What stands again at the top of every page the current table goes on to.
    void setHead(std::vector<ReportRow> head) { head_ = std::move(head); }
    // A blank line only parts lines on one page: none at the top of a page or under a
    // heading; those left at the foot of a page go in the end.
    void addBlank() {
        if (room() > 0 && !pages.back().empty() && !pages.back().back().heading)
            pages.back().push_back({"", false});
    }
    // Starts a page unless `rows` more fit on this one (or would not fit on any).
    void keepTogether(std::size_t rows) {
        const int n = static_cast<int>(rows);
        if (room() < n && n <= kRowsPerPage - static_cast<int>(head_.size())) newPage();
    }
    void add(const std::vector<ReportRow>& rows) {
        for (const ReportRow& r : rows) {
            if (room() == 0) newPage();
            pages.back().push_back(r);
        }
    }
    void dropBlanksAtTheFoot() {
        for (ReportPage& p : pages)
            while (!p.empty() && p.back().text.empty())
                p.pop_back();
    }

  private:
    int room() const { return kRowsPerPage - static_cast<int>(pages.back().size()); }
    void newPage() {
        pages.emplace_back();
        // A head that would fill the page alone is not repeated (no endless pages).
        if (static_cast<int>(head_.size()) < kRowsPerPage) pages.back() = head_;
    }

    std::vector<ReportRow> head_;
};

// A table's title, notes and captions.
std::vector<ReportRow> tableHead(const solve::ReportTable& t, const TableLayout& layout) {
    std::vector<ReportRow> head;
    if (!t.title.empty()) head.push_back({t.title, true});
    for (ReportRow& r : noteRows(t.notes))
        head.push_back(std::move(r));
    for (ReportRow& r : asRows(layout.rows(captionsOf(t)), true))
        head.push_back(std::move(r));
    return head;
}

void layOutTable(Pager& p, const std::string& sectionTitle, const solve::ReportTable& t,
                 bool nonZeroOnly) {
    const TableLayout layout(t);
    const std::vector<ReportRow> head = tableHead(t, layout);
    if (!t.title.empty()) {
        p.setHead({});
        p.addBlank();
        p.keepTogether(head.size() + layout.rowsOfFirstLine());
    }
    p.add(head);
    std::vector<ReportRow> again = {{sectionTitle + " (continued)", true}};
    if (!t.title.empty()) again.push_back({t.title, true});
    for (ReportRow& r : asRows(layout.rows(captionsOf(t)), true))
        again.push_back(std::move(r));
    p.setHead(std::move(again));
    bool shown = false;
    for (const solve::ReportTableRow& row : t.rows) {
        if (nonZeroOnly && row.zero) continue;
        const std::vector<std::string> rows = layout.rows(row.cells);
        p.keepTogether(rows.size());
        p.add(asRows(rows, false));
        shown = true;
    }
    if (!shown && nonZeroOnly) p.add({{"No variable has a non-zero value.", false}});
}

void layOutSection(Pager& p, const solve::ReportSection& sec, bool nonZeroOnly, int* sectionPage) {
    const bool filtered = nonZeroOnly && sec.kind == solve::SectionKind::Variables;
    const std::string title = sec.title + (filtered ? " (non-zero values only)" : "");
    p.setHead({});
    p.addBlank();
    std::vector<ReportRow> head = {{title, true}};
    for (ReportRow& r : noteRows(sec.notes))
        head.push_back(std::move(r));
    // The heading stays with the first table's captions and first row.
    std::size_t together = head.size();
    if (!sec.tables.empty() && sec.tables.front().title.empty()) {
        const TableLayout first(sec.tables.front());
        together += tableHead(sec.tables.front(), first).size() + first.rowsOfFirstLine();
    }
    p.keepTogether(together);
    if (sectionPage != nullptr) *sectionPage = p.page();
    p.add(head);
    for (const solve::ReportTable& t : sec.tables)
        layOutTable(p, sec.title, t, filtered);
}

}  // namespace

std::vector<ReportPage> reportPages(const solve::Report& report, bool nonZeroOnly,
                                    int* variablesPage) {
    Pager pager;
    for (const std::string& line : report.header)
        pager.add(noteRows({line}));
    pager.add(noteRows(report.notes));
    if (variablesPage != nullptr) *variablesPage = 0;
    for (const solve::ReportSection& sec : report.sections) {
        const bool variables = sec.kind == solve::SectionKind::Variables;
        layOutSection(pager, sec, nonZeroOnly, variables ? variablesPage : nullptr);
    }
    pager.dropBlanksAtTheFoot();
    return pager.pages;
}

}  // namespace oredit
