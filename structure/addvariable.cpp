/*
 * Adds one variable to the model in the session's record through a console dialogue. Nothing in
 * the record changes until the user confirms; then a slot is claimed, the name is stored, and the
 * objective coefficients, constraint coefficients, bounds and kind are asked in that order. Each
 * answer is written to the record as it comes, so the helpers share the record and the new
 * variable's number rather than returning results.
 */
#include <string>

#include "console/lines.h"
#include "host/objective.h"
#include "host/storecodes.h"
#include "host/text.h"
#include "listing/listing.h"
#include "structure/answers.h"
#include "structure/names.h"
#include "structure/structure.h"

namespace oredit {

namespace {

constexpr std::size_t kNameWidth = 8;  // what the names screen and MPS hold

// The answer is narrowed to float, so about seven significant digits survive.
float askCoefficient(Session& s, const std::string& prompt) {
    return static_cast<float>(askNumber(s, prompt));
}

// The new variable n's coefficient in every objective row (goal rows named by their number),
// then in a quadratic model its products with every variable, both orders asked.
void askObjective(Session& s, int n, const std::string& name) {
    HostRecord& rec = s.rec;
    ModelStore& st = rec.store;
    const std::string lead = "  Coefficient of ";
    const bool numbered = objectiveHasGoalRows(rec.variant());
    for (int g = 1; g <= objectiveRowCount(rec); ++g)
        objectiveCoef(rec, g, n) =
            askCoefficient(s, lead + name + "  in objective function " +
                                  (numbered ? std::to_string(g) + " " : std::string()));
    if (quadraticOrder(rec) == 0) return;
    // The new row and column are cleared before the first question, so no earlier value stands in
    // them while the answers come in one by one.
    for (int r = 1; r <= n; ++r)
        st.quadCoef(n, r) = st.quadCoef(r, n) = 0.0f;
    for (int r = 1; r <= n; ++r) {
        // At r == n this reads back the new variable's own name, so the caller must have stored it
        // already.
        const std::string& other = st.varName(r);
        st.quadCoef(n, r) =
            askCoefficient(s, lead + name + "*" + other + "  in objective function ");
        // The square term has a single cell and is asked once: a third variable brings five
        // questions, two each for r = 1 and 2 and one for r = 3.
        if (r != n)
            st.quadCoef(r, n) =
                askCoefficient(s, lead + other + "*" + name + "  in objective function ");
    }
}

void askBoundsAndKind(Session& s, int n, const std::string& name) {
    HostRecord& rec = s.rec;
    ModelStore& st = rec.store;
    if (!s.variant.hasVarKinds) {
        st.varLower(n) = 0.0f;
        st.varUpper(n) = kNoBound;
        return;
    }
    float lower = static_cast<float>(askNumber(s, "  Lower bound of " + name));
    // An empty answer is 0 here as at every number question: Enter fixes the upper bound
    // at 0 (and sets the bounds flag); no upper bound is typed as 1E+30.
    float upper = static_cast<float>(askNumber(s, "  Upper bound of " + name));
    VarKind kind =
        rec.isModelKind(ModelKind::IntegerLinear) ? VarKind::Integer : VarKind::Continuous;
    if (!rec.isModelKind(ModelKind::Linear)) {
        const int typed = askWholeNumber(
            s, "  Is " + name + " a continuous (0), integer (1), or binary (2) variable");
        // An answer that is neither the integer nor the binary code counts as continuous, so the
        // cast only sees valid kinds.
        kind = typed == codeOf(VarKind::Integer) || typed == codeOf(VarKind::Binary)
                   ? static_cast<VarKind>(typed)
                   : VarKind::Continuous;
    }
    st.varLower(n) = lower;
    st.varUpper(n) = upper;
    setVarKind(st, n, kind);
    // The flag is only raised here; a plain continuous variable from 0 with no upper bound leaves
    // it as earlier variables set it.
    if (lower != 0.0f || upper < kBoundLimit || kind != VarKind::Continuous) rec.setBoundsFlag(1);
}

}  // namespace

void addVariable(Session& s, DialogueEntry entry) {
    if (entry == DialogueEntry::FromMenu) {
        showCentred(s, dialogueTitle::addOneVariable, 1, Style::Title);
        s.con.newLine();
        s.con.newLine();
        s.con.setForeground(s.palette().field);
    }
    if (!askYesNo(s, "Are you sure to add one variable (Y/N) ")) return;
    s.con.setForeground(s.palette().normal);
    HostRecord& rec = s.rec;
    // Claiming the slot comes before any question about the variable, so a full model ends the
    // dialogue at once.
    if (!rec.addVariableSlot()) {
        s.con.printLine(HostRecord::limitMessage());
        s.con.beep();
        return;
    }
    openVariableName(rec);
    // Read after the slot is added, when the count is also the 1-based number of the new variable.
    int n = rec.numVars;
    std::string name =
        normaliseCommandText(askText(s, "What is the variable name (default is Xn) "));
    if (name.size() > kNameWidth) name.resize(kNameWidth);
    // An empty answer for the fifth variable gives "X5".
    if (name.empty()) name = "X" + std::to_string(n);
    rec.store.varName(n) = name;

    askObjective(s, n, name);
    for (int i = 1; i <= rec.numCons; ++i)
        rec.setCoefficient(i, n,
                           askCoefficient(s, "  Coefficient of " + name + "  in constraint  " +
                                                 std::to_string(i) + "  "));
    askBoundsAndKind(s, n, name);
}

}  // namespace oredit
