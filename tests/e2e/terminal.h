// The real programs on a real terminal: one tmux server per run, an 80x25 window in a
// folder of the test's own, keys sent as a person types them and the screen read back.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/tmux.h"

namespace oredit::e2e {

using test::haveTmux;

// Skips the calling test when tmux is missing.
#define OREDIT_REQUIRE_TMUX() \
    if (!::oredit::e2e::haveTmux()) GTEST_SKIP() << "tmux is not installed"

class Terminal {
  public:
    Terminal();  // a fresh, empty working folder
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // Settings for the programs started from now on (OREDIT_PRINTER and the like).
    void setEnv(const std::string& name, const std::string& value) { env_[name] = value; }

    // Ends the previous run and starts a program of the build (editor, torva) with `args`
    // in the working folder. Returns false when tmux could not start it.
    bool start(const std::string& program, const std::vector<std::string>& args);
    // Ends the current run.
    void stop();

    void type(const std::string& text);   // literal characters
    void press(const std::string& key);   // a tmux key name: Enter, Escape, NPage, F8, C-End...
    void line(const std::string& text) {  // a typed line ended by Enter
        type(text);
        press("Enter");
    }

    // Waits until the screen shows `text` (UTF-8) anywhere, or on row `row` (1-based).
    bool waitFor(const std::string& text, int timeoutMs = 5000);
    bool waitForRow(int row, const std::string& text, int timeoutMs = 5000);
    // Waits until row `row` shows one of `texts`; returns its index, or -1 on timeout.
    int waitForAnyOnRow(int row, const std::vector<std::string>& texts, int timeoutMs = 5000);
    // Waits until the program has ended; returns its exit status, or -1 on timeout.
    int waitExit(int timeoutMs = 5000);

    // The screen as the last wait saw it (a wait for the text under test comes first).
    // Row r (1-based) of the screen, 80 characters in UTF-8, trailing blanks kept.
    std::string row(int r);
    // Columns c to c + width - 1 of row r.
    std::string textAt(int r, int c, int width);
    // Row r with its trailing blanks dropped.
    std::string trimmedRow(int r);
    // The whole screen, rows numbered, for failure messages.
    std::string dump();
    // Waits until the cursor stands at row r, column c (1-based); false on timeout.
    bool waitForCursor(int r, int c, int timeoutMs = 5000);
    // The cursor position as "row,column" (1-based).
    std::string cursor() const;
    // Row r with colours and attributes as escape sequences.
    std::string attributedRow(int r);

    std::string readFile(const std::string& name) const;  // bytes of a file in the folder
    void writeFile(const std::string& name, const std::string& bytes) const;
    bool exists(const std::string& name) const;
    // Runs a program of the build in the folder (no terminal); returns its standard output.
    std::string runTool(const std::string& program, const std::vector<std::string>& args) const;

  private:
    std::vector<std::u32string> capture();

    std::filesystem::path dir_;
    std::map<std::string, std::string> env_;
    test::TmuxServer server_;
    int runs_ = 0;
    std::vector<std::u32string> last_;
};

// The value text of `key` in a JSON object printed on one line (an array, number or text),
// or "" when the key is absent.
std::string jsonField(const std::string& json, const std::string& key);

// A text with CR, LF, form feed and other control characters made visible, for messages.
std::string visible(const std::string& bytes);

}  // namespace oredit::e2e
