/*
 * Reads an expression typed over several lines and feeds it term by term to an ExpressionEntry,
 * which decides what is stored. LineState carries two things from line to line: whether an empty
 * line may store, and an operator that waits for its term. A faulty term drops the rest of its
 * line but does not end the entry.
 */
#include "freeform/handlers.h"
#include "host/text.h"

namespace oredit {

namespace {

void reportTermFailure(Session& s, const Term& t) {
    switch (t.status) {
        case TermStatus::Undefined:
            reportOutcome(s, CommandOutcome::Rejected, undefinedVariableMessage(t.name));
            return;
        case TermStatus::OutOfRange:
            reportOutcome(s, CommandOutcome::Rejected, kOutOfRangeMessage);
            return;
        // Also reached with a term that was read well but that the entry refused, such as a
        // relation in an objective.
        default:
            reportOutcome(s, CommandOutcome::SyntaxError);
            return;
    }
}

}  // namespace

void zeroWorkRow(Session& s) {
    for (int i = 1; i <= s.rec.numVars; ++i)
        s.rec.store.packedValue(i) = 0.0f;
}

float& workRow(Session& s, int i) {
    return s.rec.store.packedValue(i);
}

std::string readEntryLine(Session& s, LineState& state) {
    s.con.print(">> ");
    std::string line = normaliseCommandText(s.con.readLine());
    // Returned before anything is put in front, or a pending operator would hide the empty line
    // that ends the entry.
    if (line.empty()) return line;
    // The operator goes in first, so that a "-" makes the "+" below needless: "3X1" becomes
    // "-3X1".
    if (state.status == EntryStatus::SignPending) line.insert(line.begin(), state.pending);
    if (line[0] != '+' && line[0] != '-') line.insert(line.begin(), '+');
    return line;
}

CommandOutcome runLineLoop(Session& s, ExpressionEntry& entry) {
    LineState state;
    for (;;) {
        s.con.print(entry.label());
        std::string line = readEntryLine(s, state);
        if (line.empty()) {
            // Noted before the reset. If storeOnEmpty asks to go on, the state is Idle, so a
            // second empty line ends the entry.
            bool store = state.status == EntryStatus::TermRead;
            state.status = EntryStatus::Idle;
            if (store && entry.storeOnEmpty()) continue;
            return CommandOutcome::Finished;
        }
        entry.examine(line);
        state.status = EntryStatus::Idle;
        while (!line.empty()) {
            Term t = entry.read(line);
            if (t.status == TermStatus::LoneOperator) {
                entry.loneOperator(state, t.op);
                break;
            }
            TermStep step = t.status == TermStatus::Read ? entry.take(t) : TermStep::Syntax;
            if (step == TermStep::Syntax) {
                // The rest of the line is dropped; what the line gave before stays, but
                // only a further good line lets an empty line store the expression.
                state.status = EntryStatus::Idle;
                reportTermFailure(s, t);
                break;
            }
            if (step == TermStep::Over) return CommandOutcome::Finished;
            if (step == TermStep::Ended) {
                // The expression is stored already, so an empty line next must finish rather than
                // store again.
                state.status = EntryStatus::Idle;
                break;
            }
            state.status = EntryStatus::TermRead;
            line = t.rest;
        }
    }
}

}  // namespace oredit
