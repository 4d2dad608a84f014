// The one tmux driver of the tests: a server on a socket of its own per run, one detached
// 80x25 window running a shell script written for the run, keys sent by tmux key name or
// as literal text, the pane captured back. The socket is named, not placed: tmux keeps it
// in its own short folder, so a long TMPDIR (beyond the 107 bytes a socket path may take)
// cannot make every server fail to start.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace oredit::test {

bool haveTmux();

// `s` in single quotes for the shell, quotes inside it escaped.
std::string shellQuoted(const std::string& s);
// Runs a shell command; returns its standard output.
std::string runCommand(const std::string& cmd);
// Asks `done` every `pollMs` until it holds or `timeoutMs` have passed (asked at least once).
bool pollUntil(int timeoutMs, int pollMs, const std::function<bool()>& done);
// A captured screen split into its lines.
std::vector<std::string> lines(const std::string& text);

// What a run's script does: from `dir`, with TERM and the locale set, runs `command` (shell
// text), prints "EXIT=<status>", runs `afterExit` and then keeps the window open.
struct RunScript {
    std::filesystem::path dir;
    std::string term = "screen";
    std::string lang = "C.UTF-8";
    bool ignoreInterrupt = false;  // "trap : INT QUIT": Ctrl-C and Ctrl-\ reach the program alone
    std::vector<std::pair<std::string, std::string>> env;
    std::string command;
    std::string afterExit;
    int keepOpenSeconds = 600;
};
void writeRunScript(const std::filesystem::path& file, const RunScript& run);

// One tmux server and its session; the server ends with stop() or the destructor.
class TmuxServer {
  public:
    TmuxServer() = default;
    ~TmuxServer() { stop(); }
    TmuxServer(const TmuxServer&) = delete;
    TmuxServer& operator=(const TmuxServer&) = delete;

    // Starts a server on a socket name no other run uses (this process and a count), with
    // session `session` (an 80x25 window) running `script`. `manualSize`: the size then
    // follows resize() alone, not the (absent) client.
    bool start(const std::string& session, const std::filesystem::path& script,
               bool manualSize = false);
    void stop();
    bool running() const { return running_; }

    // A tmux command on this server; returns its output.
    std::string tmux(const std::string& args) const;
    // The pane's rows; `attributes`: with colours as escape sequences; `keepTrailingBlanks`.
    std::string capture(bool attributes = false, bool keepTrailingBlanks = false) const;
    void keys(const std::string& keyNames) const;  // tmux key names separated by blanks
    void text(const std::string& literal) const;   // characters as typed
    void resize(int cols, int rows) const;
    // The cursor as (row, column), 1-based.
    std::pair<int, int> cursor() const;

  private:
    std::string socket_;      // the socket's name (tmux -L)
    std::string socketPath_;  // where tmux keeps it
    std::string session_;
    bool running_ = false;
};

// A program of the build in a tmux window of its own (a server of its own), driven by tmux
// key names and read back by capturing the pane.
class TmuxSession {
  public:
    // Runs `command` in `dir` with the given TERM and locale in an 80x25 window; after it
    // ends the window shows "EXIT=<status>" and the terminal's icanon/echo/ixon modes.
    TmuxSession(const std::filesystem::path& dir, const std::string& command,
                const std::string& term = "screen", const std::string& lang = "C.UTF-8");

    bool started() const { return started_; }
    std::string screen() const { return server_.capture(); }
    // The screen with its colours and attributes as escape sequences.
    std::string screenWithAttributes() const { return server_.capture(true); }
    // tmux key names, separated by blanks ("F8", "C-End", "x").
    void keys(const std::string& k) const { server_.keys(k); }
    // Characters as typed.
    void text(const std::string& literal) const { server_.text(literal); }
    // Sets the window size, as a person resizing the terminal does.
    void resize(int cols, int rows) const { server_.resize(cols, rows); }
    // Waits until the screen shows `text`; returns the screen.
    std::string waitFor(const std::string& text, int ms = 4000) const;
    // The terminal device of the window (for changing its modes from outside).
    std::string paneTty() const;
    // Ends the tmux server: the window's terminal hangs up under the program.
    void closeTerminal() { server_.stop(); }

  private:
    TmuxServer server_;
    bool started_ = false;
};

}  // namespace oredit::test
