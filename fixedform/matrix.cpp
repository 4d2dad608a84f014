// The MatrixEditor: walks the cursor over the fields of one drawn coefficient page (cells,
// the relation and right-hand side of each constraint's last line, goal senses) and
// stores every field as it is left.
#include "console/fieldedit.h"
#include "console/keys.h"
#include "console/lines.h"
#include "fixedform/formvariant.h"
#include "fixedform/paging.h"
#include "fixedform/screens.h"
#include "host/storecodes.h"
#include "host/text.h"

namespace oredit {

namespace {

constexpr int kPageLines = 22;

// Accepted relation texts; the page shows the single characters 243 and 242.
bool relationFromText(const std::string& t, Relation& relation) {
    // The parameter relation is written only on a match, so a false result leaves the caller's
    // value as it was.
    static const std::string le(1, static_cast<char>(243)), ge(1, static_cast<char>(242));
    if (t == ">" || t == ge || t == ">=" || t == "=>")
        relation = Relation::Greater;
    else if (t == "<" || t == le || t == "<=" || t == "=<")
        relation = Relation::Less;
    else if (t == "=")
        relation = Relation::Equal;
    else
        return false;
    return true;
}

// A state machine over the fields of one page. Each step handles one field or one move and returns
// the next Go, and the steps share the position in line_ and slot_. Values go into the model as
// each field is left, so leaving the page by any key undoes nothing.
class MatrixEditor {
  public:
    MatrixEditor(Session& s, CoefficientPages& pages)
        : s_(s), pages_(pages), form_(formVariantFor(s.variant)), n_(s.rec.numVars) {}

    int run();

  private:
    enum class Go { Start, NextLine, NextCell, Cell, Relation, Rhs, Sense, PageEnd, Leave };

    int layoutLine(int p) const { return pages_.linesBeforePage() + p; }
    LinePlace at(int p) const { return pages_.placeOnPage(p); }
    LinePlace here() const { return at(line_); }
    // On a row's third line (k = 2), slot 3 is variable 13.
    int variable() const { return 5 * here().k + slot_; }
    bool hasSlot(const LinePlace& place, int slot) const {
        return place.isRow() && 5 * place.k + slot <= n_;
    }
    // Only the line with k = 0 counts: a goal carried over from the page before has no sense stop
    // on its continued lines.
    bool isGoalStart(const LinePlace& place) const {
        return place.what == LinePlace::What::Objective && place.k == 0 &&
               form_.hasSenseField(s_.rec, place.row);
    }
    Go leave(int key) {
        leaveKey_ = key;
        return Go::Leave;
    }
    // PgUp/PgDn/Ctrl-End, Home and End act alike in every field.
    bool commonKey(int key, Go& go) {
        // go is set only when the result is true; on false the caller must go on to its own keys.
        if (leavesPage(key))
            go = leave(key);
        else if (key == key::Home)
            go = Go::Start;
        else if (key == key::End)
            go = Go::PageEnd;
        else
            return false;
        return true;
    }

    Go start();
    Go nextLine();
    Go nextCell();
    Go editCell();
    Go cellUp();
    Go cellLeftOut();
    Go editRelation();
    Go editRhs();
    Go verticalMove(int key, Go field);
    Go editSense();
    Go pageEnd();

    Session& s_;
    CoefficientPages& pages_;
    const FormVariant form_;
    const int n_;
    int line_ = 0;  // page line 1..22
    int slot_ = 0;  // 0 before the first cell of the line, 1..5 a cell
    int leaveKey_ = key::PgDn;
};

int MatrixEditor::run() {
    Go go = Go::Start;
    for (;;) {
        switch (go) {
            case Go::Start:
                go = start();
                break;
            case Go::NextLine:
                go = nextLine();
                break;
            case Go::NextCell:
                go = nextCell();
                break;
            case Go::Cell:
                go = editCell();
                break;
            case Go::Relation:
                go = editRelation();
                break;
            case Go::Rhs:
                go = editRhs();
                break;
            case Go::Sense:
                go = editSense();
                break;
            case Go::PageEnd:
                go = pageEnd();
                break;
            case Go::Leave:
                return leaveKey_;
        }
    }
}

// Both positions start one short, because nextLine and nextCell step forward before they look.
MatrixEditor::Go MatrixEditor::start() {
    line_ = 0;
    slot_ = 0;
    showPageKeys(s_);
    return Go::NextLine;
}

// slot_ is kept, not reset: nextCell adds one to it, so a caller wanting the first field of the
// line sets it to 0 beforehand.
MatrixEditor::Go MatrixEditor::nextLine() {
    ++line_;
    // The "Subject to" line has no fields. If it is the last line of the page, this step goes past
    // kPageLines and ends the page.
    if (layoutLine(line_) == pages_.subjectToLine) ++line_;
    if (line_ > kPageLines || !here().isRow()) return Go::PageEnd;
    if (slot_ == 0 && isGoalStart(here())) return Go::Sense;
    return Go::NextCell;
}

// Tries the next slot; a slot past variable n is tried again on the following line.
MatrixEditor::Go MatrixEditor::nextCell() {
    ++slot_;
    if (slot_ > 5) {
        slot_ = 0;
        return Go::NextLine;
    }
    // With 7 variables, Down from slot 3 of a row's first line tries variable 8 on the second
    // line. The slot goes back to 2, and the next row's first line then gives slot 3, variable 3.
    // The search ends because nextLine runs into the page end.
    if (variable() > n_) {
        --slot_;
        return Go::NextLine;
    }
    return Go::Cell;
}

MatrixEditor::Go MatrixEditor::editCell() {
    const LinePlace place = here();
    const int j = variable();
    // These must match the places drawPage uses; its slots count from 0, so its 12 * slot + 6 is
    // the same column.
    const int row = line_ + 2, col = 12 * slot_ - 6;
    resetColours(s_);
    FieldSnapshot shown(s_, row, col, 8);
    FieldExit exit = editField(s_, row, col, 8, FieldMode::NumberUnderscored);
    // The field shows a value cut to eight characters, so reading back an untouched one could
    // replace the stored number by its shorter text.
    if (!shown.unchanged()) pages_.storeCell(place, j, fieldValue(readFieldBack(s_, row, col, 8)));

    Go go;
    if (commonKey(exit.key, go)) return go;
    if (exit.key == key::Up) return cellUp();
    if (exit.key == key::Down) {  // the same slot on the next line that has it
        --slot_;
        return Go::NextLine;
    }
    if (exit.leftOut != 0) return cellLeftOut();
    if (j < n_) return Go::NextCell;
    // An objective row has no relation or right-hand side after variable n, so the next line
    // starts afresh.
    if (place.what == LinePlace::What::Objective) {
        slot_ = 0;
        return Go::NextLine;
    }
    return Go::Relation;
}

// Takes the nearest line above that has the slot, passing over short lines and "Subject to". With
// 7 variables, slot 4 goes from one constraint's first line to the first line of the constraint
// above, since the line between holds only slots 1 and 2.
MatrixEditor::Go MatrixEditor::cellUp() {
    for (int p = line_ - 1; p >= 1; --p) {
        if (hasSlot(at(p), slot_)) {
            line_ = p;
            return Go::Cell;
        }
    }
    // Nothing above: the first line of the page that has the slot.
    for (int p = 1; p <= kPageLines; ++p) {
        // No line above has the slot, so this search comes to the current line and the cursor
        // stays.
        LinePlace place = at(p);
        if (place.what == LinePlace::What::None) break;
        if (hasSlot(place, slot_)) {
            line_ = p;
            return Go::Cell;
        }
    }
    return Go::Cell;
}

MatrixEditor::Go MatrixEditor::cellLeftOut() {
    const LinePlace place = here();
    if (slot_ > 1) {
        --slot_;
        return Go::Cell;
    }
    if (place.k == 0 && isGoalStart(place)) return Go::Sense;
    if (place.k == 0 && place.what == LinePlace::What::Objective &&
        form_.isQuadraticRow(s_.rec, place.row))
        return Go::Cell;
    if (line_ == 1) return Go::Start;
    if (place.k > 0) {  // slot 5 of the row's line above
        --line_;
        slot_ = 5;
        return Go::Cell;
    }
    // The objective ends two lines up, with "Subject to" between; if that is the page's first
    // line, the objective's end is on an earlier page and the cursor restarts here.
    if (layoutLine(line_ - 1) == pages_.subjectToLine) {  // the objective's last cell
        if (line_ - 2 < 1) return Go::Start;
        line_ -= 2;
        slot_ = pages_.lastSlot();
        return Go::Cell;
    }
    --line_;
    slot_ = pages_.lastSlot();
    // The line above ends the previous row: a constraint ends in its right-hand side, an objective
    // row in a cell.
    return here().what == LinePlace::What::Constraint ? Go::Rhs : Go::Cell;
}

// Up and Down between the relation (or right-hand-side) fields of constraints on the page.
MatrixEditor::Go MatrixEditor::verticalMove(int key, Go field) {
    const int step = pages_.linesPerRow;
    if (key == key::Up) {
        int p = line_ - step;
        if (p >= 1 && layoutLine(p) > pages_.subjectToLine) line_ = p;
        return field;
    }
    int p = line_ + step;
    if (p > kPageLines || layoutLine(p) > pages_.totalLines) return Go::PageEnd;
    line_ = p;
    return field;
}

MatrixEditor::Go MatrixEditor::editRelation() {
    const int i = here().row;
    // Set here because going back to Go::Cell must land on variable n, whichever way the cursor
    // came.
    slot_ = pages_.lastSlot();
    const int row = line_ + 2, col = 12 * slot_ + 6;
    resetColours(s_);
    FieldExit exit = editField(s_, row, col, 2, FieldMode::TextUnderscored);
    Relation relation{};
    // A refused text leaves the stored relation alone. Enter then stays in the field, but the page
    // keys, Up, Down and moving out to the left still work.
    bool refused = !relationFromText(readFieldBack(s_, row, col, 2), relation);
    if (refused)
        s_.con.beep();
    else
        setRelation(s_.rec.store, i, relation);

    Go go;
    if (commonKey(exit.key, go)) return go;
    if (exit.key == key::Up || exit.key == key::Down) return verticalMove(exit.key, Go::Relation);
    if (exit.leftOut != 0) return Go::Cell;  // this constraint's last cell
    return refused ? Go::Relation : Go::Rhs;
}

MatrixEditor::Go MatrixEditor::editRhs() {
    const int i = here().row;
    slot_ = pages_.lastSlot();
    const int row = line_ + 2, col = 12 * slot_ + 8;
    resetColours(s_);
    FieldSnapshot shown(s_, row, col, 8);
    FieldExit exit = editField(s_, row, col, 8, FieldMode::NumberUnderscored);
    if (!shown.unchanged()) s_.rec.store.conRhs(i) = fieldValue(readFieldBack(s_, row, col, 8));

    Go go;
    if (commonKey(exit.key, go)) return go;
    if (exit.key == key::Up || exit.key == key::Down) return verticalMove(exit.key, Go::Rhs);
    if (exit.leftOut != 0) return Go::Relation;
    // On the page's last line the next constraint belongs to another page, so the page end is
    // asked for instead.
    if (i < s_.rec.numCons && line_ < kPageLines) {
        slot_ = 0;
        return Go::NextLine;
    }
    return Go::PageEnd;
}

MatrixEditor::Go MatrixEditor::editSense() {
    const int g = here().row;
    const int row = line_ + 2;
    resetColours(s_);
    FieldExit exit = editField(s_, row, 1, 3, FieldMode::TextUnderscored);
    std::string t = normaliseCommandText(readFieldBack(s_, row, 1, 3));
    if (t == "MAX") {
        s_.rec.store.goalSense(g) = 1;
    } else if (t == "MIN") {
        s_.rec.store.goalSense(g) = -1;
    } else {
        s_.con.beep();
        // Returns before the key is looked at, so no key leaves this field until it reads MAX or
        // MIN.
        return Go::Sense;
    }

    Go go;
    if (commonKey(exit.key, go)) return go;
    const int step = pages_.linesPerRow;
    if (exit.key == key::Up) {
        if (line_ - step >= 1) line_ -= step;
        return Go::Sense;
    }
    if (exit.key == key::Down) {
        int p = line_ + step;
        if (p > kPageLines || layoutLine(p) >= pages_.subjectToLine) return Go::PageEnd;
        line_ = p;
        return Go::Sense;
    }
    if (exit.leftOut != 0) {  // the last cell of the goal above
        if (line_ - 1 < 1) return Go::Start;
        --line_;
        slot_ = pages_.lastSlot();
        return Go::Cell;
    }
    // The sense field shares its line with the goal's first cell, so only the slot changes.
    slot_ = 1;
    return Go::Cell;
}

MatrixEditor::Go MatrixEditor::pageEnd() {
    int key = pageEndKey(s_);
    // Without a key to leave by, editing goes back to the first field of the page.
    return key != 0 ? leave(key) : Go::Start;
}

}  // namespace

// The page must already be drawn, since fields are read back from the screen. The key returned
// tells the page loop how the page was left.
int editMatrixPage(Session& s, CoefficientPages& pages) {
    return MatrixEditor(s, pages).run();
}

}  // namespace oredit
