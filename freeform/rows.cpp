#include <string>
#include <vector>

#include "console/lines.h"
#include "freeform/handlers.h"
#include "host/rownodes.h"
#include "host/storecodes.h"
#include "structure/structure.h"

namespace oredit {

namespace {

// Writes the work row into constraint j: only places that change are touched, so a row
// costs its own entries and not a walk per variable.
void storeConstraintRow(Session& s, int j) {
    HostRecord& rec = s.rec;
    std::vector<char> present(static_cast<std::size_t>(rec.numVars) + 1, 0);
    for (int k : rowNodes(rec.store, j)) {
        int col = rec.store.nodeCol(k);
        if (col >= 1 && col <= rec.numVars) present[static_cast<std::size_t>(col)] = 1;
    }
    for (int i = 1; i <= rec.numVars; ++i) {
        float w = workRow(s, i);
        if (w != 0.0f || present[static_cast<std::size_t>(i)]) rec.setCoefficient(j, i, w);
    }
}

// The entries that collect readTerm terms in the work row and store it when complete.
class WorkRowEntry : public ExpressionEntry {
  public:
    explicit WorkRowEntry(Session& s) : s_(s), names_(s.rec) {}
    Term read(std::string_view text) override { return readTerm(text, names_); }

  protected:
    TermStep collect(const Term& t) {
        workRow(s_, t.var) = static_cast<float>(t.value);
        return TermStep::Taken;
    }
    // Objective and goal lines take "+" and "-" terms only: a relation there is refused
    // rather than dropped unseen.
    TermStep collectObjectiveTerm(const Term& t) {
        return t.isRelation() ? TermStep::Syntax : collect(t);
    }
    Session& s_;
    VariableIndex names_;
};

// The linear objective of orvane.
class ObjectiveEntry : public WorkRowEntry {
  public:
    ObjectiveEntry(Session& s, bool maximise, std::string label)
        : WorkRowEntry(s), maximise_(maximise), label_(std::move(label)) {}
    std::string label() override { return label_; }
    TermStep take(const Term& t) override { return collectObjectiveTerm(t); }
    bool storeOnEmpty() override {
        for (int i = 1; i <= s_.rec.numVars; ++i)
            s_.rec.store.objCoef(i) = workRow(s_, i);
        s_.rec.objSense = maximise_ ? 1 : -1;
        return false;
    }

  private:
    bool maximise_;
    std::string label_;
};

// The muskal objective: every term is stored as soon as it is read.
class QuadraticObjectiveEntry : public ExpressionEntry {
  public:
    QuadraticObjectiveEntry(Session& s, bool maximise, std::string label)
        : s_(s), names_(s.rec), maximise_(maximise), label_(std::move(label)) {}
    std::string label() override { return label_; }
    Term read(std::string_view text) override { return readQuadraticTerm(text, names_); }
    TermStep take(const Term& t) override {
        float v = static_cast<float>(t.value);
        if (t.var2 == 0)
            s_.rec.store.objCoef(t.var) = v;
        else
            s_.rec.store.quadCoef(t.var, t.var2) = v;
        return TermStep::Taken;
    }
    bool storeOnEmpty() override {
        setSense();
        return false;
    }
    // The operator carries to the next line as in the other entries; the criterion is set
    // already, as an empty line after a good line would set it.
    void loneOperator(LineState& state, char op) override {
        setSense();
        ExpressionEntry::loneOperator(state, op);
    }

  private:
    void setSense() { s_.rec.objSense = maximise_ ? 1 : -1; }
    Session& s_;
    VariableIndex names_;
    bool maximise_;
    std::string label_;
};

class ConstraintEntry : public WorkRowEntry {
  public:
    ConstraintEntry(Session& s, int first) : WorkRowEntry(s), j_(first) {}
    std::string label() override { return std::to_string(j_); }
    TermStep take(const Term& t) override {
        if (!t.isRelation()) return collect(t);
        storeConstraintRow(s_, j_);
        s_.rec.store.conRhs(j_) = static_cast<float>(t.value);
        setRelation(s_.rec.store, j_,
                    t.kind == TermKind::Less      ? Relation::Less
                    : t.kind == TermKind::Greater ? Relation::Greater
                                                  : Relation::Equal);
        ++j_;
        zeroWorkRow(s_);
        return j_ > s_.rec.numCons ? TermStep::Over : TermStep::Ended;
    }
    bool storeOnEmpty() override {
        // Without a relation there is no right-hand side to store: the constraint keeps
        // what it had and the user types it again from the start (another empty line gives
        // up), so none of the refused terms is merged into it.
        reportOutcome(s_, CommandOutcome::Rejected,
                      "No relation in constraint " + std::to_string(j_) + ", ");
        zeroWorkRow(s_);
        return true;
    }

  private:
    int j_;
};

class GoalEntry : public WorkRowEntry {
  public:
    GoalEntry(Session& s, int first) : WorkRowEntry(s), g_(first) {}
    std::string label() override { return "OBJ" + std::to_string(g_); }
    void examine(std::string& line) override {
        static const struct {
            const char* word;
            int sense;
        } keywords[] = {{"+MAXIMIZE", 1}, {"+MAX", 1}, {"+MINIMIZE", -1}, {"+MIN", -1}};
        for (const auto& k : keywords) {
            std::string_view w(k.word);
            if (line.compare(0, w.size(), w) != 0) continue;
            line.erase(0, w.size());
            if (line.empty() || (line[0] != '+' && line[0] != '-')) line.insert(line.begin(), '+');
            s_.rec.store.goalSense(g_) = k.sense;
            return;
        }
    }
    TermStep take(const Term& t) override { return collectObjectiveTerm(t); }
    bool storeOnEmpty() override {
        for (int i = 1; i <= s_.rec.numVars; ++i)
            s_.rec.store.goalCoef(g_, i) = workRow(s_, i);
        ++g_;
        zeroWorkRow(s_);
        return g_ <= s_.rec.numGoals;
    }

  private:
    int g_;
};

// The confirmation of "IC" and "IO" and the new place in the store: false when the user
// declined (outcome Done) or the store is full (reported; outcome Finished).
bool confirmAddition(Session& s, const char* question, bool (HostRecord::*addSlot)(),
                     CommandOutcome& outcome) {
    s.con.print(question);
    outcome = CommandOutcome::Done;
    if (readAnswerLine(s) != "Y") return false;
    if ((s.rec.*addSlot)()) return true;
    reportSizeLimit(s);
    outcome = CommandOutcome::Finished;
    return false;
}

}  // namespace

CommandOutcome enterObjective(Session& s, bool maximise, const std::string& label) {
    if (s.variant.hasQuadratic()) {
        QuadraticObjectiveEntry e(s, maximise, label);
        return runLineLoop(s, e);
    }
    ObjectiveEntry e(s, maximise, label);
    return runLineLoop(s, e);
}

CommandOutcome enterConstraints(Session& s, int first) {
    ConstraintEntry e(s, first);
    return runLineLoop(s, e);
}

CommandOutcome enterGoals(Session& s, int first) {
    GoalEntry e(s, first);
    return runLineLoop(s, e);
}

CommandOutcome addConstraintCommand(Session& s) {
    CommandOutcome outcome;
    HostRecord& rec = s.rec;
    if (!confirmAddition(s, "Are you sure to add one constraint (Y/N)",
                         &HostRecord::addConstraintSlot, outcome))
        return outcome;
    startNewConstraint(rec);
    return enterConstraints(s, rec.numCons);
}

CommandOutcome addGoalCommand(Session& s) {
    CommandOutcome outcome;
    HostRecord& rec = s.rec;
    if (!confirmAddition(s, "Are you sure to add another objective function (goal) (Y/N)",
                         &HostRecord::addGoalSlot, outcome))
        return outcome;
    int g = rec.numGoals;
    // A new goal starts empty and minimising, as the goals of a new model do; so it
    // stays when its entry is left before a line is stored.
    for (int i = 1; i <= rec.numVars; ++i)
        rec.store.goalCoef(g, i) = 0.0f;
    rec.store.goalSense(g) = -1;
    return enterGoals(s, g);
}

}  // namespace oredit
