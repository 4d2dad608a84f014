// The report as text lines, for the batch run, the printer and saved files.
#include <algorithm>
#include <string>

#include "solve/report.h"

namespace oredit::solve {

namespace {

constexpr const char* kColumnGap = "  ";

// For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// text is erased and an empty line remains.
std::string trimmedRight(std::string t) {
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

// A table without a title gets no blank line of its own and follows directly on the section's
// title and notes. The caption line goes through tableLine with the same widths as the rows, which
// keeps captions and cells aligned.
void appendTable(std::vector<std::string>& lines, const ReportTable& t) {
    if (!t.title.empty()) {
        lines.emplace_back();
        lines.push_back(t.title);
    }
    lines.insert(lines.end(), t.notes.begin(), t.notes.end());
    const std::vector<std::size_t> widths = columnWidths(t);
    std::vector<std::string> captions;
    for (const ReportColumn& c : t.columns)
        captions.push_back(c.caption);
    lines.push_back(tableLine(t, captions, widths));
    for (const ReportTableRow& row : t.rows)
        lines.push_back(tableLine(t, row.cells, widths));
}

}  // namespace

std::vector<std::size_t> columnWidths(const ReportTable& t) {
    std::vector<std::size_t> widths;
    for (const ReportColumn& c : t.columns)
        widths.push_back(c.caption.size());
    // A row may hold fewer cells than there are columns; cells beyond the last column are ignored,
    // as tableLine does too.
    for (const ReportTableRow& row : t.rows)
        for (std::size_t c = 0; c < row.cells.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], row.cells[c].size());
    return widths;
}

std::string alignedCell(const ReportTable& t, std::size_t column, const std::string& text,
                        std::size_t width) {
    // Text that fills or exceeds the width is returned whole, never cut; this also keeps the
    // subtraction below from wrapping. With width 8, "2.5" gets five blanks, in front in a number
    // column and behind otherwise.
    if (text.size() >= width) return text;
    const std::string pad(width - text.size(), ' ');
    const bool right = column < t.columns.size() && t.columns[column].number;
    return right ? pad + text : text + pad;
}

// Every column as wide as its widest entry: the tables of values up to 13 characters fit
// 80 columns, and a long name pushes its line on whole.
std::string tableLine(const ReportTable& t, const std::vector<std::string>& cells,
                      const std::vector<std::size_t>& widths) {
    std::string line;
    for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
        if (c > 0) line += kColumnGap;
        line += alignedCell(t, c, cells[c], widths[c]);
    }
    return trimmedRight(line);
}

std::vector<std::string> reportText(const Report& r) {
    // The status and objective fields are not added separately, since the header already carries
    // those lines.
    std::vector<std::string> lines = r.header;
    lines.insert(lines.end(), r.notes.begin(), r.notes.end());
    for (const ReportSection& sec : r.sections) {
        lines.emplace_back();
        lines.push_back(sec.title);
        lines.insert(lines.end(), sec.notes.begin(), sec.notes.end());
        for (const ReportTable& t : sec.tables)
            appendTable(lines, t);
    }
    return lines;
}

}  // namespace oredit::solve
