// The terminal backend: shows the 80x25 buffer on a real terminal through ncursesw and
// reads keys as the editors know them. Only one terminal is open at a time; it is always
// restored, also when the program ends by a signal or an uncaught exception. A terminal
// made smaller than 80x25 while the editor runs shows a request for a bigger one instead
// of the buffer (keys other than F9 and F10 are refused meanwhile); grown back, it shows
// the buffer whole again.
#pragma once

#include <array>
#include <csignal>
#include <cstdio>
#include <stdexcept>

#include "console/console.h"
#include "platform/keydecode.h"

namespace oredit {

// No terminal, or one smaller than 80x25.
class TerminalUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TerminalBackend : public ConsoleBackend {
  public:
    // Opens the terminal; throws TerminalUnavailable with a one-line reason.
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    Key readKey(const Screen& screen) override;
    void beep() override;
    void present(const Screen& screen) override;
    void repaint(const Screen& screen) override;
    std::optional<Key> pollKey(const Screen& screen) override;
    bool takeEnter(const Screen& screen, int waitMs) override;

    // False on a terminal without colours (attributes then stand in for them).
    bool hasColours() const { return hasColours_; }

    // Gives the terminal back (before an exec or at the end); idempotent.
    void restore();
    // Gives the terminal back with `screen` left on it, as the last words of a program that
    // ends there (an alternate screen would otherwise take them away): the terminal's own
    // screen cleared, the rows down to the last one holding text written as plain lines,
    // the cursor on the line below them. True when those lines went to standard output;
    // false when standard output is no terminal (or the terminal was given back already).
    bool restoreLeaving(const Screen& screen);

  private:
    void draw(const Screen& screen);
    bool tooSmall() const;
    void showSizeRequest();
    int attributesFor(std::uint8_t attr, short& pair) const;
    void setUpColours();
    // Teaches the library the sequences it may not know and fills keyCodes_.
    void teachKeys();
    // Decodes the code just read, reading on without waiting after an Esc; false when it
    // makes no key.
    bool decode(int status, unsigned int wc, Key& out);
    void pushBack(const TermCode& c);
    void closeTty();

    std::FILE* tty_ = nullptr;     // the screen's own stream to the terminal
    bool screenOnStdout_ = false;  // the terminal is standard output's

    bool utf8_ = true;
    bool colours16_ = false;
    bool hasColours_ = false;
    bool open_ = false;
    bool drawnOnce_ = false;
    bool terminalLost_ = false;
    std::array<Cell, kRows * kCols> shown_{};
    KeyCodeTable keyCodes_;
};

// Restores whatever terminal is open; safe to call at any time.
void restoreTerminal();

// The signal that asked the program to end while a terminal was open (SIGINT from Ctrl-C,
// SIGQUIT from Ctrl-\, SIGTERM), or 0. The next key wait then answers F9 once, so the
// editor hands back the model as stored; the program writes the record and ends instead
// of starting the host. A second such signal ends the program at once.
int endSignal();

// Puts the terminal's handlers of SIGHUP, SIGINT, SIGQUIT and SIGTERM back where another
// has taken their place: the solver libraries set one of their own for SIGINT while they
// run, and put the one before back with flags that let a waiting read go on through it.
// Cheap when nothing changed; nothing while no terminal is open.
void keepSignalHandlers();

// Raised by every hang-up and every first request to end (Ctrl-C and Ctrl-\ typed as
// characters too), for a wait that looks at the keys without waiting (a solver run) to
// notice at once that it should ask.
const volatile std::sig_atomic_t* signalCount();

// Takes back a request to end made by Ctrl-C (SIGINT) and not yet turned into a hand-back:
// a solver run takes Ctrl-C for the request to stop the run that Esc is. True when there
// was one; a later Ctrl-C asks to end again.
bool takeInterrupt();

// True once the terminal has hung up (SIGHUP).
bool hungUp();

// While a deadline is set, a request to end (SIGQUIT, SIGTERM) or a hang-up that the
// program has not acted on within `seconds` ends it then, the terminal given back, with the
// status 128 + the signal: for a wait that looks at the signals only when a library calls
// back (a solver run), which holds nothing of the user's to write. 0 clears it.
void setEndDeadline(double seconds);

}  // namespace oredit
