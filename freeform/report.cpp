/*
 * Shows messages on the message row and waits for a key. Both functions note the cursor first and
 * put it back last, so typing resumes where it stopped.
 */
#include "console/lines.h"
#include "freeform/handlers.h"
#include "host/hosttexts.h"

namespace oredit {

void reportOutcome(Session& s, CommandOutcome outcome, const std::string& message) {
    int row = s.con.cursorRow();
    int col = s.con.cursorCol();
    const std::string& continueText = s.text(text::continueText);
    switch (outcome) {
        case CommandOutcome::Done:
            waitWithContinueText(s);
            break;
        case CommandOutcome::SyntaxError:
        case CommandOutcome::Rejected: {
            std::string what = outcome == CommandOutcome::SyntaxError ? "Syntax error, " : message;
            std::string tail = "try again. " + continueText;
            // Row 25 holds 78 characters: a long message (a long typed name) is cut so
            // that "try again." and the continue text still show.
            if (1 + what.size() + tail.size() > kLineWidth) {
                // The 3 is the leading blank and the ", " put after the cut. With a width of 78
                // and a tail of 40, room is 35, and 1 + 35 + 2 + 40 fills the row exactly.
                std::size_t room = kLineWidth > tail.size() + 3 ? kLineWidth - tail.size() - 3 : 0;
                if (what.size() > room) what = what.substr(0, room) + ", ";
            }
            s.con.beep();
            oneKeyWait(s, " " + what + tail);
            clearMessageLine(s);
            break;
        }
        case CommandOutcome::Finished:
            break;
    }
    s.con.locate(row, col);
}

void reportSizeLimit(Session& s) {
    int row = s.con.cursorRow();
    int col = s.con.cursorCol();
    s.con.beep();
    // The limit text is shown whole, without the "try again." ending.
    oneKeyWait(s, HostRecord::limitMessage());
    clearMessageLine(s);
    s.con.locate(row, col);
}

}  // namespace oredit
