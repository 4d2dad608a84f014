// The console the editors write to: the screen buffer with its current colours and cursor,
// text output at the cursor with scrolling, the beep, key reading (the one place keys are
// read, which also serves F8, F9 and F10) and line input with echo.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"

namespace oredit {

// Shows the buffer and delivers keys: the terminal (platform/) or a script
// (tests/support).
class ConsoleBackend {
  public:
    virtual ~ConsoleBackend() = default;
    // Shows the screen as it stands, then waits for one key.
    virtual Key readKey(const Screen& screen) = 0;
    virtual void beep() = 0;
    // Shows the screen without waiting (before a long operation, at the end).
    virtual void present(const Screen& screen) {}
    // Shows the screen whole again, every row rewritten, for when something else may have
    // written to the terminal meanwhile (a library's messages during a long operation).
    virtual void repaint(const Screen& screen) { present(screen); }
    // Shows the screen and returns a key only if one is waiting already; never blocks.
    virtual std::optional<Key> pollKey(const Screen& screen) { return std::nullopt; }
    // Takes the next key when it is Enter, waiting up to `waitMs` for one to be typed; any
    // other key is not taken (the next read gets it). True when an Enter was taken.
    virtual bool takeEnter(const Screen& screen, int waitMs) { return false; }
};

class Console {
  public:
    explicit Console(ConsoleBackend& backend) : backend_(&backend) {}

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    ConsoleBackend& backend() { return *backend_; }

    // Current colours for whatever is written next; a foreground of 16 or more blinks.
    void setColour(int foreground, int background);
    void setForeground(int foreground) { setColour(foreground, background_); }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    std::uint8_t attr() const;

    void locate(int row, int col);
    int cursorRow() const { return screen_.cursorRow; }
    int cursorCol() const { return screen_.cursorCol; }
    void showCursor(bool visible) { screen_.cursorVisible = visible; }
    void setCursorShape(int start, int end);

    // Blanks the whole screen in the current background; the cursor goes to (1, 1).
    void clear();
    // Writes at the cursor; a text that reaches column 80 continues on the next row, and
    // past row 24 the rows 1 to 24 scroll up. Row 25 does not wrap or scroll: what passes
    // column 80 there is dropped.
    void print(std::string_view text);
    // Ends the line: the cursor goes to column 1 of the next row, scrolling past row 24.
    void newLine();
    void printLine(std::string_view text) {
        print(text);
        newLine();
    }

    void beep();

    // Waits for a key. F10 and F9 never return (FarewellRequest, HandBackRequest); F8 runs
    // the screen-print handler and the wait goes on.
    Key readKey();
    // A key typed meanwhile, without waiting, for long operations that must stay
    // responsive. F8 prints the screen as in readKey; F9 and F10 are returned like any key,
    // for the caller to act on once it can stop what it is doing.
    std::optional<Key> pollKey();
    // An Enter typed next (within `waitMs`) taken; nothing else typed is touched.
    bool takeEnter(int waitMs) { return backend_->takeEnter(screen_, waitMs); }
    // Reads one line with echo at the cursor, ended by Enter; the cursor then moves to the
    // start of the next row. Backspace takes back the last character (also across a
    // wrapped row), Esc the whole line. Control characters are ignored; bytes 128..255 are
    // taken as code page 437 characters. At most `maxLength` characters are taken, and none
    // past column 80 of row 25; further ones beep.
    std::string readLine(int maxLength = 255);

    // Shows the screen without waiting for a key.
    void present() { backend_->present(screen_); }
    // Shows the screen whole again, also where the terminal was written behind its back.
    void repaint() { backend_->repaint(screen_); }

    void setScreenPrintHandler(std::function<void()> handler) { onF8_ = std::move(handler); }

  private:
    void advanceRow();

    ConsoleBackend* backend_;
    Screen screen_;
    int foreground_ = 7;
    int background_ = 0;
    // The last character written stands in column 80; the cursor moves on with the next.
    bool pendingWrap_ = false;
    int scrolls_ = 0;  // how many times rows 1 to 24 have scrolled
    std::function<void()> onF8_;
};

}  // namespace oredit
