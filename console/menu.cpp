/*
 * Shows a framed menu and moves a bar over it until a key settles the choice. layOut derives the
 * sizes from the texts and draw adds the frame's position; the row arithmetic depends on both, so
 * drawing comes before any key is handled. Up and Down repaint the old and the new line, while
 * item keys, Enter and Esc end the loop. runMenu passes the item number, 0 for an empty list, to
 * the Ui and to its caller.
 */
#include "console/menu.h"

#include <algorithm>

#include "console/lines.h"
#include "host/hosttexts.h"

namespace oredit {

namespace {

const std::string kPointer = "\xCD\xCD>";  // two double lines and ">"
// Must stay as long as kPointer, because leave erases the pointer by writing this over it.
const std::string kNoPointer = "   ";

// Items 1..9 by their digit, 10 by "0", 11 on by the letters from "B".
char itemLabel(int k) {
    if (k <= 9) return static_cast<char>('0' + k);
    if (k == 10) return '0';
    // Item 11 gives 66, "B", and item 35 gives 90, "Z", the last letter that letterItem accepts.
    return static_cast<char>(k + 55);
}

struct MenuLayout {
    int itemWidth = 0;   // longest item text + 12
    int innerWidth = 0;  // held to 70..78
    int height = 0;      // for drawBox
    int itemColumn = 0;
    int top = 0;
    int left = 0;
};

MenuLayout layOut(const std::vector<std::string>& header, const std::vector<std::string>& items) {
    MenuLayout m;
    std::size_t longest = 0;
    for (const auto& t : items)
        longest = std::max(longest, t.size());
    m.itemWidth = static_cast<int>(longest) + 12;
    int widest = m.itemWidth;
    for (const auto& t : header)
        widest = std::max(widest, static_cast<int>(t.size()));
    m.innerWidth = std::clamp(widest + 2, 70, static_cast<int>(kLineWidth));
    // Puts the frame's bottom line just below the last item. With two header lines and three items
    // the height is 8 and the top row 8: title on 9, separator on 10, second header line on 11,
    // items on 13 to 15, bottom on 16.
    m.height = static_cast<int>(items.size() + header.size()) + 3;
    // (80 - I) / 2 with halves rounded up; at least 4 so that the pointer stays on screen.
    m.itemColumn = std::max(4, (kCols - m.itemWidth + 1) / 2);
    return m;
}

// Keeps references to both lists, so they must outlive it. It needs at least one item, since
// current_ starts at 1 and draw highlights that item; runMenu does not build a Menu for an empty
// list.
class Menu {
  public:
    Menu(Ui& s, const std::vector<std::string>& header, const std::vector<std::string>& items)
        : s_(s), header_(header), items_(items), n_(static_cast<int>(items.size())) {
        m_ = layOut(header, items);
        // The key ranges are fixed here for the whole call.
        lastDigitItem_ = n_ >= 10 ? 10 : n_;
        lastLetterItem_ = n_ >= 11 ? n_ : 0;
    }

    int run() {
        draw();
        while (true) {
            Key k = s_.con.readKey();
            if (k.extended) {
                if (k.code == key::Up || k.code == key::Down) {
                    // The old line is repainted while current_ still names it; the bar then wraps
                    // around at both ends.
                    leave(current_);
                    if (k.code == key::Up)
                        current_ = current_ == 1 ? n_ : current_ - 1;
                    else
                        current_ = current_ == n_ ? 1 : current_ + 1;
                    highlight(current_);
                    continue;
                }
                s_.con.beep();
                continue;
            }
            if (k.code == key::Enter) return current_;
            if (k.code == key::Esc) return n_;
            if (int item = digitItem(k.code)) {
                leave(current_);
                return item;
            }
            if (int item = letterItem(k.code)) return item;
            s_.con.beep();
        }
    }

  private:
    int itemRow(int k) const { return m_.top + headerCount() + 2 + k; }
    int headerCount() const { return static_cast<int>(header_.size()); }
    std::string itemLine(int k) const {
        return std::string(1, itemLabel(k)) + "  ----  " + items_[static_cast<std::size_t>(k - 1)];
    }

    int digitItem(int c) const {
        if (c < '0' || c > '9') return 0;
        int item = c == '0' ? 10 : c - '0';
        return item <= lastDigitItem_ ? item : 0;
    }
    int letterItem(int c) const {
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
        if (c < 'A' || c > 'Z') return 0;
        // "b" and "B" both give 66 - 55 = 11. "A" gives 10, which the test below refuses, as item
        // 10 has the key "0".
        int item = c - 55;
        return item >= 11 && item <= lastLetterItem_ ? item : 0;
    }

    void draw() {
        resetColours(s_);
        s_.con.clear();
        BoxPlace box = drawBox(s_, m_.height, m_.innerWidth);
        m_.top = box.top;
        m_.left = box.left;
        int h = headerCount();
        // Drawn before the header because a single header line shares row top + 1 with the
        // separator, and the title has to end up over it.
        drawSeparator(s_, m_.top + h, m_.left, m_.innerWidth);
        for (int i = 1; i <= h; ++i) {
            const std::string& line = header_[static_cast<std::size_t>(i - 1)];
            if (i == 1)
                showCentred(s_, line, m_.top + 1, Style::Title);
            else if (i < h)
                showCentred(s_, line, m_.top + i, Style::Normal);
            else
                showStyled(s_, line, m_.top + h + 1, m_.itemColumn - 3, Style::Title);
        }
        for (int k = 1; k <= n_; ++k)
            leave(k);
        showCentred(s_, s_.text(text::menuHintText), kMessageRow, Style::Message);
        s_.con.showCursor(false);
        highlight(current_);
    }

    void highlight(int k) {
        showStyled(s_, itemLine(k), itemRow(k), m_.itemColumn, Style::Message);
        // showStyled has already reset the colours, so the pointer appears in light grey on black,
        // outside the bar.
        showAt(s_, kPointer, itemRow(k), m_.itemColumn - 3);
    }
    void leave(int k) {
        showStyled(s_, itemLine(k), itemRow(k), m_.itemColumn, Style::Normal);
        showAt(s_, kNoPointer, itemRow(k), m_.itemColumn - 3);
    }

    Ui& s_;
    const std::vector<std::string>& header_;
    const std::vector<std::string>& items_;
    int n_;
    MenuLayout m_;
    int current_ = 1;
    int lastDigitItem_ = 0;
    int lastLetterItem_ = 0;
};

}  // namespace

int runMenu(Ui& s, const std::vector<std::string>& headerLines,
            const std::vector<std::string>& items) {
    int chosen = 0;
    if (!items.empty()) chosen = Menu(s, headerLines, items).run();
    s.keepMenuChoice(chosen);
    return chosen;
}

}  // namespace oredit
