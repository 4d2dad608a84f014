/*
 * Runs a call in a forked child and collects its answer through a pipe, or runs it in this process
 * when the pipe or the fork fails. The child sends raw framed messages: iteration counts while it
 * works, then one answer or one failure text. The parent alternates between waiting briefly on the
 * pipe and feeding the watch, and kills the child when the watch says stop. After either ending it
 * closes its end of the pipe and reaps the child, whose exit status only serves to word a failure.
 */
#include "solve/isolated.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CoinError.hpp>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <exception>

namespace oredit::solve {

namespace {

// A message on the pipe: its kind, the length of what follows, then that.
enum Kind : char { kProgress = 'P', kAnswer = 'A', kFailure = 'F' };
// Sent as raw memory: both ends are the same program image after a fork, so layout and byte order
// agree.
struct Header {
    char kind;
    std::uint64_t length;
};

constexpr auto kReportEvery = std::chrono::milliseconds(50);
constexpr int kLookEveryMs = 50;

// A pipe may take only part of a large answer, so the loop goes on from where the last write
// ended; a write broken by a signal is retried.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool send(int fd, Kind kind, const void* data, std::size_t size) {
    const Header h{kind, size};
    return writeAll(fd, &h, sizeof h) && writeAll(fd, data, size);
}

// The child: the caller's signals are the caller's to take (it ends the child when it
// stops), the caller's terminal is not the child's to give back, whatever ends it, and the
// child does not outlive the caller.
void becomeChild(pid_t parent) {
    ::signal(SIGINT, SIG_IGN);
    // A fork inherits the caller's handlers, which would otherwise run in the child as well.
    for (int sig :
         {SIGQUIT, SIGTERM, SIGHUP, SIGALRM, SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        ::signal(sig, SIG_DFL);
    std::set_terminate([] { ::_exit(1); });
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before the prctl call sends no death signal; a changed parent id reveals
    // that case.
    if (::getppid() != parent) ::_exit(1);
}

// Messages as they arrive, cut anywhere.
class Reader {
  public:
    // Takes what `fd` holds; false at its end.
    bool take(int fd, IsolatedResult& r) {
        char chunk[65536];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) return errno == EINTR || errno == EAGAIN;
        if (n == 0) return false;
        buffer_.insert(buffer_.end(), chunk, chunk + n);
        std::size_t at = 0;
        while (buffer_.size() - at >= sizeof(Header)) {
            Header h;
            std::memcpy(&h, buffer_.data() + at, sizeof h);
            // The body has not fully arrived: header and part stay buffered for the next read.
            // With a 16-byte header and an 8-byte count, 30 buffered bytes give one message and
            // leave 6.
            if (buffer_.size() - at - sizeof h < h.length) break;
            const char* body = buffer_.data() + at + sizeof h;
            if (h.kind == kProgress && h.length == sizeof(long))
                std::memcpy(&r.iterations, body, sizeof(long));
            if (h.kind == kAnswer) {
                // An empty answer still counts as answered, since the end is set by the message's
                // kind and not by its length.
                r.answer.assign(body, body + h.length);
                r.end = IsolatedResult::End::Answered;
            }
            if (h.kind == kFailure) r.failure.assign(body, body + h.length);
            at += sizeof h + h.length;
        }
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }

  private:
    std::vector<char> buffer_;
};

std::string reasonOf(const std::exception_ptr& e) {
    try {
        // CoinError does not derive from std::exception, so it needs its own catch.
        std::rethrow_exception(e);
    } catch (const CoinError& c) {
        return c.message();
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "an unknown error";
    }
}

}  // namespace

bool ChildChannel::progress(long iterations) {
    // In this process each call reaches the watch: a base of 100 and 20 iterations poll it with
    // 120.
    if (watch_ != nullptr) return watch_->poll(base_ + iterations, 0);
    const Clock::time_point now = Clock::now();
    if (now < nextReport_) return true;
    nextReport_ = now + kReportEvery;
    const long total = base_ + iterations;
    send(fd_, kProgress, &total, sizeof total);
    return true;
}

// A class rather than free functions because ChildChannel befriends it, which lets it fill the
// channel's private fields.
class IsolatedRunner {
  public:
    static IsolatedResult inProcess(const std::function<std::vector<char>(ChildChannel&)>& call,
                                    ProgressWatch& watch, long base) {
        IsolatedResult r;
        ChildChannel channel;
        channel.watch_ = &watch;
        channel.base_ = base;
        r.answer = call(channel);
        r.end =
            watch.stopRequested() ? IsolatedResult::End::Stopped : IsolatedResult::End::Answered;
        return r;
    }

    // Leaves through _exit, so the exit handlers and stdio buffers copied from the caller are not
    // run or flushed a second time.
    [[noreturn]] static void child(const std::function<std::vector<char>(ChildChannel&)>& call,
                                   int fd, long base) {
        ChildChannel channel;
        channel.fd_ = fd;
        channel.base_ = base;
        std::exception_ptr error;
        try {
            std::vector<char> answer = call(channel);
            send(fd, kAnswer, answer.data(), answer.size());
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            const std::string reason = reasonOf(error);
            send(fd, kFailure, reason.data(), reason.size());
        }
        ::_exit(0);
    }
};

IsolatedResult runIsolated(const std::function<std::vector<char>(ChildChannel&)>& call,
                           ProgressWatch& watch, long iterationBase) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return IsolatedRunner::inProcess(call, watch, iterationBase);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return IsolatedRunner::inProcess(call, watch, iterationBase);
    }
    if (pid == 0) {
        ::close(fds[0]);
        becomeChild(parent);
        IsolatedRunner::child(call, fds[1], iterationBase);
    }
    ::close(fds[1]);
    IsolatedResult r;
    r.iterations = iterationBase;
    Reader reader;
    bool open = true;
    while (open) {
        pollfd p{fds[0], POLLIN, 0};
        // A closed pipe also wakes the poll, and the read then returns 0 and ends the loop. A
        // timeout skips the read but still reaches the watch below.
        if (::poll(&p, 1, kLookEveryMs) > 0) open = reader.take(fds[0], r);
        if (!watch.poll(r.iterations, 0)) {
            ::kill(pid, SIGKILL);
            // Overrides an answer that arrived in this same pass.
            r.end = IsolatedResult::End::Stopped;
            break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (r.end == IsolatedResult::End::Answered || r.end == IsolatedResult::End::Stopped) return r;
    // A reason sent by the child is kept; the exit status speaks only for a child that sent none.
    if (r.failure.empty())
        r.failure = WIFSIGNALED(status)
                        ? "the solver ended by signal " + std::to_string(WTERMSIG(status))
                        : "the solver ended without an answer";
    return r;
}

}  // namespace oredit::solve
