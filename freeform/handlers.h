// The command handlers of free-format entry and what they share: the outcome protocol
// with the dispatcher, the entry line reader and the line loop of expressions.
#pragma once

#include <string>

#include "freeform/terms.h"
#include "host/modelcodes.h"
#include "session/session.h"

namespace oredit {

enum class CommandOutcome { Done, SyntaxError, Rejected, Finished };

// Shows the outcome of a command or of a faulty line: Done waits with continueText;
// SyntaxError and Rejected beep and show " " + message + "try again. " + continueText;
// Finished shows nothing. The cursor is put back where it was.
void reportOutcome(Session& s, CommandOutcome outcome, const std::string& message = {});

// The free-format work row (one value per variable), set to zeros.
void zeroWorkRow(Session& s);
float& workRow(Session& s, int i);

// Where the lines of one expression stand: nothing good yet (also after a reported
// error), a line read to its end, or a line that ended in a lone operator.
enum class EntryStatus { Idle, TermRead, SignPending };

struct LineState {
    EntryStatus status = EntryStatus::Idle;
    char pending = 0;  // the lone operator a line ended in (SignPending)
};

// ">> ", one line, normalised; a pending operator and then "+" put in front of it unless
// it is empty or begins with "+" or "-".
std::string readEntryLine(Session& s, LineState& state);

// What a term did to the expression being entered.
enum class TermStep {
    Taken,   // stored in the expression; reading goes on along the line
    Ended,   // the expression is complete and stored; the rest of the line is ignored
    Over,    // the entry is over
    Syntax,  // the term does not belong here: reported as a syntax error
};

// One kind of expression entry (objective, goals, constraints) driven by runLineLoop.
class ExpressionEntry {
  public:
    virtual ~ExpressionEntry() = default;
    virtual std::string label() = 0;
    virtual Term read(std::string_view text) = 0;
    virtual TermStep take(const Term& term) = 0;
    // An empty line after a good line: store. False ends the entry.
    virtual bool storeOnEmpty() = 0;
    // A non-empty line before its terms are read.
    virtual void examine(std::string& line) {}
    virtual void loneOperator(LineState& state, char op) {
        state.status = EntryStatus::SignPending;
        state.pending = op;
    }
};

// Reads lines until the entry ends; outcome Finished.
CommandOutcome runLineLoop(Session& s, ExpressionEntry& entry);

// ---- handlers (each returns its outcome; messages are reported inside) ----
// `label` is the command word shown before every line («MAX»).
CommandOutcome enterObjective(Session& s, bool maximise, const std::string& label);
CommandOutcome enterConstraints(Session& s, int first);
CommandOutcome addConstraintCommand(Session& s);
CommandOutcome enterGoals(Session& s, int first);
CommandOutcome addGoalCommand(Session& s);
CommandOutcome enterBounds(Session& s);
CommandOutcome enterVariableKinds(Session& s, VarKind kind);

void showObjective(Session& s);
void showConstraint(Session& s, int j);
void showBounds(Session& s, int i);

// Refuses an addition the store has no room for: beep and the limit message on row 25.
void reportSizeLimit(Session& s);

}  // namespace oredit
