/*
 * A printer command is started as a child process, and its standard input is handed back as an
 * output stream. Characters gather in a 4096-byte buffer that is written to the pipe when it fills
 * or is flushed. A second pipe carries the errno of a failed exec, so the opener knows whether the
 * command started before it returns. Destroying the stream flushes it, closes the pipe and blocks
 * until the command exits.
 */
#include "platform/printerpipe.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <streambuf>
#include <vector>

namespace oredit {

namespace {

// Writes into the pipe; a write that fails (the command has gone) puts the stream in a
// failed state instead of ending the editor with SIGPIPE.
class PipeBuffer : public std::streambuf {
  public:
    PipeBuffer(int fd, pid_t child) : fd_(fd), child_(child) {
        setp(buffer_, buffer_ + sizeof buffer_);
    }
    ~PipeBuffer() override {
        sync();
        ::close(fd_);
        // The pipe is closed before this wait: a command that reads to the end of its input would
        // otherwise never exit.
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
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
        while (p < pptr()) {
            ssize_t n = ::write(fd_, p, static_cast<std::size_t>(pptr() - p));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // The unsent characters are dropped, so the buffer has room again and only the -1
                // tells of the loss.
                setp(buffer_, buffer_ + sizeof buffer_);
                return -1;
            }
            p += n;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return 0;
    }

    int fd_;
    pid_t child_;
    char buffer_[4096];
};

class PipeStream : public std::ostream {
  public:
    // buffer_ is built after the ostream base, so the base starts with a null buffer and badbit
    // set; rdbuf() then attaches the real buffer and clears that state.
    PipeStream(int fd, pid_t child) : std::ostream(nullptr), buffer_(fd, child) { rdbuf(&buffer_); }

  private:
    PipeBuffer buffer_;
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

std::unique_ptr<std::ostream> openPrinterPipe(const std::string& commandLine) {
    std::vector<std::string> words = splitWords(commandLine);
    if (words.empty()) return nullptr;
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    // A broken pipe must come back as a failed write, not end the program.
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
    // Gives 0 bytes once a successful exec has closed the child's end, or the errno if exec
    // failed. The parent must have closed its own report[1] by now, or a successful start would
    // leave this read waiting for ever.
    while ((n = ::read(report[0], &childErrno, sizeof childErrno)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n > 0) {
        ::close(data[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return nullptr;
    }
    return std::make_unique<PipeStream>(data[1], child);
}

}  // namespace oredit
