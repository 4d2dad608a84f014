/*
 * Keeps the text screen as an array of cells addressed by 1-based row and column, with scrolling
 * and reading back built on the bounds-checked put and cell.
 */
#include "console/screen.h"

namespace oredit {

namespace {

bool onScreen(int row, int col) {
    return row >= 1 && row <= kRows && col >= 1 && col <= kCols;
}

}  // namespace

void Screen::put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (!onScreen(row, col)) return;
    // Rows lie one after another, so row 2, column 1 is index 80.
    cells_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))] = Cell{ch, attr};
}

Cell Screen::cell(int row, int col) const {
    if (!onScreen(row, col)) return Cell{};
    return cells_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))];
}

void Screen::clear(std::uint8_t attr) {
    for (auto& c : cells_)
        c = Cell{' ', attr};
}

void Screen::clearRow(int row, std::uint8_t attr) {
    for (int c = 1; c <= kCols; ++c)
        put(row, c, ' ', attr);
}

// Goes from top to bottom so that each row is copied before it is overwritten. With first equal to
// last it just blanks that row.
void Screen::scrollUp(int first, int last, std::uint8_t attr) {
    for (int r = first; r < last; ++r)
        for (int c = 1; c <= kCols; ++c)
            put(r, c, cell(r + 1, c).ch, cell(r + 1, c).attr);
    clearRow(last, attr);
}

std::string Screen::rowText(int row) const {
    return textAt(row, 1, kCols);
}

// Positions off the screen read as blanks, so the result keeps its full width even past column 80.
std::string Screen::textAt(int row, int col, int width) const {
    std::string s;
    for (int c = col; c < col + width; ++c)
        s.push_back(static_cast<char>(cell(row, c).ch));
    return s;
}

std::string Screen::rowUtf8(int row) const {
    return cp437ToUtf8(rowText(row));
}

}  // namespace oredit
