/*
 * Runs programs in a detached tmux window so that tests can type at them and read the screen. A
 * session writes a shell script for its run, starts a private server on it, then sends keys and
 * captures the pane, each through a separate tmux command naming that server's socket. Since the
 * program runs on its own, callers poll the screen instead of expecting a result right after a
 * key. Stopping the server ends the window and removes the socket.
 */
#include "tests/support/tmux.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace oredit::test {

namespace fs = std::filesystem;

bool haveTmux() {
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

std::string runCommand(const std::string& cmd) {
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    // A command that cannot be started looks like one that printed nothing; the exit status is not
    // reported either.
    if (p == nullptr) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

bool pollUntil(int timeoutMs, int pollMs, const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l))
        v.push_back(l);
    return v;
}

void writeRunScript(const fs::path& file, const RunScript& run) {
    std::ofstream sh(file);
    sh << "cd " << shellQuoted(run.dir.string()) << " || exit 1\n";
    // A trap with a command, unlike an ignored signal, is reset in the programs the shell starts.
    // Ctrl-C therefore still reaches the program, while the shell survives to print its exit
    // status.
    if (run.ignoreInterrupt) sh << "trap : INT QUIT\n";
    sh << "export LANG=" << shellQuoted(run.lang) << " LC_ALL=" << shellQuoted(run.lang)
       << " TERM=" << shellQuoted(run.term) << "\n";
    for (const auto& [name, value] : run.env)
        sh << "export " << name << "=" << shellQuoted(value) << "\n";
    // The echo must come directly after the command, or $? would hold another command's status.
    sh << run.command << "\necho EXIT=$?\n";
    if (!run.afterExit.empty()) sh << run.afterExit << "\n";
    // The window would close with the script, leaving nothing to capture.
    sh << "sleep " << run.keepOpenSeconds << "\n";
}

bool TmuxServer::start(const std::string& session, const fs::path& script, bool manualSize) {
    static std::atomic<int> started{0};
    // Ends an earlier server while its socket name is still known.
    stop();
    socket_ = "oredit-" + std::to_string(::getpid()) + "-" + std::to_string(++started);
    session_ = session;
    // The empty configuration keeps a user's tmux settings out. The script path is quoted twice,
    // once for the shell that runs tmux and once for the shell that tmux starts.
    std::string cmd = "tmux -L " + shellQuoted(socket_) + " -f /dev/null new-session -d -s " +
                      session_ + " -x 80 -y 25 " +
                      shellQuoted("sh " + shellQuoted(script.string()));
    if (manualSize)
        cmd += " && tmux -L " + shellQuoted(socket_) +
               " set-option -g window-size manual >/dev/null 2>&1";
    running_ = std::system(cmd.c_str()) == 0;
    if (running_) {
        // Asked now because stop() needs the path after the server has gone.
        socketPath_ = tmux("display-message -p '#{socket_path}'");
        while (!socketPath_.empty() && socketPath_.back() == '\n')
            socketPath_.pop_back();
    }
    return running_;
}

void TmuxServer::stop() {
    // Goes by the name, not by running_, so a start that failed halfway is still cleaned up and a
    // second call does nothing.
    if (socket_.empty()) return;
    tmux("kill-server");
    // The server leaves its socket behind in tmux's folder.
    std::error_code ec;
    if (!socketPath_.empty()) fs::remove(socketPath_, ec);
    socket_.clear();
    socketPath_.clear();
    running_ = false;
}

std::string TmuxServer::tmux(const std::string& args) const {
    return runCommand("tmux -L " + shellQuoted(socket_) + " " + args + " 2>/dev/null");
}

std::string TmuxServer::capture(bool attributes, bool keepTrailingBlanks) const {
    return tmux(std::string("capture-pane -p") + (attributes ? " -e" : "") +
                (keepTrailingBlanks ? " -N" : "") + " -t " + session_);
}

void TmuxServer::keys(const std::string& keyNames) const {
    tmux("send-keys -t " + session_ + " " + keyNames);
}

void TmuxServer::text(const std::string& literal) const {
    // -l turns off key names, so "Enter" is typed as five letters; -- lets the text begin with a
    // dash.
    tmux("send-keys -t " + session_ + " -l -- " + shellQuoted(literal));
}

void TmuxServer::resize(int cols, int rows) const {
    tmux("resize-window -t " + session_ + " -x " + std::to_string(cols) + " -y " +
         std::to_string(rows));
}

std::pair<int, int> TmuxServer::cursor() const {
    std::string at = tmux("display -p -t " + session_ + " '#{cursor_y},#{cursor_x}'");
    int y = std::atoi(at.c_str());
    std::size_t comma = at.find(',');
    int x = comma == std::string::npos ? -1 : std::atoi(at.c_str() + comma + 1);
    // tmux counts from 0: "4,10" becomes row 5, column 11. Without an answer the result is row 1,
    // column 0.
    return {y + 1, x + 1};
}

TmuxSession::TmuxSession(const fs::path& dir, const std::string& command, const std::string& term,
                         const std::string& lang) {
    RunScript run;
    run.dir = dir;
    run.term = term;
    run.lang = lang;
    run.ignoreInterrupt = true;
    run.env = {{"OREDIT_PRINTER", (dir / "prn.txt").string()}};
    run.command = command;
    // Puts each terminal mode on its own line, so that grep -x matches whole words and "echo" does
    // not also find "echoe".
    run.afterExit =
        "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo -e ixon -e "
        "-ixon";
    run.keepOpenSeconds = 60;
    writeRunScript(dir / "run.sh", run);
    started_ = server_.start("smoke", dir / "run.sh", true);
}

std::string TmuxSession::paneTty() const {
    std::string tty = server_.tmux("display -p -t smoke '#{pane_tty}'");
    while (!tty.empty() && (tty.back() == '\n' || tty.back() == ' '))
        tty.pop_back();
    return tty;
}

std::string TmuxSession::waitFor(const std::string& text, int ms) const {
    std::string s;
    pollUntil(ms, 50, [&] {
        s = screen();
        return s.find(text) != std::string::npos;
    });
    // On a timeout this is the last screen seen, so the caller must check it for the text.
    return s;
}

}  // namespace oredit::test
