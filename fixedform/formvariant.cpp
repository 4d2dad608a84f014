#include "fixedform/formvariant.h"

#include "host/objective.h"

namespace oredit {

namespace {

FormVariant makeFormVariant(const Variant& v) {
    FormVariant f;
    f.objective = v.objective;
    f.goalCountInField1 = v.goalCountInHeaderField1;
    f.fixedBoundsLabel = v.fixedBoundsLabel;
    f.modelKindTwoForcesBounds = v.modelKindTwoForcesBounds;
    f.hasVarKinds = v.hasVarKinds;
    f.normalisesRows = v.normalisesRows;
    f.modelKindTwoSkipsClosing = v.modelKindTwoBoundsFollow;
    f.ctrlEndAlwaysCloses = v.ctrlEndAlwaysCloses;
    return f;
}

std::string senseLabel(int sense, bool upper) {
    if (sense == 1) return upper ? "MAX" : "Max";
    return upper ? "MIN" : "Min";
}

}  // namespace

const FormVariant& formVariantFor(const Variant& v) {
    static const FormVariant orvane = makeFormVariant(variantFor(EditorKind::Orvane));
    static const FormVariant taberin = makeFormVariant(variantFor(EditorKind::Taberin));
    static const FormVariant muskal = makeFormVariant(variantFor(EditorKind::Muskal));
    switch (v.kind) {
        case EditorKind::Taberin:
            return taberin;
        case EditorKind::Muskal:
            return muskal;
        default:
            return orvane;
    }
}

int FormVariant::objectiveRows(const HostRecord& rec) const {
    switch (objective) {
        case Objective::Goals:
            return rec.numGoals;
        case Objective::Quadratic:
            return rec.numVars + 1;
        default:
            return 1;
    }
}

std::string FormVariant::objectiveLabel(const HostRecord& rec, int r) const {
    if (objective == Objective::Goals) return senseLabel(rec.store.goalSense(r), true);
    if (objective == Objective::Quadratic && r > 1)
        return rec.store.varName(r - 1).substr(0, 4) + "*";
    return senseLabel(rec.objSense, false);
}

// The quadratic layout's rows after the first are the rows of quadCoef; the other rows are
// the model's objective rows.
double FormVariant::objectiveValue(const HostRecord& rec, int r, int j) const {
    if (objective == Objective::Quadratic && r > 1) return rec.store.quadCoef(r - 1, j);
    return objectiveCoef(rec, r, j);
}

void FormVariant::storeObjective(HostRecord& rec, int r, int j, float value) const {
    if (objective == Objective::Quadratic && r > 1)
        rec.store.quadCoef(r - 1, j) = value;
    else
        objectiveCoef(rec, r, j) = value;
}

std::string numberText(int value) {
    if (value < 0) return std::to_string(value);
    return " " + std::to_string(value);
}

}  // namespace oredit
