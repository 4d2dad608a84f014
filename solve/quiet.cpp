#include "solve/quiet.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace oredit::solve {

namespace {

// Points `fd` at `target`; returns a copy of what it pointed at before, or -1.
int redirect(int fd, int target) {
    const int saved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (saved < 0) return -1;
    if (::dup2(target, fd) < 0) {
        ::close(saved);
        return -1;
    }
    return saved;
}

void putBack(int fd, int saved) {
    if (saved < 0) return;
    ::dup2(saved, fd);
    ::close(saved);
}

}  // namespace

QuietOutput::QuietOutput() {
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    savedOut_ = redirect(STDOUT_FILENO, null);
    if (::isatty(STDERR_FILENO)) savedErr_ = redirect(STDERR_FILENO, null);
    ::close(null);
}

QuietOutput::~QuietOutput() {
    // What the libraries left in the buffers goes to /dev/null with them.
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    putBack(STDOUT_FILENO, savedOut_);
    putBack(STDERR_FILENO, savedErr_);
}

}  // namespace oredit::solve
