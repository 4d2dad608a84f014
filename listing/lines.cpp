#include <string>

#include "host/objective.h"
#include "host/rownodes.h"
#include "host/storecodes.h"
#include "listing/listing.h"

namespace oredit {

namespace {

// Appends one term by the listing's sign rule: positive terms after the first carry "+";
// a variant of unsignedPositiveTerms writes positive numbers without their leading blank.
void appendPiece(const HostRecord& rec, std::string& line, bool& written, float c,
                 const std::string& factor) {
    std::string number = plainNumberText(c);
    if (rec.variant().unsignedPositiveTerms && c > 0.0f) number.erase(0, 1);
    if (written && c > 0.0f) line += "+";
    line += number;
    line += factor;
    written = true;
}

}  // namespace

std::string formatObjectiveLine(const HostRecord& rec, int goal) {
    const ModelStore& st = rec.store;
    std::string line = objectiveSense(rec, goal) == 1 ? "Max  " : "Min  ";
    bool written = false;
    for (int i = 1; i <= rec.numVars; ++i) {
        float c = objectiveCoef(rec, goal, i);
        if (c != 0.0f) appendPiece(rec, line, written, c, st.varName(i));
    }
    const int q = quadraticOrder(rec);
    for (int i = 1; i <= q; ++i)
        for (int j = 1; j <= q; ++j) {
            float a = st.quadCoef(i, j);
            if (a == 0.0f) continue;
            std::string factor = st.varName(i) + (i == j ? "**2" : "*" + st.varName(j));
            appendPiece(rec, line, written, a, factor);
        }
    return line;
}

std::string formatConstraintLine(const HostRecord& rec, int j) {
    const ModelStore& st = rec.store;
    std::string line;
    bool written = false;
    // The row list is kept in column order, so one walk gives the terms in model order.
    for (int k : rowNodes(st, j)) {
        float a = st.nodeValue(k);
        int col = st.nodeCol(k);
        if (a == 0.0f || col < 1 || col > rec.numVars) continue;
        appendPiece(rec, line, written, a, st.varName(col));
    }
    const Relation relation = shownRelation(st.conType(j));
    line += relation == Relation::Greater ? " >=" : relation == Relation::Less ? " <=" : " =";
    line += plainNumberText(st.conRhs(j));
    return line;
}

}  // namespace oredit
