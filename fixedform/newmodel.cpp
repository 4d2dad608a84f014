// The new-model flow: problem name, header form, sizing, names, coefficients, bounds.
#include "console/keys.h"
#include "fixedform/pages.h"
#include "fixedform/screens.h"
#include "freeform/entry.h"
#include "host/errors.h"
#include "host/text.h"

namespace oredit {

namespace {

bool countsFitStore(const HostRecord& rec) {
    return rec.numVars <= rec.varCapacity() && rec.numCons <= rec.conCapacity() &&
           (!rec.variant().hasGoals() || rec.numGoals <= rec.goalCapacity());
}

}  // namespace

void enterNewModel(Session& s) {
    HostRecord& rec = s.rec;
    const Variant& v = s.variant;
    if (!readNewProblemName(s)) return;
    rec.editingState = EditingState::NewModel;
    rec.modelPresent = 0;
    rec.hostStatus = 0;
    if (!runHeaderForm(s)) return;

    if (v.modelKindTwoForcesBounds && rec.isModelKind(ModelKind::IntegerLinear))
        rec.setBoundsFlag(1);
    // The criterion (taberin: the goal count) and the counts are 16-bit: a field beyond that
    // (9E9 fits its four places) is an overflow, raised before any count changes.
    for (HeaderField f :
         {HeaderField::criterion, HeaderField::variableCount, HeaderField::constraintCount}) {
        bool inRange = true;
        roundToInteger(rec.headerValue(f), &inRange);
        if (!inRange)
            raiseError(err::overflow, loc::headerCountTooLarge,
                       "header field " + std::to_string(static_cast<int>(f)) + " beyond 16 bits");
    }
    // The name table bounds the variables a store can name. More would leave a record whose
    // counts its arrays cannot hold, so the entry stops here, before any count changes.
    const int table = s.variant.nameTableSize;
    if (roundToInteger(rec.headerValue(HeaderField::variableCount)) > table)
        raiseError(err::outOfMemory, loc::nameTableFull,
                   "the name table holds " + std::to_string(table) + " variables");
    const int first = roundToInteger(rec.headerValue(HeaderField::criterion));
    if (v.goalCountInHeaderField1)
        rec.numGoals = first;
    else
        rec.objSense = first == 1 ? 1 : -1;
    rec.numVars = roundToInteger(rec.headerValue(HeaderField::variableCount));
    rec.numCons = roundToInteger(rec.headerValue(HeaderField::constraintCount));
    if (rec.numVars == 0 || rec.numCons == 0 || (v.goalCountInHeaderField1 && rec.numGoals == 0)) {
        // Abandoned, nothing sized. Only when the new counts no longer fit the places of an
        // earlier model's arrays are those re-created, so that the record handed back still
        // describes its arrays.
        if (rec.isSized() && !countsFitStore(rec)) rec.sizeModelStore(0);
        return;
    }

    rec.sizeModelStore(0);
    rec.modelPresent = 1;
    rec.hostStatus = 0;

    if (rec.headerValue(HeaderField::defaultNames) == 1.0f) {
        applyDefaultNames(s);
    } else if (runVariableNamesScreen(s) == key::CtrlEnd) {
        return;
    }

    const bool freeFormat = rec.headerValue(HeaderField::freeFormat) == 1.0f;
    if (freeFormat) {
        runFreeFormatEntry(s);
    } else if (enterCoefficientsFixed(s, s.variant.newModelPageTitle()) == key::CtrlEnd) {
        return;
    }

    rec.editingState = EditingState::Editing;
    if (rec.boundsFlag() == 1.0f && !freeFormat) runBoundsScreen(s);
    boundBinaryVariables(rec);
    rec.normaliseRows();
}

}  // namespace oredit
