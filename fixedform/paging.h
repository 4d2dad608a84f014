// The key scheme shared by the paged screens (coefficient pages, bounds, names): what a
// page key means, the output of a page, and the closing text.
#pragma once

#include <functional>

#include "console/keys.h"
#include "session/session.h"

namespace oredit {

// PgUp, PgDn and Ctrl-End leave a page being edited with that key.
inline bool leavesPage(int key) {
    return key == key::PgUp || key == key::PgDn || key == key::CtrlEnd;
}

// pageKeysText, centred on row 25, when the editing of a page starts.
void showPageKeys(Session& s);

// The page-end wait of an edited page: pageEndText with a one-key wait. Returns the key
// that leaves the page, or 0 after any other key, which clears row 25 to edit on.
int pageEndKey(Session& s);

// The loop over the pages of a paged screen. `showNextPage` adds 1 to `page`, shows that
// page (edits or outputs it) and returns the key that ended it. Ctrl-End finishes; PgDn
// goes on while `page` is below `pageCount`, else finishes; PgUp steps `page` back by two
// (not below 0), so the previous page, or page 1 again, comes next; any other key (only
// after outputContinueText) asks again with outputContinueText. Returns the key acted on
// last.
int runPageLoop(Session& s, int& page, int pageCount, const std::function<int()>& showNextPage);

// The number of pages that `count` items fill, `perPage` to a page.
inline int pagesFor(int count, int perPage) {
    return (count + perPage - 1) / perPage;
}

// Output of the page on the screen: the screen target waits on outputContinueText; the
// printer and file targets copy the screen and go on with PgDn.
int outputPage(Session& s);

// matrixClosingText and continueText with a one-key wait; returns the classified key.
int showClosingText(Session& s);

// True when the cursor left the field's text as it was shown: the stored value then stays
// exactly as it is, rather than the rounded figure the cell shows.
struct FieldSnapshot {
    FieldSnapshot(Session& s, int row, int column, int width);
    bool unchanged() const;

    Session& s;
    int row, column, width;
    std::string before;
};

}  // namespace oredit
