#include <string>

#include "console/lines.h"
#include "host/objective.h"
#include "host/rownodes.h"
#include "host/storecodes.h"
#include "host/text.h"
#include "listing/listing.h"
#include "structure/answers.h"
#include "structure/names.h"
#include "structure/structure.h"

namespace oredit {

namespace {

void bindScreenChannel(Session& s) {
    s.outputDevice = "CON";
    openOutputChannel(s);
}

// The first variable whose normalised name is `name`; 0 when none.
int findVariable(const HostRecord& rec, const std::string& name) {
    for (int k = 1; k <= rec.numVars; ++k)
        if (normaliseCommandText(rec.store.varName(k)) == name) return k;
    return 0;
}

// Removes column k from every row and renumbers the columns behind it.
void removeColumn(HostRecord& rec, int k) {
    ModelStore& st = rec.store;
    for (int i = 1; i <= rec.numCons; ++i) {
        rec.setCoefficient(i, k, 0.0f);
        for (int p : rowNodes(st, i))
            if (st.nodeCol(p) > k) --st.nodeCol(p);
    }
}

void shiftVariablesDown(HostRecord& rec, int k) {
    const Variant& v = rec.variant();
    ModelStore& st = rec.store;
    int n = rec.numVars;
    removeObjectiveColumn(rec, k);
    for (int j = k; j < n; ++j) {
        st.varLower(j) = st.varLower(j + 1);
        st.varUpper(j) = st.varUpper(j + 1);
        if (v.hasVarKinds) st.varKind(j) = st.varKind(j + 1);
    }
    closeVariableName(rec, k);
    // The vacated place is left as a fresh variable would be.
    st.varLower(n) = 0.0f;
    st.varUpper(n) = kNoBound;
    if (v.hasVarKinds) setVarKind(st, n, VarKind::Continuous);
}

}  // namespace

void removeConstraintRow(HostRecord& rec, int i) {
    // Clearing the column of the head node always removes that node, so the loop ends
    // after one step per node whatever order the list is in.
    while (int head = rec.store.rowHead(i))
        rec.setCoefficient(i, rec.store.nodeCol(head), 0.0f);
}

void startNewConstraint(HostRecord& rec) {
    const int m = rec.numCons;
    // A place beyond the constraints owns no nodes: its head is cleared, never walked, so a
    // head left there by a row that moved down cannot be damaged.
    rec.store.rowHead(m) = 0;
    rec.store.conRhs(m) = 0.0f;
    // The free place takes the relation a new constraint gets (see enterCoefficientsFixed).
    rec.store.conType(m) = newConstraintRelation(rec);
    clearNewConstraintName(rec);
}

void deleteConstraint(Session& s, DialogueEntry entry) {
    if (entry == DialogueEntry::FromMenu) {
        showDialogueTitle(s, dialogueTitle::deleteOneConstraint);
        bindScreenChannel(s);
    }
    HostRecord& rec = s.rec;
    for (;;) {
        int i = askWholeNumber(s, "  Which constraint (enter number; 0 to end) ");
        if (i < 1 || i > rec.numCons) return;
        s.con.newLine();
        s.outputChannel.write(">> ( " + std::to_string(i) + ")" + formatConstraintLine(rec, i));
        s.outputChannel.endLine();
        s.outputChannel.endLine();
        if (!askYesNo(s, "  Are you sure to delete this constraint (Y/N)")) continue;
        removeConstraintRow(rec, i);
        ModelStore& st = rec.store;
        int m = rec.numCons;
        for (int j = i; j < m; ++j) {
            st.conType(j) = st.conType(j + 1);
            st.conRhs(j) = st.conRhs(j + 1);
            st.rowHead(j) = st.rowHead(j + 1);
            // The sign flag belongs to its row as well (where the variant keeps one).
            if (st.rowSignFlag.inRange(j + 1)) st.rowSignFlag(j) = st.rowSignFlag(j + 1);
        }
        // The last place no longer owns its list (the row before it does now).
        st.rowHead(m) = 0;
        st.conRhs(m) = 0.0f;
        st.conType(m) = 0;
        closeConstraintName(rec, i);
        rec.numCons = m - 1;
        return;
    }
}

void deleteVariable(Session& s, DialogueEntry entry) {
    if (entry == DialogueEntry::FromMenu) showDialogueTitle(s, dialogueTitle::deleteOneVariable);
    HostRecord& rec = s.rec;
    for (;;) {
        std::string name =
            normaliseCommandText(askText(s, "  Which variable (enter the variable name) "));
        if (name.empty()) return;
        int k = findVariable(rec, name);
        if (k == 0) {
            s.con.printLine("Undefined variable " + name);
            s.con.beep();
            continue;
        }
        if (!askYesNo(s, "  Are you sure to delete " + name + " (Y/N)")) continue;
        removeColumn(rec, k);
        shiftVariablesDown(rec, k);
        rec.numVars -= 1;
        return;
    }
}

void deleteGoal(Session& s, DialogueEntry entry) {
    if (entry == DialogueEntry::FromMenu) {
        showDialogueTitle(s, dialogueTitle::deleteOneGoal);
        bindScreenChannel(s);
    }
    HostRecord& rec = s.rec;
    ModelStore& st = rec.store;
    for (;;) {
        int g = askWholeNumber(s, "  Which objective function (enter number; 0 to end) ");
        if (g < 1 || g > rec.numGoals) return;
        s.outputChannel.write("Goal " + std::to_string(g) + "  :" + formatObjectiveLine(rec, g));
        s.outputChannel.endLine();
        s.outputChannel.endLine();
        if (!askYesNo(s, "  Are you sure to delete this goal (Y/N)")) continue;
        int count = rec.numGoals;
        for (int h = g; h < count; ++h) {
            for (int i = 1; i <= rec.numVars; ++i)
                st.goalCoef(h, i) = st.goalCoef(h + 1, i);
            st.goalSense(h) = st.goalSense(h + 1);
        }
        for (int i = 1; i <= rec.numVars; ++i)
            st.goalCoef(count, i) = 0.0f;
        st.goalSense(count) = 0;
        rec.numGoals = count - 1;
        return;
    }
}

}  // namespace oredit
