// Key scripts for the form screens, and running a screen until its script runs out.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "tests/support/harness.h"
#include "tests/support/memorybackend.h"

namespace oredit::test {

class Script {
  public:
    explicit Script(Harness& h) : k_(h.keys) {}

    // Types a text shorter than the field and ends the field with Enter (an empty text
    // passes through the field).
    Script& enter(std::string_view text = {}) {
        k_.type(text);
        k_.enter();
        return *this;
    }
    // Types a text right-aligned over the whole width: the field ends by itself, and the
    // text shown before is gone.
    Script& fill(std::string_view text, int width = 8) {
        std::string padded(width > static_cast<int>(text.size()) ? width - text.size() : 0, ' ');
        k_.type(padded + std::string(text));
        return *this;
    }
    Script& type(std::string_view text) {
        k_.type(text);
        return *this;
    }
    Script& press(int charCode) {
        k_.press(charCode);
        return *this;
    }
    Script& key(int scan) {
        k_.pressExt(scan);
        return *this;
    }
    Script& home() { return key(key::Home); }
    Script& up() { return key(key::Up); }
    Script& down() { return key(key::Down); }
    Script& left() { return key(key::Left); }
    Script& end() { return key(key::End); }
    Script& pgDn() { return key(key::PgDn); }
    Script& pgUp() { return key(key::PgUp); }
    Script& ctrlEnd() { return key(key::CtrlEnd); }
    Script& del(int times = 1) {
        for (int i = 0; i < times; ++i)
            key(key::Del);
        return *this;
    }
    // The problem name, then a text for each header-form field with Enter, and the key that
    // accepts the form.
    Script& newModel(std::string_view name, std::initializer_list<std::string_view> fields) {
        enter(name);
        for (std::string_view f : fields)
            enter(f);
        return next();
    }
    // Enter through `count` fields without typing.
    Script& pass(int count) {
        for (int i = 0; i < count; ++i)
            k_.enter();
        return *this;
    }
    // A key for a one-key wait that counts as next page.
    Script& next() {
        k_.enter();
        return *this;
    }

  private:
    MemoryBackend& k_;
};

// Runs `action`; true when it was still waiting for a key when the script ran out (the
// screen then shows that wait), false when it returned.
inline bool runsOutOfKeys(const std::function<void()>& action) {
    try {
        action();
    } catch (const ScriptExhausted&) {
        return true;
    }
    return false;
}

// Where the cursor stands while `screen` waits for a key after its script has run out.
inline std::pair<int, int> cursorWhenWaiting(Harness& h, const std::function<void()>& screen) {
    EXPECT_TRUE(runsOutOfKeys(screen));
    return {h.con.cursorRow(), h.con.cursorCol()};
}

// A key script for a screen and the field it leaves the cursor in.
struct CursorCase {
    const char* what;
    std::function<void(Script&)> keys;
    int row, col;
};

// Runs `screen` once per case, each from an empty key queue; `redraw`, when given, draws
// the screen's page again first (for a screen that edits a page drawn by its caller).
inline void expectCursorCases(Harness& h, const std::function<void()>& screen,
                              std::initializer_list<CursorCase> cases,
                              const std::function<void()>& redraw = {}) {
    for (const auto& c : cases) {
        h.keys.keys.clear();
        if (redraw) redraw();
        Script k(h);
        c.keys(k);
        EXPECT_EQ(cursorWhenWaiting(h, screen), std::make_pair(c.row, c.col)) << c.what;
    }
}

// Each script leaves `screen` waiting on host text `entry` on row 25.
inline void expectWaitsOnText(Harness& h, const std::function<void()>& screen, int entry,
                              std::initializer_list<std::function<void(Script&)>> scripts,
                              const std::function<void()>& redraw = {}) {
    int n = 0;
    for (const auto& keys : scripts) {
        ++n;
        h.keys.keys.clear();
        if (redraw) redraw();
        Script k(h);
        keys(k);
        EXPECT_TRUE(runsOutOfKeys(screen)) << "script " << n;
        EXPECT_NE(h.row(25).find(h.rec.hostText(entry)), std::string::npos)
            << "script " << n << "\n"
            << h.dump();
    }
}

// `width` characters of row r from column c.
inline std::string at(const Harness& h, int r, int c, int width) {
    return h.con.screen().textAt(r, c, width);
}

// The foreground colour of the cell at (r, c).
inline int foreground(const Harness& h, int r, int c) {
    return h.con.screen().cell(r, c).foreground();
}

// The colours a screen shows at one place: foreground and background.
struct ColourCase {
    const char* what;
    int row, col, foreground, background = 0;
};
inline void expectColours(const Harness& h, std::initializer_list<ColourCase> cases) {
    for (const auto& c : cases) {
        const Cell cell = h.con.screen().cell(c.row, c.col);
        EXPECT_EQ(cell.foreground(), c.foreground) << c.what;
        EXPECT_EQ(cell.background(), c.background) << c.what;
    }
}

// A row as showCentred leaves it: column 40 - length / 2, trailing blanks dropped.
inline std::string centred(const std::string& text) {
    return std::string(static_cast<std::size_t>(39 - static_cast<int>(text.size()) / 2), ' ') +
           text;
}

// A row built from texts at their columns, as h.row(r) returns it.
inline std::string layoutRow(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string r;
    for (const auto& [col, text] : parts) {
        std::size_t from = static_cast<std::size_t>(col - 1);
        if (r.size() < from + text.size()) r.resize(from + text.size(), ' ');
        r.replace(from, text.size(), text);
    }
    while (!r.empty() && r.back() == ' ')
        r.pop_back();
    return r;
}

inline const std::string kLe(1, static_cast<char>(243));
inline const std::string kGe(1, static_cast<char>(242));

}  // namespace oredit::test
