#include "console/screen.h"

namespace oredit {

namespace {

// Code page 437, characters 128..255.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Control characters 1..31 shown as the symbols the display has for them.
constexpr char32_t kLow[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                               0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                               0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                               0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool onScreen(int row, int col) {
    return row >= 1 && row <= kRows && col >= 1 && col <= kCols;
}

}  // namespace

char32_t cp437ToUnicode(std::uint8_t ch) {
    if (ch >= 128) return kHigh[ch - 128];
    if (ch < 32) return kLow[ch];
    if (ch == 127) return 0x2302;
    return ch;
}

std::uint8_t unicodeToCp437(char32_t cp) {
    if (cp >= 32 && cp < 127) return static_cast<std::uint8_t>(cp);
    for (int i = 0; i < 128; ++i)
        if (kHigh[i] == cp) return static_cast<std::uint8_t>(128 + i);
    return 0;
}

std::string cp437ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        appendUtf8(out, cp437ToUnicode(c));
    return out;
}

void Screen::put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (!onScreen(row, col)) return;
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

void Screen::scrollUp(int first, int last, std::uint8_t attr) {
    for (int r = first; r < last; ++r)
        for (int c = 1; c <= kCols; ++c)
            put(r, c, cell(r + 1, c).ch, cell(r + 1, c).attr);
    clearRow(last, attr);
}

std::string Screen::rowText(int row) const {
    return textAt(row, 1, kCols);
}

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
