/*
 * Writes one part of the model to the output channel, led by ">> ", except that goal rows are left
 * to writeGoalLines.
 */
#include "freeform/handlers.h"
#include "host/objective.h"
#include "listing/listing.h"

namespace oredit {

void showObjective(Session& s) {
    if (objectiveHasGoalRows(s.rec.variant())) {
        int counter = 0;
        writeGoalLines(s, counter);
        return;
    }
    s.outputChannel.write(">> " + formatObjectiveLine(s.rec));
}

// The number is used as given; recognizeCommand has already held it to 1..numCons.
void showConstraint(Session& s, int j) {
    s.outputChannel.write(">> " + formatConstraintLine(s.rec, j));
}

void showBounds(Session& s, int i) {
    const ModelStore& st = s.rec.store;
    s.outputChannel.write(">> " + plainNumberText(st.varLower(i)) + " <= " + st.varName(i) +
                          " <=" + plainNumberText(st.varUpper(i)));
}

}  // namespace oredit
