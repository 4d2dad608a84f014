// The coefficient pages: the model laid out five coefficients to a line, 22 lines to a
// page, for entry, modification and output alike.
#pragma once

#include <string>

#include "session/session.h"

namespace oredit {

// What a layout line holds: a line of an objective row (row = 1..objectiveRows) or of a
// constraint (row = i), its line k within the row (from 0), the "Subject to" line, or
// nothing (past the layout).
struct LinePlace {
    enum class What { None, Objective, SubjectTo, Constraint };
    What what = What::None;
    int row = 0;
    int k = 0;
    bool isRow() const { return what == What::Objective || what == What::Constraint; }
};

class CoefficientPages {
  public:
    explicit CoefficientPages(Session& s) : s_(s) {}

    // Cursor shape, current page 0, layout values for the current sizes.
    void setup();
    // Advances the current page by one and draws it.
    void drawPage();
    // Draws page currentPage + 1 and edits or outputs it, page after page; returns the key
    // that ended the loop (Ctrl-End, the key of the last page, or the closing text's key).
    int pageLoop();

    std::string title;
    int linesPerRow = 0;
    int objectiveRows = 0;
    int subjectToLine = 0;
    int totalLines = 0;
    int pageCount = 0;
    int currentPage = 0;
    // The layout lines on the pages before the current one; page line p is layout line
    // linesBeforePage() + p.
    int linesBeforePage() const { return 22 * (currentPage - 1); }

    // The row and row line of layout line g.
    LinePlace place(int g) const;
    // The row and row line of page line p (1..22) of the current page.
    LinePlace placeOnPage(int p) const { return place(linesBeforePage() + p); }
    // The slot (1..5) of variable n on the last line of every row.
    int lastSlot() const;
    // The value shown in the cell of variable j on a row, and storing a new one.
    double cellValue(const LinePlace& at, int j) const;
    void storeCell(const LinePlace& at, int j, float value);

    Session& session() { return s_; }

  private:
    Session& s_;
};

// The fixed-format coefficient entry of a new model: default relations (and goal senses),
// then setup and the page loop. Returns the loop's key.
int enterCoefficientsFixed(Session& s, const std::string& title);

}  // namespace oredit
