/*
 * Runs a command in a detached 80x25 tmux session and lets a test type keys, resize the window and
 * read back the screen. The constructor writes a shell script into the given folder and starts it
 * on a tmux server with its own socket there. Every later call is a separate tmux process that
 * finds the session through that socket and the session name smoke. Keys are sent without waiting
 * for their effect, so a test follows them with waitFor.
 */
#include "tests/apps/tmuxsession.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace oredit::test {

namespace fs = std::filesystem;

namespace {

std::string capture(const std::string& cmd) {
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

}  // namespace

bool haveTmux() {
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

TmuxSession::TmuxSession(const fs::path& dir, const std::string& command, const std::string& term,
                         const std::string& lang)
    : socket_("'" + (dir / "tmux.sock").string() + "'") {
    // The temporary stream closes at the end of this statement, so the script is complete before
    // tmux runs it. The trap keeps the shell alive on Ctrl-C yet leaves the command its default
    // handling, where an ignored signal would be inherited. The closing sleep keeps the pane open
    // so that the exit code and terminal modes can still be read.
    std::ofstream(dir / "run.sh") << "cd '" << dir.string() << "' || exit 1\n"
                                  << "trap : INT\n"
                                  << "export LANG=" << lang << " LC_ALL=" << lang
                                  << " TERM=" << term << "\n"
                                  << "export OREDIT_PRINTER='" << (dir / "prn.txt").string()
                                  << "'\n"
                                  << command << "\n"
                                  << "echo EXIT=$?\n"
                                  << "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon "
                                     "-e echo -e -echo -e ixon -e -ixon\n"
                                  << "sleep 60\n";
    // A size that follows resize-window alone, not the (absent) client.
    started_ = std::system(("tmux -S " + socket_ +
                            " -f /dev/null new-session -d -s smoke -x 80 -y 25 'sh " +
                            (dir / "run.sh").string() + "' && tmux -S " + socket_ +
                            " set-option -g window-size manual >/dev/null 2>&1")
                               .c_str()) == 0;
}

TmuxSession::~TmuxSession() {
    std::system(("tmux -S " + socket_ + " kill-server >/dev/null 2>&1").c_str());
}

std::string TmuxSession::screen() const {
    return capture("tmux -S " + socket_ + " capture-pane -p -t smoke 2>/dev/null");
}

std::string TmuxSession::screenWithAttributes() const {
    return capture("tmux -S " + socket_ + " capture-pane -e -p -t smoke 2>/dev/null");
}

// The shell splits k into words: "N O" sends two keys, and "-l" passes through as an option.
void TmuxSession::keys(const std::string& k) const {
    std::system(("tmux -S " + socket_ + " send-keys -t smoke " + k + " 2>/dev/null").c_str());
}

void TmuxSession::resize(int cols, int rows) const {
    std::system(("tmux -S " + socket_ + " resize-window -t smoke -x " + std::to_string(cols) +
                 " -y " + std::to_string(rows) + " 2>/dev/null")
                    .c_str());
}

// Returns the last screen even on a timeout, so the caller must search it again. Only the sleeps
// count: 2000 ms means up to 40 looks.
std::string TmuxSession::waitFor(const std::string& text, int ms) const {
    std::string s;
    for (int waited = 0; waited < ms; waited += 50) {
        s = screen();
        if (s.find(text) != std::string::npos) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return s;
}

// Blank rows stay as empty strings, but a final newline adds no row: "a\n\nb\n" gives three.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l))
        v.push_back(l);
    return v;
}

}  // namespace oredit::test
