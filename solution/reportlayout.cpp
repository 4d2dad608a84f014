// The solution report laid out in screen pages of 78 columns. The report's sections are
// tables whose columns are parted by runs of blanks; on the screen each column is as wide as
// its widest entry and headed by a caption, and a table too wide for a row goes on in a
// second row under the columns from the second on, the same way for every line of the table.
#include <algorithm>

#include "solution/solution.h"

namespace oredit {

namespace {

constexpr int kRowsPerPage = 20;  // rows 3 to 22
constexpr std::size_t kWidth = 78;
constexpr std::size_t kIndent = 4;  // a long line outside a table goes on indented
constexpr std::size_t kGap = 2;     // blanks between two columns

bool isSectionHeading(const std::string& line) {
    return line == "Variables" || line == "Constraints";
}

// The captions of a section's table, by the number of its columns (integer models have no
// reduced costs and no dual prices); none for a table of another shape.
std::vector<std::string> captionsFor(const std::string& section, std::size_t columns) {
    if (section == "Variables" && columns == 3) return {"Name", "Value", "Reduced cost"};
    if (section == "Variables" && columns == 2) return {"Name", "Value"};
    if (section == "Constraints" && columns == 6)
        return {"Number", "Activity", "Rel.", "Right-hand side", "Slack", "Dual price"};
    if (section == "Constraints" && columns == 5)
        return {"Number", "Activity", "Rel.", "Right-hand side", "Slack"};
    return {};
}

// The columns of a table line: the texts parted by two blanks or more.
std::vector<std::string> splitColumns(const std::string& line) {
    std::vector<std::string> columns;
    std::size_t at = line.find_first_not_of(' ');
    while (at != std::string::npos) {
        std::size_t end = line.find("  ", at);
        columns.push_back(line.substr(at, end == std::string::npos ? end : end - at));
        at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
    }
    return columns;
}

// The rows a line outside a table takes: cut at a blank where one lies in the second half
// of the row, otherwise at the width.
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

// Where each column of a table stands: its row (0 the first) and its first position.
struct TableLayout {
    std::vector<std::size_t> widths, rowOf, startOf;
    bool fits = true;  // false: a column is wider than any row could take

    explicit TableLayout(std::vector<std::size_t> w) : widths(std::move(w)) {
        std::size_t indent = widths.empty() ? 0 : widths[0] + kGap;
        std::size_t row = 0, pos = 0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            std::size_t start = pos == 0 ? (row == 0 ? 0 : indent) : pos + kGap;
            if (pos != 0 && start + widths[c] > kWidth) {
                ++row;
                start = indent;
            }
            if (start + widths[c] > kWidth) fits = false;
            rowOf.push_back(row);
            startOf.push_back(start);
            pos = start + widths[c];
        }
    }

    std::vector<std::string> rows(const std::vector<std::string>& columns) const {
        std::vector<std::string> out;
        for (std::size_t c = 0; c < columns.size() && c < widths.size(); ++c) {
            if (out.size() <= rowOf[c]) out.resize(rowOf[c] + 1);
            std::string& r = out[rowOf[c]];
            r.resize(startOf[c], ' ');
            r += columns[c];
        }
        return out;
    }
};

// A line of the report as it stands on the screen: its rows, kept on one page.
struct Block {
    std::vector<std::string> rows;
    bool heading = false;
};

// The section of the report that starts at `first` (its heading), laid out: the heading
// with the captions, and the table lines; `end` is where the section ends.
void layOutSection(const std::vector<std::string>& lines, std::size_t first, std::size_t end,
                   std::vector<Block>& head, std::vector<Block>& body) {
    std::vector<std::vector<std::string>> table;
    std::size_t columnCount = 0;
    for (std::size_t at = first + 1; at < end; ++at) {
        table.push_back(lines[at].empty() ? std::vector<std::string>{} : splitColumns(lines[at]));
        columnCount = std::max(columnCount, table.back().size());
    }
    const std::vector<std::string> captions = captionsFor(lines[first], columnCount);
    std::vector<std::size_t> widths(columnCount, 0);
    for (std::size_t c = 0; c < captions.size(); ++c)
        widths[c] = captions[c].size();
    for (const auto& columns : table)
        for (std::size_t c = 0; c < columns.size(); ++c)
            widths[c] = std::max(widths[c], columns[c].size());
    const TableLayout layout(widths);

    head.push_back({{lines[first]}, true});
    if (!captions.empty() && layout.fits) head.push_back({layout.rows(captions), true});
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string& line = lines[first + 1 + i];
        if (table[i].empty())  // an empty line, or blanks only
            body.push_back({{""}, false});
        else
            body.push_back({layout.fits ? layout.rows(table[i]) : wrapLine(line), false});
    }
}

class Pager {
  public:
    std::vector<ReportPage> pages{1};

    // A section starts a page of its own, and its heading and captions stand again at the
    // top of every page it goes on to.
    void startSection(std::vector<Block> head) {
        head_ = std::move(head);
        if (!pages.back().empty()) pages.emplace_back();
        for (const Block& b : head_)
            add(b);
    }
    // A blank line only parts lines on one page: none at the top of a page or under a
    // heading; those left at the foot of a page go in the end.
    void addBlank() {
        if (room() > 0 && !pages.back().empty() && !pages.back().back().heading)
            pages.back().push_back({"", false});
    }
    void addLine(const Block& b) {
        const int rows = static_cast<int>(b.rows.size());
        // A line is not split over two pages when it fits on one.
        if (room() < rows && rows <= kRowsPerPage - headRows()) newPage();
        add(b);
    }
    void dropBlanksAtTheFoot() {
        for (ReportPage& p : pages)
            while (!p.empty() && p.back().text.empty())
                p.pop_back();
    }

  private:
    int room() const { return kRowsPerPage - static_cast<int>(pages.back().size()); }
    int headRows() const {
        int n = 0;
        for (const Block& b : head_)
            n += static_cast<int>(b.rows.size());
        return n;
    }
    void newPage() {
        pages.emplace_back();
        // A heading that would fill the page alone is not repeated (no endless pages).
        if (headRows() >= kRowsPerPage) return;
        for (std::size_t i = 0; i < head_.size(); ++i)
            for (std::size_t r = 0; r < head_[i].rows.size(); ++r)
                pages.back().push_back(
                    {head_[i].rows[r] + (i == 0 && r == 0 ? " (continued)" : ""), true});
    }
    void add(const Block& b) {
        for (const std::string& r : b.rows) {
            if (room() == 0) newPage();
            pages.back().push_back({r, b.heading});
        }
    }

    std::vector<Block> head_;  // of the current section
};

}  // namespace

std::vector<ReportPage> reportPages(const std::vector<std::string>& lines) {
    Pager pager;
    std::size_t at = 0;
    while (at < lines.size()) {
        if (isSectionHeading(lines[at])) {
            std::size_t end = at + 1;
            while (end < lines.size() && !isSectionHeading(lines[end]))
                ++end;
            std::vector<Block> head, body;
            layOutSection(lines, at, end, head, body);
            pager.startSection(std::move(head));
            for (const Block& b : body) {
                if (b.rows.empty() || b.rows.front().empty())
                    pager.addBlank();
                else
                    pager.addLine(b);
            }
            at = end;
            continue;
        }
        if (lines[at].find_first_not_of(' ') == std::string::npos)
            pager.addBlank();
        else
            pager.addLine({wrapLine(lines[at]), false});
        ++at;
    }
    pager.dropBlanksAtTheFoot();
    return pager.pages;
}

}  // namespace oredit
