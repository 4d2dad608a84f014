// The 80x25 text screen as a buffer of cells (code page 437 character and colour
// attribute). Everything the editors show is written here and read back from here; a
// backend only displays it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/cp437.h"

namespace oredit {

constexpr int kRows = 25;
constexpr int kCols = 80;
// Row 25, which nothing scrolls into: key hints, notices, the run's progress.
constexpr int kMessageRow = kRows;
// The longest line a screen text takes, so that a centred one leaves the first and the
// last column free.
constexpr std::size_t kLineWidth = kCols - 2;

// Attribute byte as on a colour text display: foreground 0..15 in bits 0..3, background
// 0..7 in bits 4..6, blink in bit 7.
constexpr std::uint8_t makeAttr(int fg, int bg, bool blink) {
    return static_cast<std::uint8_t>((fg & 15) | ((bg & 7) << 4) | (blink ? 0x80 : 0));
}

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = makeAttr(7, 0, false);
    int foreground() const { return attr & 15; }
    int background() const { return (attr >> 4) & 7; }
    bool blink() const { return (attr & 0x80) != 0; }
};

class Screen {
  public:
    Screen() { clear(makeAttr(7, 0, false)); }

    // Rows 1..25, columns 1..80; positions outside are ignored on write, blank on read.
    void put(int row, int col, std::uint8_t ch, std::uint8_t attr);
    Cell cell(int row, int col) const;
    void clear(std::uint8_t attr);
    void clearRow(int row, std::uint8_t attr);
    // Moves rows first+1..last one up and blanks row last.
    void scrollUp(int first, int last, std::uint8_t attr);

    // The 80 characters of a row, as code page 437 bytes.
    std::string rowText(int row) const;
    // `width` characters from (row, col).
    std::string textAt(int row, int col, int width) const;
    // A row as UTF-8, trailing blanks kept (for test messages and tmux comparisons).
    std::string rowUtf8(int row) const;

    // Cursor state, kept with the buffer so that a backend can show it.
    int cursorRow = 1;
    int cursorCol = 1;
    bool cursorVisible = true;
    int cursorStart = 6;  // scan lines of the cursor shape
    int cursorEnd = 7;

  private:
    std::array<Cell, kRows * kCols> cells_{};
};

}  // namespace oredit
