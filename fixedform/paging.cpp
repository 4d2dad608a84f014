#include "fixedform/paging.h"

#include "console/lines.h"
#include "host/hosttexts.h"

namespace oredit {

PageMove movePage(Session& s, int& key, bool morePages) {
    for (;;) {
        if (key == 117) return PageMove::Finish;
        if (key == 81) return morePages ? PageMove::Next : PageMove::Finish;
        if (key == 73) return PageMove::Previous;
        key = oneKeyWait(s, s.rec.hostText(text::outputContinueText)).code;
    }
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
