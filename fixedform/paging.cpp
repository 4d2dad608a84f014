#include "fixedform/paging.h"

#include "console/lines.h"
#include "host/hosttexts.h"

namespace oredit {

int runPageLoop(Session& s, int& page, int pageCount, const std::function<int()>& showNextPage) {
    for (;;) {
        int key = showNextPage();
        for (;;) {
            if (key == 117) return key;
            if (key == 81) {
                if (page >= pageCount) return key;
                break;
            }
            if (key == 73) {
                page = page - 2 > 0 ? page - 2 : 0;
                break;
            }
            key = oneKeyWait(s, s.rec.hostText(text::outputContinueText)).code;
        }
    }
}

void showPageKeys(Session& s) {
    showCentred(s, s.rec.hostText(text::pageKeysText), 25, Style::Message);
}

int pageEndKey(Session& s) {
    int key = oneKeyWait(s, s.rec.hostText(text::pageEndText)).code;
    if (leavesPage(key)) return key;
    clearMessageLine(s);
    return 0;
}

int outputPage(Session& s) {
    switch (s.outputTarget()) {
        case 2:
            copyScreenToPrinter(s);
            return 81;
        case 3:
            copyScreenToOutput(s);
            return 81;
        default:
            return oneKeyWait(s, s.rec.hostText(text::outputContinueText)).code;
    }
}

int showClosingText(Session& s) {
    return oneKeyWait(s,
                      s.rec.hostText(text::matrixClosingText) + s.rec.hostText(text::continueText))
        .code;
}

FieldSnapshot::FieldSnapshot(Session& session, int r, int c, int w)
    : s(session), row(r), column(c), width(w), before(session.con.screen().textAt(r, c, w)) {}

bool FieldSnapshot::unchanged() const {
    return s.con.screen().textAt(row, column, width) == before;
}

}  // namespace oredit
