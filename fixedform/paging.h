// The key scheme shared by the paged screens (coefficient pages, bounds, names): what a
// page key means, the output of a page, and the closing text.
#pragma once

#include "console/session.h"

namespace oredit {

enum class PageMove { Next, Previous, Finish };

// Acts on the key that ended a page: Ctrl-End finishes, PgDn goes on while more pages
// follow, PgUp goes back; any other key (only after outputContinueText) asks again.
// `key` ends as the key acted on.
PageMove movePage(Session& s, int& key, bool morePages);

// The page number after PgUp: two back, then the next page is drawn (page 1 again on page 1).
inline int pageBefore(int page) {
    return page - 2 > 0 ? page - 2 : 0;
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
