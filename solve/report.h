// The solution report as a structure, built once from a solution: header lines, notes and
// sections of tables with captions and cells. It is rendered as text here (the batch run,
// the printer, a saved file) and as screen pages by the host's solution screens, so every
// rendering shows the same texts.
#pragma once

#include <string>
#include <vector>

#include "solve/solve.h"

namespace oredit::solve {

// Significant digits of the report's numbers: tables, and the objective and goal lines.
constexpr int kTableDigits = 7;
constexpr int kHeadlineDigits = 10;

struct NumberStyle {
    int digits = kTableDigits;
    bool whole = false;       // an integer variable's value: whole up to 1E+15
    double zeroBelow = 1e-9;  // a smaller magnitude shows as 0
};
// A report value: rounded to `digits` significant digits, trailing zeros and a trailing
// point dropped, a 0 before the point; fixed from 1E-5 up to below 1E+7, otherwise
// d.ddddddE+XX as the listing writes it. Never "-0".
std::string reportNumber(double v, const NumberStyle& style = {});
// The zero threshold of a table column: 1E-9 x max(1, its largest magnitude).
double columnZero(const std::vector<double>& column);

struct ReportColumn {
    std::string caption;
    bool number = true;  // numbers stand right-aligned under their caption, texts left
};
struct ReportTableRow {
    std::vector<std::string> cells;
    bool zero = false;  // variables: the value shows as 0 (hidden by "only non-zero values")
};
struct ReportTable {
    std::string title;               // empty for a section's only table
    std::vector<std::string> notes;  // lines under the title
    std::vector<ReportColumn> columns;
    std::vector<ReportTableRow> rows;
};

enum class SectionKind { Variables, Constraints, Ranges };
struct ReportSection {
    SectionKind kind = SectionKind::Variables;
    std::string title;  // "Variables", "Constraints", "Ranges"
    std::vector<std::string> notes;
    std::vector<ReportTable> tables;
};

struct Report {
    // "Problem: NAME", "Status: ...", the objective or the goals, the counts and bounds.
    std::vector<std::string> header;
    std::string status;     // the status line, as in `header`
    std::string objective;  // the objective line, or empty (goal models, no solution)
    // What the status needs said: the goal whose stage gave the prices, the direction of
    // negative curvature, the ray of an unbounded model, the conflict of an infeasible one.
    std::vector<std::string> notes;
    std::vector<ReportSection> sections;
    double seconds = 0;  // the run time: shown on the screens, never in the text
};

struct ReportOptions {
    bool ranges = false;  // add the section "Ranges" after the constraints
    // The members of the conflict as the listing writes them, constraints first then
    // bounds, in the conflict's order; when their count differs, names stand for them.
    std::vector<std::string> conflictMembers;
};

Report buildReport(const Solution& s, const ReportOptions& options = {});
// The section "Ranges": what the ranges belong to, the costs and the right-hand sides.
ReportSection rangesSection(const Solution& s);

// The report as text lines: tables under their captions, two blanks between columns, a
// blank line before each section and table title; no run time, so a model gives the same
// text on every run.
std::vector<std::string> reportText(const Report& r);
// reportText(buildReport(s, options)).
std::vector<std::string> reportLines(const Solution& s, const ReportOptions& options = {});

// The width of each column of a table: its widest cell or caption.
std::vector<std::size_t> columnWidths(const ReportTable& t);
// A cell padded to `width`, right-aligned in a number column.
std::string alignedCell(const ReportTable& t, std::size_t column, const std::string& text,
                        std::size_t width);
// A line of a table: its cells in their columns, two blanks apart, trailing blanks dropped.
std::string tableLine(const ReportTable& t, const std::vector<std::string>& cells,
                      const std::vector<std::size_t>& widths);

}  // namespace oredit::solve
