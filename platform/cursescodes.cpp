/*
 * Two constant tables tie the curses key codes to the editor's keys and the raw escape sequences
 * to those codes. A taught sequence therefore passes through two steps: the sequence gives a code,
 * and the table from baseKeyCodes gives the key for it. Ctrl-End has no library constant here, so
 * it travels under a code of our own.
 */
#include "platform/cursescodes.h"

#include <curses.h>

namespace oredit {

namespace {

constexpr std::uint32_t code(int c) {
    return static_cast<std::uint32_t>(c);
}

// Lies above KEY_MAX so that it cannot collide with a library constant; with the ncurses value of
// 511 it is 612.
constexpr std::uint32_t kCtrlEndKey = code(KEY_MAX + 101);

// Keypad 7, 9, 1 and 3 (KEY_A1 ...) stand for Home, PgUp, End and PgDn as on the keypad.
const LibraryKey kLibraryKeys[] = {
    {"KEY_F(8)", code(KEY_F(8)), Key::ext(key::F8)},
    {"KEY_F(9)", code(KEY_F(9)), Key::ext(key::F9)},
    {"KEY_F(10)", code(KEY_F(10)), Key::ext(key::F10)},
    {"KEY_HOME", code(KEY_HOME), Key::ext(key::Home)},
    {"KEY_UP", code(KEY_UP), Key::ext(key::Up)},
    {"KEY_PPAGE", code(KEY_PPAGE), Key::ext(key::PgUp)},
    {"KEY_LEFT", code(KEY_LEFT), Key::ext(key::Left)},
    {"KEY_RIGHT", code(KEY_RIGHT), Key::ext(key::Right)},
    {"KEY_END", code(KEY_END), Key::ext(key::End)},
    {"KEY_DOWN", code(KEY_DOWN), Key::ext(key::Down)},
    {"KEY_NPAGE", code(KEY_NPAGE), Key::ext(key::PgDn)},
    {"KEY_IC", code(KEY_IC), Key::ext(key::Ins)},
    {"KEY_DC", code(KEY_DC), Key::ext(key::Del)},
    {"KEY_BACKSPACE", code(KEY_BACKSPACE), Key::ch(key::Backspace)},
    {"KEY_ENTER", code(KEY_ENTER), Key::ch(key::Enter)},
    {"KEY_A1", code(KEY_A1), Key::ext(key::Home)},
    {"KEY_A3", code(KEY_A3), Key::ext(key::PgUp)},
    {"KEY_C1", code(KEY_C1), Key::ext(key::End)},
    {"KEY_C3", code(KEY_C3), Key::ext(key::PgDn)},
};

// Each code used here must also have an entry in baseKeyCodes, because decodeKey drops a key code
// it cannot find. For example "\x1b[F" becomes KEY_END and then End, while "\x1b[1;5F" becomes
// kCtrlEndKey and then CtrlEnd.
const TaughtSequence kTaughtSequences[] = {
    {"\x1b[1;5F", kCtrlEndKey},    {"\x1b[8^", kCtrlEndKey},     {"\x1b[4;5~", kCtrlEndKey},
    {"\x1bO5F", kCtrlEndKey},      {"\x1b[5F", kCtrlEndKey},     {"\x1b[F", code(KEY_END)},
    {"\x1bOF", code(KEY_END)},     {"\x1b[4~", code(KEY_END)},   {"\x1b[8~", code(KEY_END)},
    {"\x1b[H", code(KEY_HOME)},    {"\x1bOH", code(KEY_HOME)},   {"\x1b[1~", code(KEY_HOME)},
    {"\x1b[7~", code(KEY_HOME)},   {"\x1b[5~", code(KEY_PPAGE)}, {"\x1b[6~", code(KEY_NPAGE)},
    {"\x1b[2~", code(KEY_IC)},     {"\x1b[3~", code(KEY_DC)},    {"\x1b[A", code(KEY_UP)},
    {"\x1b[B", code(KEY_DOWN)},    {"\x1b[C", code(KEY_RIGHT)},  {"\x1b[D", code(KEY_LEFT)},
    {"\x1bOA", code(KEY_UP)},      {"\x1bOB", code(KEY_DOWN)},   {"\x1bOC", code(KEY_RIGHT)},
    {"\x1bOD", code(KEY_LEFT)},    {"\x1b[19~", code(KEY_F(8))}, {"\x1b[20~", code(KEY_F(9))},
    {"\x1b[21~", code(KEY_F(10))},
};

}  // namespace

std::span<const LibraryKey> libraryKeys() {
    return kLibraryKeys;
}

std::span<const TaughtSequence> taughtSequences() {
    return kTaughtSequences;
}

std::uint32_t ownCtrlEndCode() {
    return kCtrlEndKey;
}

KeyCodeTable baseKeyCodes() {
    KeyCodeTable table;
    for (const LibraryKey& k : kLibraryKeys)
        table[k.code] = k.key;
    // kLibraryKeys does not hold this code, so without this entry the taught Ctrl-End sequences
    // would decode to no key.
    table[kCtrlEndKey] = Key::ext(key::CtrlEnd);
    return table;
}

}  // namespace oredit
