/*
 * Starts a program with fork and execv, collects what it writes and returns that with a decoded
 * exit status. One path gives the child two pipes and blocks until both reach their end, with no
 * time limit. The other gives it a pseudo-terminal and polls, so that it can type keys and enforce
 * a deadline. In both, the child is reaped before the result is returned.
 */
#include "tests/apps/processrun.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace oredit::test {

namespace {

// The pointers lead into the strings of `args`, so `args` must stay alive and unchanged until
// execv; the closing null marks the end of the list.
std::vector<char*> cArgs(std::vector<std::string>& args) {
    std::vector<char*> v;
    for (auto& a : args)
        v.push_back(a.data());
    v.push_back(nullptr);
    return v;
}

// An exit with 3 gives 3; death by SIGKILL (9) gives 137, as a shell reports it.
int decodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// On a pipe this ends only when every write end is closed, so the parent must close its own copies
// first.
void drain(int fd, std::string& into) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        into.append(buf, static_cast<std::size_t>(n));
}

}  // namespace

std::string binPath(const std::string& program) {
    return std::string(OREDIT_BIN_DIR) + "/" + program;
}

ProcessResult runPiped(const std::vector<std::string>& argv, const std::string& workDir,
                       const std::map<std::string, std::string>& env) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, 0);
        // Descriptors 1 and 2 keep the pipes open; a leftover copy of a write end would outlive a
        // closed stdout.
        for (int fd : {out[0], out[1], err[0], err[1]})
            ::close(fd);
        // Done before execv, so a relative program path is resolved in `workDir`. 126 means the
        // folder failed, 127 the start.
        if (::chdir(workDir.c_str()) != 0) ::_exit(126);
        for (const auto& [k, v] : env)
            ::setenv(k.c_str(), v.c_str(), 1);
        std::vector<std::string> args = argv;
        auto c = cArgs(args);
        ::execv(c[0], c.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    ProcessResult r;
    // Output is small: read stdout to its end, then stderr.
    drain(out[0], r.out);
    drain(err[0], r.err);
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = decodeStatus(status);
    return r;
}

ProcessResult runOnTerminal(const std::vector<std::string>& argv, const std::string& workDir,
                            int rows, int cols, const std::string& keys, int timeoutMs) {
    int master = -1;
    struct winsize ws {};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return {};
    if (pid == 0) {
        if (::chdir(workDir.c_str()) != 0) ::_exit(126);
        ::setenv("TERM", "xterm", 1);
        ::unsetenv("LINES");
        ::unsetenv("COLUMNS");
        std::vector<std::string> args = argv;
        auto c = cArgs(args);
        ::execv(c[0], c.data());
        ::_exit(127);
    }
    ProcessResult r;
    auto start = std::chrono::steady_clock::now();
    // With no keys to send, the write below is skipped.
    bool keysSent = keys.empty();
    int status = 0;
    bool done = false;
    while (!done) {
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - start)
                           .count();
        if (elapsed > timeoutMs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            r.status = -1;
            ::close(master);
            return r;
        }
        if (!keysSent && elapsed > 300) {
            ssize_t w = ::write(master, keys.data(), keys.size());
            (void)w;
            keysSent = true;
        }
        struct pollfd p {
            master, POLLIN, 0
        };
        // The 20 ms limit lets a silent child still meet the deadline and key checks.
        if (::poll(&p, 1, 20) > 0) {
            char buf[4096];
            // On Linux this fails once the child's side is closed; if the child cannot be reaped
            // yet, the loop goes round again.
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                r.out.append(buf, static_cast<std::size_t>(n));
            else if (n < 0 && ::waitpid(pid, &status, WNOHANG) == pid)
                done = true;
        } else if (::waitpid(pid, &status, WNOHANG) == pid) {
            done = true;
        }
    }
    // Whatever is still buffered on the terminal.
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    char buf[4096];
    ssize_t n;
    // Non-blocking, so an empty terminal ends the loop even if a descendant still holds it open.
    while ((n = ::read(master, buf, sizeof buf)) > 0)
        r.out.append(buf, static_cast<std::size_t>(n));
    ::close(master);
    r.status = decodeStatus(status);
    return r;
}

}  // namespace oredit::test
