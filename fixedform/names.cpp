// The VariableNamesScreen: 110 names to a page, five to a line; names left empty become
// "X" and the number when the screen is left.
#include <algorithm>
#include <string_view>

#include "console/fieldedit.h"
#include "console/keys.h"
#include "console/lines.h"
#include "fixedform/formvariant.h"
#include "fixedform/paging.h"
#include "fixedform/screens.h"
#include "host/text.h"

namespace oredit {

namespace {

// Must stay five times kPageLines, or nameAt would repeat or skip names between pages.
constexpr int kNamesPerPage = 110;
constexpr int kPageLines = 22;
constexpr int kFieldWidth = 8;

std::string defaultName(int j) {
    return "X" + std::to_string(j);
}

// One page of name fields, with page_ counted from 1. draw must run before edit, which reads the
// fields back from the screen.
class NamesPage {
  public:
    NamesPage(Session& s, int page) : s_(s), page_(page), n_(s.rec.numVars) {}

    void draw();
    int edit();

  private:
    int before() const { return kNamesPerPage * (page_ - 1); }
    int nameAt(int line, int group) const { return before() + 5 * (line - 1) + group; }

    Session& s_;
    int page_;
    int n_;
};

void NamesPage::draw() {
    s_.con.clear();
    showCentred(s_, "Enter the variable names using at most 8 characters", 1, Style::Title);
    resetColours(s_);
    s_.con.print("   Page" + numberText(page_) + " ");
    showCentred(s_, "(To use the default names X1,X2,...,Xn, press the ENTER key)", 2,
                Style::Normal);
    for (int line = 1; line <= kPageLines; ++line) {
        for (int group = 1; group <= 5; ++group) {
            int j = nameAt(line, group);
            // Names run in order, so the first number past n_ ends the whole page, not just the
            // line.
            if (j > n_) return;
            int col = 16 * group - 15;
            showStyled(s_, numberText(j) + ": ", line + 2, col, Style::Field);
            showStyled(s_, "<        >", line + 2, col + 6, Style::Field);
            // The frame holds eight characters; a longer stored name (possible from a
            // model file) shows its first eight and stays whole unless its field is edited.
            showStyled(s_, std::string_view(s_.rec.store.varName(j)).substr(0, kFieldWidth),
                       line + 2, col + 7, Style::Normal);
        }
    }
}

int NamesPage::edit() {
    // The lines in use on this page, rounded up: with 123 names, page 2 has (13 + 4) / 5 = 3.
    const int lines = std::min(kPageLines, (n_ - before() + 4) / 5);
    int line = 1, group = 1;
    bool showKeys = true;
    for (;;) {
        if (showKeys) showPageKeys(s_);
        showKeys = false;
        const int j = nameAt(line, group);
        // The column just inside the frame's "<", the same as col + 7 in draw: 8 for group 1.
        const int row = line + 2, col = 16 * group - 8;
        resetColours(s_);
        FieldSnapshot shown(s_, row, col, kFieldWidth);
        FieldExit exit = editField(s_, row, col, kFieldWidth, FieldMode::Text);
        // An untouched field keeps the whole stored name, in normal form; what the field
        // shows may be only its first eight characters.
        std::string& name = s_.rec.store.varName(j);
        name = normaliseCommandText(shown.unchanged() ? name
                                                      : readFieldBack(s_, row, col, kFieldWidth));

        bool atPageEnd = false;
        // The name is already stored at this point, so leaving by any key keeps it.
        if (leavesPage(exit.key)) return exit.key;
        if (exit.key == key::Home) {
            line = group = 1;
            showKeys = true;
        } else if (exit.key == key::End) {
            atPageEnd = true;
        } else if (exit.key == key::Up) {
            if (line > 1) {
                --line;
            } else {
                group = 1;
                showKeys = true;
            }
        } else if (exit.key == key::Down) {
            // The last line may be short, so the name below must exist as well as the line.
            if (j + 5 <= n_ && line + 1 <= lines)
                ++line;
            else
                atPageEnd = true;
        } else if (exit.leftOut != 0) {
            if (group > 1) {
                --group;
            } else if (line > 1) {
                --line;
                group = 5;
            }
        } else if (j >= n_ || (line == kPageLines && group == 5)) {
            atPageEnd = true;
        } else if (++group > 5) {
            group = 1;
            ++line;
        }
        if (atPageEnd) {
            // If no key comes back, the loop returns to the same field, not to the top of the
            // page.
            if (int key = pageEndKey(s_)) return key;
        }
    }
}

}  // namespace

int runVariableNamesScreen(Session& s) {
    HostRecord& rec = s.rec;
    const int n = rec.numVars;
    // A new model starts with empty names, so that the fill after the loop can tell which were not
    // typed. Otherwise the stored names are shown for editing.
    if (rec.editingState == EditingState::NewModel)
        for (int j = 1; j <= n; ++j)
            rec.store.varName(j).clear();
    s.con.setCursorShape(4, 7);
    int page = 0;
    const int key = runPageLoop(s, page, pagesFor(n, kNamesPerPage), [&] {
        // page is raised before use, which is why it starts at 0.
        NamesPage current(s, ++page);
        current.draw();
        return current.edit();
    });
    // Runs after the loop whatever key ended it, so names on pages that were not visited are
    // filled too.
    for (int j = 1; j <= n; ++j)
        if (rec.store.varName(j).empty()) rec.store.varName(j) = defaultName(j);
    return key;
}

// Replaces every name, including ones already filled in.
void applyDefaultNames(Session& s) {
    s.con.clear();
    for (int j = 1; j <= s.rec.numVars; ++j)
        s.rec.store.varName(j) = defaultName(j);
}

}  // namespace oredit
