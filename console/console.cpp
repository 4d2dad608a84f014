/*
 * Text goes cell by cell into a screen buffer at the cursor, and the backend is handed that buffer
 * with each request for a key. A wrap at column 80 is held back until the next character, through
 * a flag that printing, cursor moves and line input share. Rows 1 to 24 scroll while row 25 stands
 * still; a running scroll count lets readLine find echoed characters that have moved since.
 */
#include "console/console.h"

#include "host/errors.h"

namespace oredit {

void Console::setColour(int foreground, int background) {
    foreground_ = foreground;
    background_ = background;
}

// The colour is the foreground modulo 16, and 16 or more sets blink: 20 gives colour 4, blinking.
std::uint8_t Console::attr() const {
    int fg = foreground_;
    bool blink = fg >= 16;
    return makeAttr(fg % 16, background_, blink);
}

void Console::locate(int row, int col) {
    if (row < 1) row = 1;
    if (row > kRows) row = kRows;
    if (col < 1) col = 1;
    if (col > kCols) col = kCols;
    screen_.cursorRow = row;
    screen_.cursorCol = col;
    // A wrap left from earlier text must not carry the next character away from the new position.
    pendingWrap_ = false;
}

void Console::setCursorShape(int start, int end) {
    screen_.cursorStart = start;
    screen_.cursorEnd = end;
}

void Console::clear() {
    screen_.clear(makeAttr(7, background_, false));
    locate(1, 1);
}

// From row 23 the cursor just moves to 24; on row 24 the rows above 25 scroll and it stays there;
// on row 25 it only returns to column 1.
void Console::advanceRow() {
    int row = screen_.cursorRow;
    if (row >= kRows - 1) {
        if (row == kRows - 1) {
            screen_.scrollUp(1, kRows - 1, makeAttr(7, background_, false));
            ++scrolls_;
        }
        screen_.cursorRow = row == kRows ? kRows : kRows - 1;
    } else {
        screen_.cursorRow = row + 1;
    }
    screen_.cursorCol = 1;
}

void Console::print(std::string_view text) {
    std::uint8_t a = attr();
    for (char c : text) {
        if (pendingWrap_) {
            // Row 25 neither wraps nor scrolls: the wrap stays pending and the rest is dropped.
            if (screen_.cursorRow == kRows) return;
            pendingWrap_ = false;
            advanceRow();
        }
        screen_.put(screen_.cursorRow, screen_.cursorCol, static_cast<std::uint8_t>(c), a);
        // The cursor stays on column 80, so a text ending exactly there does not scroll row 24
        // until more follows.
        if (screen_.cursorCol == kCols)
            pendingWrap_ = true;
        else
            ++screen_.cursorCol;
    }
}

void Console::newLine() {
    pendingWrap_ = false;
    advanceRow();
}

void Console::beep() {
    backend_->beep();
}

Key Console::readKey() {
    while (true) {
        Key k = backend_->readKey(screen_);
        // F10 and F9 leave by exception, which also unwinds a readLine in progress and drops its
        // text.
        if (k.isExt(key::F10)) throw FarewellRequest{};
        if (k.isExt(key::F9)) throw HandBackRequest{};
        if (k.isExt(key::F8)) {
            if (onF8_) onF8_();
            continue;
        }
        return k;
    }
}

std::optional<Key> Console::pollKey() {
    while (true) {
        std::optional<Key> k = backend_->pollKey(screen_);
        if (k && k->isExt(key::F8)) {
            if (onF8_) onF8_();
            continue;
        }
        return k;
    }
}

std::string Console::readLine(int maxLength) {
    std::string line;
    // Where each character of the line was echoed; the scroll count then tells how far
    // the rows below 25 have moved up since.
    struct Place {
        int row, col, scrolls;
    };
    std::vector<Place> places;
    showCursor(true);
    while (true) {
        Key k = readKey();
        if (k.extended) continue;
        if (k.code == key::Enter) break;
        if (k.code == key::Backspace || k.code == key::Esc) {
            // Esc keeps nothing, Backspace all but the last; the empty check stops size() - 1 from
            // wrapping round.
            std::size_t keep = k.code == key::Esc || line.empty() ? 0 : line.size() - 1;
            while (line.size() > keep) {
                Place p = places.back();
                places.pop_back();
                line.pop_back();
                // A character echoed on row 24 at scroll count 3 stands on row 22 once the count
                // is 5.
                int row = p.row == kRows ? kRows : p.row - (scrolls_ - p.scrolls);
                if (row < 1) continue;  // scrolled off the top: nothing left to erase
                screen_.put(row, p.col, ' ', attr());
                screen_.cursorRow = row;
                screen_.cursorCol = p.col;
                pendingWrap_ = false;
            }
            continue;
        }
        // Control characters never enter a typed line; 128..255 are code page 437 letters.
        if (k.code < 32 || k.code == 127 || k.code > 255) continue;
        if (static_cast<int>(line.size()) >= maxLength) {
            beep();
            continue;
        }
        if (pendingWrap_ && screen_.cursorRow == kRows) {
            beep();  // row 25 is full and cannot scroll
            continue;
        }
        // Wrapping here, before the place is noted, records the cell the character really lands
        // in, not column 80 of the row before.
        if (pendingWrap_) {
            pendingWrap_ = false;
            advanceRow();
        }
        places.push_back(Place{screen_.cursorRow, screen_.cursorCol, scrolls_});
        line.push_back(static_cast<char>(k.code));
        print(std::string(1, static_cast<char>(k.code)));
    }
    newLine();
    return line;
}

}  // namespace oredit
