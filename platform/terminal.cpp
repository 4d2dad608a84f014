#define NCURSES_WIDECHAR 1
#include "platform/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>

#include "files/filesave.h"
#include "platform/cursescodes.h"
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

// Raised by every hang-up and first request to end: a solver run watches it.
volatile std::sig_atomic_t gSignals = 0;

constexpr int kEndSignals[] = {SIGINT, SIGQUIT, SIGTERM};

// While set (setEndDeadline), a request to end or a hang-up starts this timer, and the
// program ends when it runs out.
timer_t gEndTimer{};
bool gEndTimerMade = false;
volatile std::sig_atomic_t gEndDeadlineMs = 0;

// Async-signal-safe: timer_settime is.
void startEndDeadline() {
    if (gEndDeadlineMs <= 0) return;
    struct itimerspec when {};
    when.it_value.tv_sec = gEndDeadlineMs / 1000;
    when.it_value.tv_nsec = static_cast<long>(gEndDeadlineMs % 1000) * 1000000L;
    ::timer_settime(gEndTimer, 0, &when, nullptr);
}

void onEndDeadline(int) {
    restoreTerminal();
    ::_exit(128 + (gEndSignal != 0 ? gEndSignal : SIGHUP));
}

void onHangup(int) {
    gHangup = 1;
    gSignals = gSignals + 1;
    startEndDeadline();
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
    gSignals = gSignals + 1;
    // Ctrl-C asks a wait with a deadline to stop, not the program to end.
    if (sig != SIGINT) startEndDeadline();
}

// Whether `handler` handles `sig` as the terminal sets it: with no restart, so that a
// waiting read returns.
bool handledAsOurs(int sig, void (*handler)(int)) {
    struct sigaction now {};
    return ::sigaction(sig, nullptr, &now) == 0 && now.sa_handler == handler &&
           (now.sa_flags & SA_RESTART) == 0;
}

void handleAsOurs(int sig, void (*handler)(int)) {
    if (handledAsOurs(sig, handler)) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(sig, &action, nullptr);
}

// Ctrl-C and Ctrl-\ typed on a terminal that passes them on as characters (signals turned
// off in its modes): the signal they stand for, or 0.
int signalOfCharacter(int status, wint_t wc) {
    if (status != OK) return 0;
    return wc == 3 ? SIGINT : wc == 28 ? SIGQUIT : 0;
}

// Display colours 0..7 (black, blue, green, cyan, red, magenta, brown, light grey) as
// curses colours.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Failed blocking reads in a row after which the terminal counts as gone.
constexpr int kLostTerminalReads = 100;

// ncurses numbers the key capabilities of a terminal description beyond its own upward
// from KEY_MAX; descriptions hold a few hundred at most.
constexpr int kDescriptionKeyCodes = 1024;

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

// Keys as they are typed, without echo, Enter as 13, Esc at once.
void setInputModes() {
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
}

}  // namespace

void restoreTerminal() {
    if (gOpen != nullptr) gOpen->restore();
}

int endSignal() {
    return gEndSignal;
}

// A hang-up hands the record back at the next key wait rather than ending the program with
// the model lost; Ctrl-C, Ctrl-\ and a request to end hand back too (then the program ends
// instead of starting the host): what was stored of the model survives them.
void keepSignalHandlers() {
    if (gOpen == nullptr) return;
    handleAsOurs(SIGHUP, onHangup);
    for (int sig : kEndSignals)
        handleAsOurs(sig, onEndSignal);
}

void setEndDeadline(double seconds) {
    if (seconds > 0 && gOpen == nullptr) return;  // the signals end the program as they do
    if (!gEndTimerMade) {
        if (seconds <= 0) return;
        struct sigevent event {};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGALRM;
        if (::timer_create(CLOCK_MONOTONIC, &event, &gEndTimer) != 0) return;
        gEndTimerMade = true;
        struct sigaction action {};
        action.sa_handler = onEndDeadline;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGALRM, &action, nullptr);
    }
    gEndDeadlineMs = seconds > 0 ? std::max(1, static_cast<int>(seconds * 1000)) : 0;
    if (gEndDeadlineMs == 0) {
        struct itimerspec off {};
        ::timer_settime(gEndTimer, 0, &off, nullptr);
    }
}

const volatile std::sig_atomic_t* signalCount() {
    return &gSignals;
}

bool hungUp() {
    return gHangup != 0;
}

bool takeInterrupt() {
    if (gEndSignal != SIGINT || gEndDelivered != 0) return false;
    // With the signals held back, so that one arriving now is not lost with the one taken.
    sigset_t held, before;
    sigemptyset(&held);
    for (int sig : kEndSignals)
        sigaddset(&held, sig);
    ::sigprocmask(SIG_BLOCK, &held, &before);
    const bool taken = gEndSignal == SIGINT && gEndDelivered == 0;
    if (taken) gEndSignal = 0;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    return taken;
}

TerminalBackend::TerminalBackend() {
    if (!::isatty(STDIN_FILENO))
        throw TerminalUnavailable("no terminal: standard input must be a terminal");
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0)
        throw TerminalUnavailable("no usable terminal: TERM is not set to a screen terminal");

    // The screen is written through a descriptor of its own: with standard output
    // redirected (so that the hand-back line can be captured) the terminal itself, else a
    // copy of standard output, which keeps showing while a solve points standard output
    // elsewhere.
    screenOnStdout_ = ::isatty(STDOUT_FILENO) != 0;
    if (screenOnStdout_) {
        const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        tty_ = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
        if (tty_ == nullptr && fd >= 0) ::close(fd);
    } else {
        tty_ = std::fopen("/dev/tty", "we");
    }
    if (tty_ == nullptr) throw TerminalUnavailable("no terminal: /dev/tty cannot be opened");
    FILE* screenOut = tty_;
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
    keepSignalHandlers();
    // A save that waits on a FIFO or a device gives way to them as a key wait does.
    setSaveWaitInterruption([] { return gEndSignal != 0 || gHangup != 0; });

    setInputModes();
    setUpColours();
    teachKeys();
    clear();
}

void TerminalBackend::setUpColours() {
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
}

void TerminalBackend::teachKeys() {
    // Codes that stand for Ctrl-End whatever else the library calls them.
    std::set<std::uint32_t> ctrlEndCodes{ownCtrlEndCode()};
    char* ti = tigetstr(const_cast<char*>("kEND5"));
    if (ti != nullptr && ti != reinterpret_cast<char*>(-1)) {
        int code = key_defined(ti);
        if (code > 0)
            ctrlEndCodes.insert(static_cast<std::uint32_t>(code));
        else if (code == 0)
            define_key(ti, static_cast<int>(ownCtrlEndCode()));
    }
    for (const TaughtSequence& t : taughtSequences()) {
        int code = key_defined(t.sequence);
        if (code == 0)
            define_key(t.sequence, static_cast<int>(t.code));
        else if (code > 0 && t.code == ownCtrlEndCode())
            ctrlEndCodes.insert(static_cast<std::uint32_t>(code));
    }
    // The description's Ctrl-End with modifiers (kEND5, kEND6, ...) under whatever code the
    // library gave them; the library's own keys and the Ctrl-End codes above come first.
    keyCodes_.clear();
    for (int code = KEY_MAX; code < KEY_MAX + kDescriptionKeyCodes; ++code) {
        const char* name = keyname(code);
        if (name != nullptr && std::strncmp(name, "kEND", 4) == 0 && name[4] >= '5')
            keyCodes_[static_cast<std::uint32_t>(code)] = Key::ext(key::CtrlEnd);
    }
    for (const auto& [code, k] : baseKeyCodes())
        keyCodes_[code] = k;
    for (std::uint32_t code : ctrlEndCodes)
        keyCodes_[code] = Key::ext(key::CtrlEnd);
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

bool TerminalBackend::restoreLeaving(const Screen& screen) {
    if (!open_) return false;
    FILE* const out = tty_;
    const bool onStdout = screenOnStdout_;
    std::fflush(stdout);  // what the program wrote comes first
    curs_set(1);
    endwin();
    const char* clearScreen = tigetstr(const_cast<char*>("clear"));
    if (clearScreen != nullptr && clearScreen != reinterpret_cast<char*>(-1))
        std::fputs(clearScreen, out);
    int lastRow = 0;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) {
            const std::uint8_t ch = screen.cell(r, c).ch;
            if (ch != ' ' && ch != 0 && ch != 255) lastRow = r;
        }
    for (int r = 1; r <= lastRow; ++r) {
        std::string line;
        for (int c = 1; c <= kCols; ++c) {
            const std::uint8_t ch = screen.cell(r, c).ch;
            if (!utf8_) {
                line += plainCharacter(ch);
                continue;
            }
            const char32_t u = ch == 0 || ch == 255 ? U' ' : cp437ToUnicode(ch);
            if (u < 0x80) {
                line += static_cast<char>(u);
            } else if (u < 0x800) {
                line += static_cast<char>(0xC0 | (u >> 6));
                line += static_cast<char>(0x80 | (u & 0x3F));
            } else {
                line += static_cast<char>(0xE0 | (u >> 12));
                line += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                line += static_cast<char>(0x80 | (u & 0x3F));
            }
        }
        line.erase(line.find_last_not_of(' ') + 1);
        std::fputs((line + "\r\n").c_str(), out);
    }
    std::fflush(out);
    open_ = false;
    if (gOpen == this) gOpen = nullptr;
    closeTty();
    return onStdout;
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

void TerminalBackend::pushBack(const TermCode& c) {
    if (c.isKeyCode)
        ungetch(static_cast<int>(c.value));
    else
        unget_wch(static_cast<wchar_t>(c.value));
}

bool TerminalBackend::decode(int status, unsigned int wc, Key& out) {
    std::array<TermCode, kLongestKey> codes;
    std::size_t n = 0;
    codes[n++] = status == KEY_CODE_YES ? TermCode::keyCode(wc) : TermCode::character(wc);
    if (takesFollowingCodes(codes[0])) {
        // Only what has arrived already belongs to it; nothing is waited for.
        timeout(0);
        wint_t next;
        while (n < codes.size()) {
            int st = get_wch(&next);
            if (st == ERR) break;
            codes[n++] = st == KEY_CODE_YES ? TermCode::keyCode(next) : TermCode::character(next);
        }
        timeout(-1);
    }
    DecodedKey d = decodeKey(std::span<const TermCode>(codes.data(), n), keyCodes_);
    // What was read ahead and is not part of the key is read again, in its order.
    for (std::size_t i = n; i > d.used; --i)
        pushBack(codes[i - 1]);
    if (!d.key) return false;
    out = *d.key;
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
        // Ctrl-C and Ctrl-\ as characters ask for the same end as the signals.
        if (int sig = signalOfCharacter(status, wc); sig != 0 && gEndSignal == 0) {
            gEndSignal = sig;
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

void TerminalBackend::repaint(const Screen& screen) {
    // Every line is sent again in full, so what was written past curses is overwritten
    // without clearing the terminal first (no flicker).
    if (open_ && !tooSmall()) redrawwin(stdscr);
    present(screen);
}

bool TerminalBackend::takeEnter(const Screen& screen, int waitMs) {
    present(screen);
    if (gHangup != 0 || terminalLost_) return false;
    wint_t wc = 0;
    timeout(waitMs);
    int status = get_wch(&wc);
    timeout(-1);
    if (status == ERR) return false;
    const TermCode c = status == KEY_CODE_YES ? TermCode::keyCode(wc) : TermCode::character(wc);
    if ((status == OK && wc == key::Enter) || (status == KEY_CODE_YES && wc == KEY_ENTER))
        return true;
    pushBack(c);  // read as it came by the next key wait
    return false;
}

std::optional<Key> TerminalBackend::pollKey(const Screen& screen) {
    present(screen);
    if (gHangup != 0 || terminalLost_) return std::nullopt;
    // Everything already typed is looked at, so that a key among unknown sequences and
    // resizes is not left for later; nothing waits.
    for (int n = 0; n < 16; ++n) {
        wint_t wc = 0;
        timeout(0);
        int status = get_wch(&wc);
        timeout(-1);
        if (status == ERR) return std::nullopt;
        if (status == KEY_CODE_YES && wc == KEY_RESIZE) {
            drawnOnce_ = false;
            clear();
            present(screen);
            continue;
        }
        // Ctrl-C and Ctrl-\ as characters are taken as the signals would be: for the one
        // who looks at the keys without waiting (a solver run) to take up.
        if (int sig = signalOfCharacter(status, wc); sig != 0 && gEndSignal == 0) {
            gEndSignal = sig;
            gSignals = gSignals + 1;
            continue;
        }
        Key k;
        if (!decode(status, static_cast<unsigned int>(wc), k)) continue;
        if (tooSmall() && !k.isExt(key::F9) && !k.isExt(key::F10)) continue;
        return k;
    }
    return std::nullopt;
}

}  // namespace oredit
