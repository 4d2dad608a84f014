#define NCURSES_WIDECHAR 1
#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/termrestore.h"

namespace oredit {

namespace {

TerminalBackend* gOpen = nullptr;

// Set when the terminal hangs up (its window closed); the next key wait hands back.
volatile std::sig_atomic_t gHangup = 0;

// The signal that asked the program to end (SIGINT, SIGQUIT, SIGTERM), and whether the key
// wait has turned it into a hand-back yet. The terminal still works: after that one
// hand-back key, keys are read as usual (a dialogue of the hand-back may still ask).
volatile std::sig_atomic_t gEndSignal = 0;
volatile std::sig_atomic_t gEndDelivered = 0;

constexpr int kEndSignals[] = {SIGINT, SIGQUIT, SIGTERM};

void onHangup(int) {
    gHangup = 1;
}

void onEndSignal(int sig) {
    if (gEndSignal != 0) {
        // Asked again while the first request is served: end at once, as the signal does.
        restoreTerminal();
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return;
    }
    gEndSignal = sig;
}

// Display colours 0..7 (black, blue, green, cyan, red, magenta, brown, light grey) as
// curses colours.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Failed blocking reads in a row after which the terminal counts as gone.
constexpr int kLostTerminalReads = 100;

// Our own key code for sequences we teach curses (beyond every curses key code).
constexpr int kCtrlEndKey = KEY_MAX + 101;

// What a terminal without line graphics shows for a code page 437 character.
char plainCharacter(std::uint8_t ch) {
    if (ch >= 32 && ch < 127) return static_cast<char>(ch);
    if (ch == 242) return '>';
    if (ch == 243) return '<';
    char32_t u = cp437ToUnicode(ch);
    if (u >= 0x2500 && u <= 0x257F) {
        if (u == 0x2500 || u == 0x2550) return '-';
        if (u == 0x2502 || u == 0x2551) return '|';
        return '+';
    }
    if (u >= 0x2580 && u <= 0x259F) return '#';
    if (ch == 0 || ch == 255) return ' ';
    return '?';
}

struct KeySequence {
    const char* seq;
    int code;
};

// Sequences that common terminals send and some terminfo entries do not list.
const KeySequence kExtraSequences[] = {
    {"\x1b[1;5F", kCtrlEndKey}, {"\x1b[8^", kCtrlEndKey}, {"\x1b[4;5~", kCtrlEndKey},
    {"\x1bO5F", kCtrlEndKey},   {"\x1b[5F", kCtrlEndKey}, {"\x1b[F", KEY_END},
    {"\x1bOF", KEY_END},        {"\x1b[4~", KEY_END},     {"\x1b[8~", KEY_END},
    {"\x1b[H", KEY_HOME},       {"\x1bOH", KEY_HOME},     {"\x1b[1~", KEY_HOME},
    {"\x1b[7~", KEY_HOME},      {"\x1b[5~", KEY_PPAGE},   {"\x1b[6~", KEY_NPAGE},
    {"\x1b[2~", KEY_IC},        {"\x1b[3~", KEY_DC},      {"\x1b[A", KEY_UP},
    {"\x1b[B", KEY_DOWN},       {"\x1b[C", KEY_RIGHT},    {"\x1b[D", KEY_LEFT},
    {"\x1bOA", KEY_UP},         {"\x1bOB", KEY_DOWN},     {"\x1bOC", KEY_RIGHT},
    {"\x1bOD", KEY_LEFT},       {"\x1b[19~", KEY_F(8)},   {"\x1b[20~", KEY_F(9)},
    {"\x1b[21~", KEY_F(10)},
};

}  // namespace

void restoreTerminal() {
    if (gOpen != nullptr) gOpen->restore();
}

int endSignal() {
    return gEndSignal;
}

TerminalBackend::TerminalBackend() {
    if (!::isatty(STDIN_FILENO))
        throw TerminalUnavailable("no terminal: standard input must be a terminal");
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0)
        throw TerminalUnavailable("no usable terminal: TERM is not set to a screen terminal");

    // With standard output redirected (so that the hand-back line can be captured) the
    // screen goes to the terminal itself.
    FILE* screenOut = stdout;
    if (!::isatty(STDOUT_FILENO)) {
        tty_ = std::fopen("/dev/tty", "w");
        if (tty_ == nullptr) throw TerminalUnavailable("no terminal: /dev/tty cannot be opened");
        screenOut = tty_;
    }
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    utf8_ = codeset != nullptr &&
            (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    // Esc alone must act at once; sequences arrive far faster than this.
    ::setenv("ESCDELAY", "25", 0);

    SCREEN* sc = newterm(nullptr, screenOut, stdin);
    if (sc == nullptr) {
        closeTty();
        throw TerminalUnavailable(std::string("unknown terminal type: ") + term);
    }
    set_term(sc);
    if (LINES < kRows || COLS < kCols) {
        std::string size = std::to_string(COLS) + "x" + std::to_string(LINES);
        endwin();
        delscreen(sc);
        closeTty();
        throw TerminalUnavailable("the terminal is " + size + "; the editor needs at least 80x25");
    }
    open_ = true;
    gOpen = this;
    installTerminalRestore(&restoreTerminal);
    // A hang-up hands the record back at the next key wait rather than ending the
    // program with the model lost; no restart, so that a waiting read returns.
    struct sigaction hupAction {};
    hupAction.sa_handler = onHangup;
    sigemptyset(&hupAction.sa_mask);
    ::sigaction(SIGHUP, &hupAction, nullptr);
    // Ctrl-C, Ctrl-\ and a request to end hand back too (then the program ends instead of
    // starting the host): what was stored of the model survives them.
    struct sigaction endAction {};
    endAction.sa_handler = onEndSignal;
    sigemptyset(&endAction.sa_mask);
    for (int sig : kEndSignals)
        ::sigaction(sig, &endAction, nullptr);

    set_escdelay(25);
    cbreak();  // Ctrl-C and Ctrl-\ stay signals
    noecho();
    nonl();  // Enter arrives as 13
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    meta(stdscr, TRUE);
    // Ctrl-S would stop the output (flow control) and leave the screen seemingly hung;
    // it arrives as an ordinary control key instead. Kept as the program's mode, so a
    // return from Ctrl-Z keeps it too.
    struct termios modes {};
    if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
        if (::tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0) def_prog_mode();
    }

    hasColours_ = has_colors();
    if (hasColours_) {
        start_color();
        colours16_ = COLORS >= 16 && COLOR_PAIRS >= 129;
        int fgCount = colours16_ ? 16 : 8;
        for (int fg = 0; fg < fgCount; ++fg) {
            short f = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
            for (int bg = 0; bg < 8; ++bg) {
                int pair = 1 + fg * 8 + bg;
                if (pair < COLOR_PAIRS) init_pair(static_cast<short>(pair), f, kCursesColour[bg]);
            }
        }
    }

    ctrlEndCodes_.insert(kCtrlEndKey);
    char* ti = tigetstr(const_cast<char*>("kEND5"));
    if (ti != nullptr && ti != reinterpret_cast<char*>(-1)) {
        int code = key_defined(ti);
        if (code > 0)
            ctrlEndCodes_.insert(code);
        else if (code == 0)
            define_key(ti, kCtrlEndKey);
    }
    for (const auto& k : kExtraSequences) {
        int code = key_defined(k.seq);
        if (code == 0)
            define_key(k.seq, k.code);
        else if (code > 0 && k.code == kCtrlEndKey)
            ctrlEndCodes_.insert(code);
    }
    clear();
}

TerminalBackend::~TerminalBackend() {
    restore();
}

void TerminalBackend::restore() {
    if (!open_) return;
    open_ = false;
    curs_set(1);
    endwin();
    if (gOpen == this) gOpen = nullptr;
    closeTty();
}

void TerminalBackend::closeTty() {
    if (tty_ != nullptr) std::fclose(tty_);
    tty_ = nullptr;
}

int TerminalBackend::attributesFor(std::uint8_t attr, short& pair) const {
    int fg = attr & 15;
    int bg = (attr >> 4) & 7;
    int a = A_NORMAL;
    if (attr & 0x80) a |= A_BLINK;
    if (!hasColours_) {
        pair = 0;
        if (bg != 0) a |= A_REVERSE;
        if (fg >= 8 && fg != 8) a |= A_BOLD;
        return a;
    }
    if (colours16_) {
        pair = static_cast<short>(1 + fg * 8 + bg);
    } else {
        pair = static_cast<short>(1 + (fg & 7) * 8 + bg);
        if (fg >= 8) a |= A_BOLD;
    }
    return a;
}

void TerminalBackend::draw(const Screen& screen) {
    if (!open_) return;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            Cell cell = screen.cell(r, c);
            Cell& old = shown_[static_cast<std::size_t>((r - 1) * kCols + (c - 1))];
            if (drawnOnce_ && old.ch == cell.ch && old.attr == cell.attr) continue;
            old = cell;
            short pair = 0;
            int a = attributesFor(cell.attr, pair);
            if (utf8_) {
                wchar_t wch[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), 0};
                if (cell.ch == 0) wch[0] = L' ';
                cchar_t cc;
                ::setcchar(&cc, wch, static_cast<attr_t>(a), pair, nullptr);
                mvadd_wch(r - 1, c - 1, &cc);
            } else {
                attr_set(static_cast<attr_t>(a), pair, nullptr);
                mvaddch(r - 1, c - 1,
                        static_cast<chtype>(static_cast<unsigned char>(plainCharacter(cell.ch))));
            }
        }
    }
    drawnOnce_ = true;
    attr_set(A_NORMAL, 0, nullptr);
    if (screen.cursorVisible) {
        // A cursor that fills most of the cell (insert mode) shows as the block cursor.
        bool block = screen.cursorEnd - screen.cursorStart >= 3;
        curs_set(block ? 2 : 1);
        move(screen.cursorRow - 1, screen.cursorCol - 1);
    } else {
        curs_set(0);
    }
    refresh();
}

void TerminalBackend::beep() {
    if (open_) ::beep();
}

void TerminalBackend::discardUnknownSequence() {
    // The rest of a sequence curses did not know arrives at once; drop it up to its final
    // character so that it does not turn into typed keys.
    timeout(0);
    wint_t wc;
    int n = 0;
    while (n++ < 16) {
        int st = get_wch(&wc);
        if (st == ERR) break;
        if (st == OK && n > 1 && ((wc >= '@' && wc <= '~') || wc == '^' || wc == '$')) break;
    }
    timeout(-1);
}

bool TerminalBackend::decode(int status, unsigned int wc, Key& out) {
    if (status == KEY_CODE_YES) {
        int k = static_cast<int>(wc);
        if (ctrlEndCodes_.count(k) != 0) {
            out = Key::ext(key::CtrlEnd);
            return true;
        }
        switch (k) {
            case KEY_F(8):
                out = Key::ext(key::F8);
                return true;
            case KEY_F(9):
                out = Key::ext(key::F9);
                return true;
            case KEY_F(10):
                out = Key::ext(key::F10);
                return true;
            case KEY_HOME:
                out = Key::ext(key::Home);
                return true;
            case KEY_UP:
                out = Key::ext(key::Up);
                return true;
            case KEY_PPAGE:
                out = Key::ext(key::PgUp);
                return true;
            case KEY_LEFT:
                out = Key::ext(key::Left);
                return true;
            case KEY_RIGHT:
                out = Key::ext(key::Right);
                return true;
            case KEY_END:
                out = Key::ext(key::End);
                return true;
            case KEY_DOWN:
                out = Key::ext(key::Down);
                return true;
            case KEY_NPAGE:
                out = Key::ext(key::PgDn);
                return true;
            case KEY_IC:
                out = Key::ext(key::Ins);
                return true;
            case KEY_DC:
                out = Key::ext(key::Del);
                return true;
            case KEY_BACKSPACE:
                out = Key::ch(key::Backspace);
                return true;
            case KEY_ENTER:
                out = Key::ch(key::Enter);
                return true;
            case KEY_A1:
                out = Key::ext(key::Home);
                return true;  // keypad 7
            case KEY_A3:
                out = Key::ext(key::PgUp);
                return true;  // keypad 9
            case KEY_C1:
                out = Key::ext(key::End);
                return true;  // keypad 1
            case KEY_C3:
                out = Key::ext(key::PgDn);
                return true;  // keypad 3
            default:
                break;
        }
        const char* name = keyname(k);
        if (name != nullptr && std::strncmp(name, "kEND", 4) == 0 && name[4] >= '5') {
            out = Key::ext(key::CtrlEnd);
            return true;
        }
        return false;
    }
    switch (wc) {
        case 0:
            return false;
        case 10:
        case 13:
            out = Key::ch(key::Enter);
            return true;
        case 127:
        case 8:
            out = Key::ch(key::Backspace);
            return true;
        case 5:
            out = Key::ext(key::CtrlEnd);
            return true;  // Ctrl-E: Ctrl-End where a terminal cannot send it
        case 27: {
            timeout(0);
            wint_t next;
            int st = get_wch(&next);
            timeout(-1);
            if (st == ERR) {
                out = Key::ch(key::Esc);
                return true;
            }
            // What follows at once may be a whole key already (Esc, then an arrow).
            if (st == KEY_CODE_YES)
                ungetch(static_cast<int>(next));
            else
                unget_wch(static_cast<wchar_t>(next));
            // Only a sequence introducer after it makes an unknown key; anything else
            // (another key typed at once) is a key of its own.
            if (st == OK && (next == '[' || next == 'O')) {
                discardUnknownSequence();
                return false;
            }
            out = Key::ch(key::Esc);
            return true;
        }
        default:
            break;
    }
    if (wc < 128) {
        out = Key::ch(static_cast<int>(wc));
        return true;
    }
    std::uint8_t c = unicodeToCp437(static_cast<char32_t>(wc));
    if (c == 0) return false;
    out = Key::ch(c);
    return true;
}

bool TerminalBackend::tooSmall() const {
    return LINES < kRows || COLS < kCols;
}

void TerminalBackend::showSizeRequest() {
    // The buffer is not shown cut: the editor waits, and a later size of 80x25 or more
    // draws it whole again.
    drawnOnce_ = false;
    erase();
    attr_set(A_NORMAL, 0, nullptr);
    std::string text = "The terminal is " + std::to_string(COLS) + "x" + std::to_string(LINES) +
                       ". Make it at least 80x25 to go on.";
    int width = COLS > 0 ? COLS : 1;
    for (int row = 0; row < LINES && static_cast<std::size_t>(row * width) < text.size(); ++row)
        mvaddnstr(row, 0, text.c_str() + row * width, width);
    curs_set(0);
    refresh();
}

void TerminalBackend::present(const Screen& screen) {
    if (tooSmall())
        showSizeRequest();
    else
        draw(screen);
}

Key TerminalBackend::readKey(const Screen& screen) {
    int failedReads = 0;
    while (true) {
        if (gEndSignal != 0 && gEndDelivered == 0) {
            gEndDelivered = 1;
            return Key::ext(key::F9);
        }
        present(screen);
        wint_t wc = 0;
        int status = gHangup != 0 ? ERR : get_wch(&wc);
        if (status == ERR && gEndSignal != 0 && gEndDelivered == 0) continue;
        if (status == ERR) {
            // A blocking read keeps failing only when the terminal is gone: hand the
            // record back (the model as far as it is stored) instead of spinning, and
            // end at any later wait (the host's menu, which F9 would only show again).
            if (terminalLost_) return Key::ext(key::F10);
            if (gHangup == 0 && ++failedReads < kLostTerminalReads) continue;
            terminalLost_ = true;
            return Key::ext(key::F9);
        }
        failedReads = 0;
        if (status == KEY_CODE_YES && wc == KEY_RESIZE) {
            drawnOnce_ = false;
            clear();
            continue;
        }
        // A terminal that passes Ctrl-C and Ctrl-\ on as characters (signals turned off
        // in its modes) asks for the same end as the signals.
        if (status == OK && (wc == 3 || wc == 28) && gEndSignal == 0) {
            gEndSignal = wc == 3 ? SIGINT : SIGQUIT;
            gEndDelivered = 1;
            return Key::ext(key::F9);
        }
        Key k;
        if (!decode(status, static_cast<unsigned int>(wc), k)) continue;
        // Keys typed at a screen that cannot be seen would act blind; only the exits
        // that work from anywhere still do.
        if (tooSmall() && !k.isExt(key::F9) && !k.isExt(key::F10)) {
            ::beep();
            continue;
        }
        return k;
    }
}

}  // namespace oredit
