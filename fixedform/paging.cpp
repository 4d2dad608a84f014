/*
 * Drives the paged screens by key codes. runPageLoop has its callback show a page, then acts on
 * the key that came back; showPageKeys and pageEndKey serve a page being edited, outputPage a page
 * being output. FieldSnapshot lets an editor tell a field passed over from a changed one.
 */
#include "fixedform/paging.h"

#include "console/keys.h"
#include "console/lines.h"
#include "host/hosttexts.h"
#include "session/screenprint.h"

namespace oredit {

int runPageLoop(Session& s, int& page, int pageCount, const std::function<int()>& showNextPage) {
    for (;;) {
        int key = showNextPage();
        for (;;) {
            if (key == key::CtrlEnd) return key;
            if (key == key::PgDn) {
                if (page >= pageCount) return key;
                break;
            }
            if (key == key::PgUp) {
                // The callback adds 1 itself: from page 3 this sets 1, so page 2 is shown next;
                // from page 1 it sets 0 and page 1 returns.
                page = page - 2 > 0 ? page - 2 : 0;
                break;
            }
            key = oneKeyWait(s, s.text(text::outputContinueText)).code;
        }
    }
}

void showPageKeys(Session& s) {
    showCentred(s, s.text(text::pageKeysText), kMessageRow, Style::Message);
}

int pageEndKey(Session& s) {
    int key = oneKeyWait(s, s.text(text::pageEndText)).code;
    if (leavesPage(key)) return key;
    clearMessageLine(s);
    return 0;
}

int outputPage(Session& s) {
    switch (s.outputTarget()) {
        case OutputTarget::FixedPrinter:
            copyScreenToPrinter(s);
            // Acts as if PgDn was pressed, so runPageLoop runs through to the last page without
            // waiting.
            return key::PgDn;
        case OutputTarget::FixedFile:
            copyScreenToOutput(s);
            return key::PgDn;
        default:
            return oneKeyWait(s, s.text(text::outputContinueText)).code;
    }
}

int showClosingText(Session& s) {
    return oneKeyWait(s, s.text(text::matrixClosingText) + s.text(text::continueText)).code;
}

// Reads the text from the screen, so the field must be drawn before this is built and edited
// after.
FieldSnapshot::FieldSnapshot(Session& session, int r, int c, int w)
    : s(session), row(r), column(c), width(w), before(session.con.screen().textAt(r, c, w)) {}

bool FieldSnapshot::unchanged() const {
    return s.con.screen().textAt(row, column, width) == before;
}

}  // namespace oredit
