/*
 * Print jobs are streams over a non-blocking descriptor, either a file opened for appending or a
 * pipe into a child process. Output collects in a buffer; a flush writes it out and polls for room
 * when the other end is full. The first failure is remembered and fails the whole job. finish()
 * sends the rest, closes the descriptor, waits a bounded time for a child and fixes the result;
 * the destructor calls it too, so an abandoned job is still closed and its child reaped.
 */
#include "platform/printjob.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <streambuf>
#include <vector>

#include "platform/terminal.h"

namespace oredit {

namespace {

// The monotonic clock keeps deadlines right when the system time is changed. For example 12 s and
// 345678901 ns give 12345.
long long nowMs() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Writes to a non-blocking descriptor, waiting at most `writeMs` for room each time the
// other end is full. Once a write has failed every later one fails at once: the job is
// lost, and the editor must not wait again for it. A failed write (the command has gone)
// never ends the editor with SIGPIPE: SIGPIPE is ignored while a command is printing.
class JobBuffer : public std::streambuf {
  public:
    JobBuffer(int fd, pid_t child, PrintTimeouts timeouts)
        : fd_(fd), child_(child), timeouts_(timeouts) {
        setp(buffer_, buffer_ + sizeof buffer_);
    }
    ~JobBuffer() override { finish(); }

    // Only the first call does the work; later ones, the destructor's among them, return the
    // stored result.
    bool finish() {
        if (finished_) return ok_;
        finished_ = true;
        if (flushBuffer() != 0) failed_ = true;
        ::close(fd_);
        fd_ = -1;
        ok_ = !failed_;
        // waitForChild() stands on the left of && so that it runs even when the writes have
        // failed; the other way round, a failed job would leave its child unreaped.
        if (child_ > 0) ok_ = waitForChild() && ok_;
        return ok_;
    }

  protected:
    int_type overflow(int_type c) override {
        if (flushBuffer() != 0) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return flushBuffer(); }

  private:
    int flushBuffer() {
        const char* p = pbase();
        const char* end = pptr();
        // The buffer is emptied before writing, while p and end still mark the old contents. It
        // thus has room afterwards in either case, and after a failure the unsent characters are
        // dropped.
        setp(buffer_, buffer_ + sizeof buffer_);
        // After finish() a flush with nothing pending succeeds, but characters written late are
        // reported as an error.
        if (fd_ < 0) return p == end ? 0 : -1;
        while (p < end && !failed_) {
            ssize_t n = ::write(fd_, p, static_cast<std::size_t>(end - p));
            if (n > 0) {
                p += n;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitForRoom()) continue;
            failed_ = true;
        }
        return failed_ ? -1 : 0;
    }

    bool waitForRoom() {
        // The deadline is set once per wait, so signals cannot prolong it: with writeMs 5000 and
        // an interruption after 2000 ms, the next poll gets 3000. Each stall after some progress
        // starts a new wait.
        long long deadline = nowMs() + timeouts_.writeMs;
        for (;;) {
            long long left = deadline - nowMs();
            if (left <= 0) return false;
            struct pollfd pfd {
                fd_, POLLOUT, 0
            };
            int r = ::poll(&pfd, 1, static_cast<int>(left));
            if (r > 0) return (pfd.revents & (POLLERR | POLLNVAL)) == 0;
            if (r < 0 && errno != EINTR) return false;
            if (r < 0 && endSignal() != 0) return false;  // Ctrl-C gives the wait up
        }
    }

    // The command's input has ended: it gets a few seconds to finish, then it is stopped.
    // Either way it is reaped here.
    bool waitForChild() {
        // A failed job gives its command no grace: one check whether it has already exited, then
        // SIGKILL. Otherwise it is checked about every 10 ms until finishMs has passed.
        long long deadline = nowMs() + (failed_ ? 0 : timeouts_.finishMs);
        int status = 0;
        for (;;) {
            pid_t r = ::waitpid(child_, &status, WNOHANG);
            if (r == child_) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (r < 0 && errno != EINTR) return false;
            if (nowMs() >= deadline) break;
            struct timespec pause {
                0, 10 * 1000 * 1000
            };
            ::nanosleep(&pause, nullptr);
        }
        ::kill(child_, SIGKILL);
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        return false;
    }

    int fd_;
    pid_t child_;
    PrintTimeouts timeouts_;
    bool failed_ = false;
    bool finished_ = false;
    bool ok_ = false;
    char buffer_[4096];
};

class JobStream : public PrintJob {
  public:
    JobStream(int fd, pid_t child, PrintTimeouts timeouts)
        : PrintJob(nullptr), buffer_(fd, child, timeouts) {
        rdbuf(&buffer_);
    }
    bool finish() override {
        bool ok = buffer_.finish();
        // Leaves the stream itself failed too, so code that tests only the stream state sees the
        // lost job.
        if (!ok) setstate(std::ios::badbit);
        return ok;
    }

  private:
    JobBuffer buffer_;
};

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

}  // namespace

// Returns only after the child has either replaced itself with the command or reported why it
// could not. O_NONBLOCK is then set on the write end alone, so the command still reads its input
// from an ordinary blocking pipe.
std::unique_ptr<PrintJob> openPrinterPipe(const std::string& commandLine, PrintTimeouts timeouts) {
    std::vector<std::string> words = splitWords(commandLine);
    if (words.empty()) return nullptr;
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    ::signal(SIGPIPE, SIG_IGN);

    int data[2];
    int report[2];  // close-on-exec: stays silent when execvp succeeds
    if (::pipe2(data, O_CLOEXEC) != 0) return nullptr;
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ::close(data[0]);
        ::close(data[1]);
        return nullptr;
    }
    pid_t child = ::fork();
    if (child < 0) {
        for (int fd : {data[0], data[1], report[0], report[1]})
            ::close(fd);
        return nullptr;
    }
    if (child == 0) {
        ::dup2(data[0], 0);
        int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::signal(SIGPIPE, SIG_DFL);
        ::execvp(argv[0], argv.data());
        int e = errno;
        ssize_t ignored = ::write(report[1], &e, sizeof e);
        (void)ignored;
        ::_exit(127);
    }
    ::close(data[0]);
    ::close(report[1]);
    int childErrno = 0;
    ssize_t n;
    while ((n = ::read(report[0], &childErrno, sizeof childErrno)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n > 0) {
        ::close(data[1]);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return nullptr;
    }
    ::fcntl(data[1], F_SETFL, ::fcntl(data[1], F_GETFL) | O_NONBLOCK);
    return std::make_unique<JobStream>(data[1], child, timeouts);
}

// O_NONBLOCK applies to the later writes as well, so a full device leads to the bounded wait in
// flushBuffer. The child id -1 tells finish() that there is no process to wait for.
std::unique_ptr<PrintJob> openPrinterFile(const std::string& path, PrintTimeouts timeouts) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                    0644);
    if (fd < 0) return nullptr;
    return std::make_unique<JobStream>(fd, -1, timeouts);
}

}  // namespace oredit
