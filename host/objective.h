// The objective of a model, asked in the store's terms. A model has objective rows 1..rows:
// a linear or quadratic model has its one row (objCoef, with the record's objSense), a goal
// model one row per goal (goalCoef and goalSense). A quadratic model adds the part quadCoef,
// of order numVars. Whatever differs between the three objectives is decided here; readers,
// writers, the listing, deletion, the limits and the solver ask these functions.
#pragma once

#include "host/modelcodes.h"
#include "host/record.h"
#include "host/recordlayout.h"

namespace oredit {

// A goal model's objective rows are its goals: numGoals of them, each with its own sense,
// held in the store's goal places (goalCap) and added one at a time. The other models have
// their one row and no goal places.
inline bool objectiveHasGoalRows(const Variant& v) {
    return v.objective == ObjectiveKind::Goals;
}

// The goal places of a store sized for `goals` goals: those and five spare in a goal model.
inline int goalPlacesFor(const Variant& v, int goals) {
    return objectiveHasGoalRows(v) ? goals + 5 : 0;
}

// The objective rows the model has: numGoals in a goal model, else the one row.
inline int objectiveRowCount(const HostRecord& rec) {
    return objectiveHasGoalRows(rec.variant()) ? rec.numGoals : 1;
}

// The coefficient of objective row g (1..objectiveRowCount) at variable j.
inline float objectiveCoef(const HostRecord& rec, int g, int j) {
    if (objectiveHasGoalRows(rec.variant())) return rec.store.goalCoef(g, j);
    return rec.store.objCoef(j);
}
inline float& objectiveCoef(HostRecord& rec, int g, int j) {
    if (objectiveHasGoalRows(rec.variant())) return rec.store.goalCoef(g, j);
    return rec.store.objCoef(j);
}

// The sense code of objective row g: 1 maximises, anything else minimises.
inline int objectiveSense(const HostRecord& rec, int g) {
    if (objectiveHasGoalRows(rec.variant())) return rec.store.goalSense(g);
    return rec.objSense;
}
inline void setObjectiveSense(HostRecord& rec, int g, int sense) {
    if (objectiveHasGoalRows(rec.variant()))
        rec.store.goalSense(g) = sense;
    else
        rec.objSense = sense;
}

// Each objective row has a sense of its own (a goal model's goalSense), where the others
// share the record's objSense.
inline bool objectiveRowsHaveSenses(const HostRecord& rec) {
    return objectiveHasGoalRows(rec.variant());
}

// The order of the quadratic part: numVars in a quadratic model, 0 in the others, so that
// a walk over it is empty where there is none.
inline int quadraticOrder(const HostRecord& rec) {
    return rec.variant().objective == ObjectiveKind::Quadratic ? rec.numVars : 0;
}

// The store's arrays that hold the objective: its rows, their senses, the quadratic part.
inline bool holdsObjective(StoreField f) {
    return f == StoreField::objCoef || f == StoreField::goalCoef || f == StoreField::goalSense ||
           f == StoreField::quadCoef;
}

// The store's arrays hold every place of the objective: rows 1..objectiveRowCount at the
// variables 1..numVars, each row's sense, and the quadratic part of its order.
bool objectiveArraysHold(const HostRecord& rec);

// The number of objective rows a file or a form gives, taken before the store is sized: a
// goal model holds that many goals; the others keep their one row whatever is given.
void takeObjectiveRowCount(HostRecord& rec, int rows);

// Removes variable k's place from the objective (every row, and both indices of the
// quadratic part): the places after k move down one and the last place, numVars, is left
// as a fresh variable's (zero).
void removeObjectiveColumn(HostRecord& rec, int k);

// The relation code a new constraint starts with: the objective sense's code in a model of
// one objective row (kept as it always was, a code of the record), "=" in a goal model.
int newConstraintRelation(const HostRecord& rec);

}  // namespace oredit
