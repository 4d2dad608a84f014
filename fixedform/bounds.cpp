// The BoundsScreen: the variables 20 to a page with their bounds and, where the editor
// has variable kinds, their integrality; edited, or output page by page.
#include <algorithm>

#include "console/fieldedit.h"
#include "console/keys.h"
#include "console/lines.h"
#include "fixedform/coefformat.h"
#include "fixedform/formvariant.h"
#include "fixedform/paging.h"
#include "fixedform/screens.h"
#include "host/storecodes.h"
#include "host/text.h"

namespace oredit {

namespace {

constexpr int kVarsPerPage = 20;
const std::string kFrame8 = "<        >";

// Where the columns of the screen stand; the integrality column exists only with variable kinds.
struct BoundsColumns {
    bool integrality;
    int numberCol, nameCol;
};

// The values fill BoundsColumns in member order: integrality, numberCol, nameCol. The bound
// columns are the same in both layouts.
BoundsColumns columnsFor(const Variant& v) {
    if (v.hasVarKinds) return {true, 8, 15};
    return {false, 16, 34};
}

// Any kind other than Continuous and Integer shows as 'B'. The letters are the ones edit() accepts
// back.
char kindLetter(VarKind kind) {
    return kind == VarKind::Continuous ? 'C' : kind == VarKind::Integer ? 'I' : 'B';
}

// One page of the screen, built anew each time a page is shown. It keeps no copy of the bounds:
// edit() changes the session's record directly, so there is nothing to commit or undo when the
// page is left.
class BoundsPage {
  public:
    BoundsPage(Session& s, int page)
        : s_(s), cols_(columnsFor(s.variant)), page_(page), n_(s.rec.numVars) {}

    void draw();
    int edit();

  private:
    // The order is the left-to-right order on the screen; edit() steps to the next field by adding
    // 1.
    enum Field { Kind = 0, Lower = 1, Upper = 2 };
    int first() const { return kVarsPerPage * (page_ - 1) + 1; }
    // The last page may be short: with 45 variables page 3 starts at 41, so it has min(20, 45 - 41
    // + 1) = 5 rows.
    int lastRow() const { return std::min(kVarsPerPage, n_ - first() + 1); }
    Field firstField() const { return cols_.integrality ? Kind : Lower; }

    Session& s_;
    BoundsColumns cols_;
    int page_;
    int n_;
};

void BoundsPage::draw() {
    s_.con.clear();
    if (cols_.integrality) {
        showCentred(s_, "Integrality and Bounds     Page:" + numberText(page_), 1, Style::Title);
        showStyled(s_, "Var. no.", 3, 5, Style::Field);
        showStyled(s_, "Name", 3, 15, Style::Field);
        showStyled(s_, "Integrality(C/I/B)", 3, 25, Style::Field);
        showStyled(s_, "Lower bound", 3, 45, Style::Field);
        showStyled(s_, "Upper bound", 3, 60, Style::Field);
    } else {
        showCentred(s_, "Bounded Values for Variables", 1, Style::Title);
        showStyled(s_, "Page:" + numberText(page_), 1, 70, Style::Normal);
        showStyled(s_, "Variable Number", 3, 10, Style::Field);
        showStyled(s_, "Variable Name", 3, 30, Style::Field);
        showStyled(s_, "Lower Bound", 3, 45, Style::Field);
        showStyled(s_, "Upper Bound", 3, 60, Style::Field);
    }
    const ModelStore& st = s_.rec.store;
    for (int q = 1; q <= lastRow(); ++q) {
        const int j = first() + q - 1, row = q + 4;
        showStyled(s_, numberText(j), row, cols_.numberCol, Style::Normal);
        showStyled(s_, st.varName(j), row, cols_.nameCol, Style::Normal);
        if (cols_.integrality) {
            showStyled(s_, "< >", row, 32, Style::Field);
            showAt(s_, std::string(1, kindLetter(varKindOf(st, j))), row, 33);
        }
        // The frames go first because the number is printed over their blanks: a zero can be as
        // short as "+0", and the rest of the cell must be empty.
        showStyled(s_, kFrame8, row, 45, Style::Field);
        showStyled(s_, kFrame8, row, 60, Style::Field);
        showCoefficient(s_, st.varLower(j), row, 46);
        showCoefficient(s_, st.varUpper(j), row, 61);
    }
}

// Each round edits one field, reads it back from the screen, stores it, and then decides from the
// exit key where to go. The value is thus in the record before the page can be left. Returns the
// key that ended the page.
int BoundsPage::edit() {
    ModelStore& st = s_.rec.store;
    int q = 1;
    Field field = firstField();
    bool showKeys = true;
    for (;;) {
        if (showKeys) showPageKeys(s_);
        showKeys = false;
        const int j = first() + q - 1, row = q + 4;
        const int col = field == Kind ? 33 : field == Lower ? 46 : 61;
        const int width = field == Kind ? 1 : 8;
        resetColours(s_);
        FieldSnapshot shown(s_, row, col, width);
        FieldExit exit =
            editField(s_, row, col, width, field == Kind ? FieldMode::Text : FieldMode::Number);

        bool refused = false;
        if (field == Kind) {
            std::string t = normaliseCommandText(readFieldBack(s_, row, col, width));
            // Continuous is set ahead of the test, so "C" needs no branch, and a refused letter
            // leaves the variable continuous.
            setVarKind(st, j, VarKind::Continuous);
            if (t == "I")
                setVarKind(st, j, VarKind::Integer);
            else if (t == "B")
                setVarKind(st, j, VarKind::Binary);
            else
                refused = t != "C";
        } else {
            float& bound = field == Lower ? st.varLower(j) : st.varUpper(j);
            // The cell may show fewer digits than the single holds: 123.4567 appears as
            // "+123.457". Reading back an unchanged field would store the rounded number.
            if (!shown.unchanged()) bound = fieldValue(readFieldBack(s_, row, col, width));
            // Tested after the new bound is stored, against the other one as it stands. Equal
            // bounds pass, which fixes the variable.
            refused = st.varLower(j) > st.varUpper(j);
        }
        if (refused) s_.con.beep();

        const bool lastOfPage = q >= lastRow();
        bool atPageEnd = false;
        // Comes before the refusal test, so the cursor can go left out of a refused field: after
        // lower 5 and upper 3, back to the lower bound to correct it. In the first field of the
        // first row it stays put.
        if (exit.leftOut != 0) {
            if (field == Upper) {
                field = Lower;
            } else if (field == Lower && cols_.integrality) {
                field = Kind;
            } else if (q >
                       1) {  // to the row above: its upper bound, or the lower bound without kinds
                --q;
                if (field == Kind) field = Upper;
            }
        } else if (refused) {
            // edited again
        } else if (leavesPage(exit.key)) {
            return exit.key;
        } else if (exit.key == key::Home) {
            q = 1;
            field = firstField();
            showKeys = true;
        } else if (exit.key == key::End) {
            atPageEnd = true;
        } else if (exit.key == key::Down) {
            if (lastOfPage)
                atPageEnd = true;
            else
                ++q;
        } else if (exit.key == key::Up) {
            if (q > 1) --q;
        } else if (field != Upper) {
            // Other keys move on to the next field; behind the upper bound comes the next row, or
            // the page end after the last one.
            field = static_cast<Field>(field + 1);
        } else if (lastOfPage) {
            atPageEnd = true;
        } else {
            ++q;
            field = firstField();
        }
        if (atPageEnd) {
            // A key other than 0 ends the page; 0 resumes editing at the last upper bound.
            if (int key = pageEndKey(s_)) return key;
            q = lastRow();
            field = Upper;
        }
    }
}

}  // namespace

int runBoundsScreen(Session& s) {
    s.con.setCursorShape(4, 7);
    const int n = s.rec.numVars;
    int page = 0;
    runPageLoop(s, page, pagesFor(n, kVarsPerPage), [&] {
        // The page number is raised before drawing, which is why it starts at 0: the first call
        // shows page 1.
        BoundsPage current(s, ++page);
        current.draw();
        // Output leaves here without editing, so the bounds flag is not touched. After an edit it
        // is set whether or not a bound changed.
        if (s.rec.editingState == EditingState::Output) return outputPage(s);
        const int key = current.edit();
        s.rec.setBoundsFlag(1);
        return key;
    });
    return showClosingText(s);
}

// Overwrites the bounds of each binary variable with 0 and 1, whatever was typed for them: the
// screen itself accepts other bounds there. Without variable kinds nothing changes.
void boundBinaryVariables(HostRecord& rec) {
    if (!rec.variant().hasVarKinds) return;
    for (int j = 1; j <= rec.numVars; ++j) {
        if (varKindOf(rec.store, j) != VarKind::Binary) continue;
        rec.store.varLower(j) = 0.0f;
        rec.store.varUpper(j) = 1.0f;
    }
}

}  // namespace oredit
