// A program of the build in a tmux window of its own (own socket inside a test folder),
// driven by tmux key names and read back by capturing the pane.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace oredit::test {

bool haveTmux();

class TmuxSession {
  public:
    // Runs `command` in `dir` with the given TERM and locale in an 80x25 window; after it
    // ends the window shows "EXIT=<status>" and the terminal's icanon/echo/ixon modes.
    TmuxSession(const std::filesystem::path& dir, const std::string& command,
                const std::string& term = "screen", const std::string& lang = "C.UTF-8");
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    bool started() const { return started_; }
    std::string screen() const;
    // The screen with its colours and attributes as escape sequences.
    std::string screenWithAttributes() const;
    // tmux key names, separated by blanks ("F8", "C-End", "x").
    void keys(const std::string& k) const;
    // Sets the window size, as a person resizing the terminal does.
    void resize(int cols, int rows) const;
    // Waits until the screen shows `text`; returns the screen.
    std::string waitFor(const std::string& text, int ms = 4000) const;

  private:
    std::string socket_;
    bool started_ = false;
};

std::vector<std::string> lines(const std::string& text);

}  // namespace oredit::test
