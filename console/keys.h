// Keys as the editors know them: the character code of an ordinary key, or the scan code
// of an extended (function or cursor) key.
#pragma once

#include <string>

namespace oredit {

namespace key {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Esc = 27;
// Scan codes of extended keys.
constexpr int F8 = 66;
constexpr int F9 = 67;
constexpr int F10 = 68;
constexpr int Home = 71;
constexpr int Up = 72;
constexpr int PgUp = 73;
constexpr int Left = 75;
constexpr int Right = 77;
constexpr int End = 79;
constexpr int Down = 80;
constexpr int PgDn = 81;
constexpr int Ins = 82;
constexpr int Del = 83;
constexpr int CtrlEnd = 117;
}  // namespace key

struct Key {
    int code = 0;           // character code (0..255, code page 437) or scan code
    bool extended = false;  // true: code is a scan code

    static Key ch(int c) { return Key{c, false}; }
    static Key ext(int scan) { return Key{scan, true}; }
    bool isChar(int c) const { return !extended && code == c; }
    bool isExt(int scan) const { return extended && code == scan; }
    // One character, or a NUL followed by the scan code.
    std::string text() const {
        if (extended) return std::string(1, '\0') + static_cast<char>(code);
        return std::string(1, static_cast<char>(code));
    }
    bool operator==(const Key& o) const { return code == o.code && extended == o.extended; }
};

}  // namespace oredit
