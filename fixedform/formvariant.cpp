/*
 * Maps a row number of the coefficient layout to the model data behind it. Rows up to
 * objectiveRowCount are the model's own objective rows; the rows after them, up to objectiveRows,
 * are rows of quadCoef, counted from 1 again. Labels, reads and stores all split at the same point
 * through isQuadraticRow, so an edited cell goes back to where it was read. With one objective row
 * and quadraticOrder 3, layout row 4 is quadCoef row 3.
 */
#include "fixedform/formvariant.h"

#include "host/objective.h"

namespace oredit {

namespace {

std::string senseLabel(int sense, bool upper) {
    if (sense == 1) return upper ? "MAX" : "Max";
    return upper ? "MIN" : "Min";
}

}  // namespace

int FormVariant::objectiveRows(const HostRecord& rec) const {
    return objectiveRowCount(rec) + quadraticOrder(rec);
}

bool FormVariant::isQuadraticRow(const HostRecord& rec, int r) const {
    return r > objectiveRowCount(rec) && r <= objectiveRows(rec);
}

bool FormVariant::hasSenseField(const HostRecord& rec, int r) const {
    return objectiveRowsHaveSenses(rec) && r >= 1 && r <= objectiveRowCount(rec);
}

std::string FormVariant::objectiveLabel(const HostRecord& rec, int r) const {
    if (isQuadraticRow(rec, r))
        return rec.store.varName(r - objectiveRowCount(rec)).substr(0, 4) + "*";
    return senseLabel(objectiveSense(rec, r), hasSenseField(rec, r));
}

// The quadratic rows are the rows of quadCoef; the other rows are the model's objective
// rows.
double FormVariant::objectiveValue(const HostRecord& rec, int r, int j) const {
    if (isQuadraticRow(rec, r)) return rec.store.quadCoef(r - objectiveRowCount(rec), j);
    return objectiveCoef(rec, r, j);
}

void FormVariant::storeObjective(HostRecord& rec, int r, int j, float value) const {
    if (isQuadraticRow(rec, r))
        rec.store.quadCoef(r - objectiveRowCount(rec), j) = value;
    else
        objectiveCoef(rec, r, j) = value;
}

bool FormVariant::boundsScreenFollows(const HostRecord& rec) const {
    return rec.boundsFlag() == 1.0f ||
           (v_->modelKindTwoBoundsFollow && rec.isModelKind(ModelKind::IntegerLinear));
}

// The sign takes the place of the blank: 7 gives " 7" and -7 gives "-7".
std::string numberText(int value) {
    if (value < 0) return std::to_string(value);
    return " " + std::to_string(value);
}

}  // namespace oredit
