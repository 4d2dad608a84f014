/*
 * Carries out the objective operations that depend on the model's variant: checking that the
 * arrays are large enough, removing a variable's places and choosing a new constraint's relation.
 */
#include "host/objective.h"

namespace oredit {

void takeObjectiveRowCount(HostRecord& rec, int rows) {
    if (objectiveHasGoalRows(rec.variant())) rec.numGoals = rows;
}

bool objectiveArraysHold(const HostRecord& rec) {
    const ModelStore& s = rec.store;
    const int n = rec.numVars, q = quadraticOrder(rec);
    const bool rowsHold = objectiveHasGoalRows(rec.variant())
                              ? s.goalCoef.rows() >= rec.numGoals && s.goalCoef.cols() >= n &&
                                    s.goalSense.size() >= rec.numGoals
                              : s.objCoef.size() >= n;
    return rowsHold && s.quadCoef.rows() >= q && s.quadCoef.cols() >= q;
}

// Call it while numVars still counts the variable being removed, with k in 1..numVars. With 4
// variables and k = 2, place 3 moves to 2 and 4 to 3, then place 4 is cleared.
void removeObjectiveColumn(HostRecord& rec, int k) {
    ModelStore& st = rec.store;
    const int rows = objectiveRowCount(rec);
    const int n = rec.numVars;
    for (int g = 1; g <= rows; ++g) {
        for (int j = k; j < n; ++j)
            objectiveCoef(rec, g, j) = objectiveCoef(rec, g, j + 1);
    }
    const int q = quadraticOrder(rec);
    if (q > 0) {
        for (int r = k; r < q; ++r)
            for (int c = 1; c <= q; ++c)
                st.quadCoef(r, c) = st.quadCoef(r + 1, c);
        // The rows have moved up by now, so this pass closes the column gap in rows already at
        // their final places.
        for (int r = 1; r <= q; ++r)
            for (int c = k; c < q; ++c)
                st.quadCoef(r, c) = st.quadCoef(r, c + 1);
        for (int t = 1; t <= q; ++t)
            st.quadCoef(q, t) = st.quadCoef(t, q) = 0.0f;
    }
    for (int g = 1; g <= rows; ++g)
        objectiveCoef(rec, g, n) = 0.0f;
}

int newConstraintRelation(const HostRecord& rec) {
    if (objectiveHasGoalRows(rec.variant())) return codeOf(Relation::Equal);
    return rec.objSense;
}

}  // namespace oredit
