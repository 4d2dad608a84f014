#include "fixedform/pages.h"

#include "console/keys.h"
#include "console/lines.h"
#include "fixedform/coefformat.h"
#include "fixedform/formvariant.h"
#include "fixedform/paging.h"
#include "fixedform/screens.h"
#include "host/objective.h"
#include "host/rownodes.h"
#include "host/storecodes.h"

namespace oredit {

namespace {

constexpr int kPageLines = 22;

}  // namespace

// Layout lines run over the objective rows, the "Subject to" line, then linesPerRow lines
// for each constraint; line k of a row holds variables 5k + 1 to 5k + 5.
void CoefficientPages::setup() {
    s_.con.setCursorShape(4, 7);
    currentPage = 0;
    const HostRecord& rec = s_.rec;
    linesPerRow = (rec.numVars + 4) / 5;
    objectiveRows = formVariantFor(s_.variant).objectiveRows(rec);
    subjectToLine = objectiveRows * linesPerRow + 1;
    totalLines = subjectToLine + rec.numCons * linesPerRow;
    pageCount = pagesFor(totalLines, kPageLines);
}

LinePlace CoefficientPages::place(int g) const {
    LinePlace at;
    if (g < 1 || g > totalLines) return at;
    if (g == subjectToLine) {
        at.what = LinePlace::What::SubjectTo;
        return at;
    }
    // A model without variables has rows of no lines: its layout is the "Subject to" line.
    if (linesPerRow < 1) return at;
    if (g < subjectToLine) {
        at.what = LinePlace::What::Objective;
        at.row = (g - 1) / linesPerRow + 1;
        at.k = (g - 1) % linesPerRow;
        return at;
    }
    int i = (g - subjectToLine - 1) / linesPerRow + 1;
    if (i > s_.rec.numCons) return at;
    at.what = LinePlace::What::Constraint;
    at.row = i;
    at.k = (g - subjectToLine - 1) % linesPerRow;
    return at;
}

int CoefficientPages::lastSlot() const {
    return (s_.rec.numVars - 1) % 5 + 1;
}

double CoefficientPages::cellValue(const LinePlace& at, int j) const {
    if (at.what == LinePlace::What::Objective)
        return formVariantFor(s_.variant).objectiveValue(s_.rec, at.row, j);
    return s_.rec.getCoefficient(at.row, j);
}

void CoefficientPages::storeCell(const LinePlace& at, int j, float value) {
    if (at.what == LinePlace::What::Objective)
        formVariantFor(s_.variant).storeObjective(s_.rec, at.row, j, value);
    else
        s_.rec.setCoefficient(at.row, j, value);
}

void CoefficientPages::drawPage() {
    Session& s = s_;
    const HostRecord& rec = s.rec;
    const FormVariant form = formVariantFor(s.variant);
    const int n = rec.numVars;
    s.con.clear();
    ++currentPage;
    showCentred(s, title, 1, Style::Title);
    resetColours(s);
    s.con.print("    Page:" + numberText(currentPage));

    // Constraint cells are read by walking the row's list alongside the columns: the walk of
    // a row carries on from one page line to the next, so a page costs its cells, not a
    // search from the row's head for every cell.
    int walkRow = 0;
    RowNodes::Iterator walk;  // at no node until a row is walked
    auto constraintValue = [&](int i, int j) {
        if (i != walkRow) {
            walkRow = i;
            walk = rowNodes(rec.store, i).begin();
        }
        while (walk.node() != 0 && rec.store.nodeCol(*walk) < j)
            ++walk;
        if (walk.node() != 0 && rec.store.nodeCol(*walk) == j)
            return static_cast<double>(rec.store.nodeValue(*walk));
        return 0.0;
    };

    for (int p = 1; p <= kPageLines; ++p) {
        const int screenRow = p + 2;
        LinePlace at = placeOnPage(p);
        if (at.what == LinePlace::What::SubjectTo) {
            showStyled(s, "Subject to", screenRow, 1, Style::Field);
            continue;
        }
        if (!at.isRow()) break;
        const bool objective = at.what == LinePlace::What::Objective;
        if (at.k == 0 || p == 1) {
            std::string label =
                objective ? form.objectiveLabel(rec, at.row) : "(" + std::to_string(at.row) + ")";
            showStyled(s, label, screenRow, 1, Style::Field);
        }
        for (int slot = 0; slot < 5; ++slot) {
            int j = 5 * at.k + 1 + slot;
            if (j > n) break;
            resetColours(s);
            showCoefficient(s, objective ? cellValue(at, j) : constraintValue(at.row, j), screenRow,
                            12 * slot + 6);
            showStyled(s, rec.store.varName(j).substr(0, 4), screenRow, 12 * slot + 14,
                       Style::Normal);
            if (!objective && j == n) {
                showRelation(s, rec.store.conType(at.row), screenRow, 12 * slot + 18);
                showCoefficient(s, rec.store.conRhs(at.row), screenRow, 12 * slot + 20);
            }
        }
    }
    resetColours(s);
}

int CoefficientPages::pageLoop() {
    Session& s = s_;
    const int key = runPageLoop(s, currentPage, pageCount, [&] {
        drawPage();
        return s.rec.editingState == EditingState::Output ? outputPage(s)
                                                          : editMatrixPage(s, *this);
    });

    if (formVariantFor(s.variant).boundsScreenFollows(s.rec) &&
        !(s.variant.ctrlEndAlwaysCloses && key == key::CtrlEnd))
        return key;
    return showClosingText(s);
}

int enterCoefficientsFixed(Session& s, const std::string& title) {
    HostRecord& rec = s.rec;
    for (int i = 1; i <= rec.numCons; ++i)
        rec.store.conType(i) = newConstraintRelation(rec);
    // Rows of a sense of their own start minimised; the one sense is the header form's.
    if (objectiveRowsHaveSenses(rec))
        for (int g = 1; g <= objectiveRowCount(rec); ++g)
            setObjectiveSense(rec, g, -1);
    CoefficientPages pages(s);
    pages.title = title;
    pages.setup();
    return pages.pageLoop();
}

}  // namespace oredit
