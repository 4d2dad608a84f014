#include "files/filesave.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <functional>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "host/errors.h"

namespace oredit {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkDepth = 40;
// Temporaries are ".NAME" + kTag + pid + "-" + six characters of mkstemp.
constexpr std::string_view kTag = ".oredit-";
constexpr std::size_t kRandomPart = 6;
// A name may use up to 255 bytes: the temporary of a long name keeps only its start, so
// that the dot, tag, pid (up to ten digits) and random part still fit.
constexpr std::size_t kMaxStem = 255 - 1 - kTag.size() - 10 - 1 - kRandomPart;

std::string temporaryStem(const std::string& target) {
    return target.substr(0, kMaxStem);
}

[[noreturn]] void fail(int e, const std::string& what) {
    throw std::system_error(e, std::generic_category(), what);
}

// The letters mkstemp puts in place of the X's.
bool isTemplateLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The pid in the rest of a temporary's name after ".STEM" (kTag, pid, "-", random part),
// or 0 when `rest` is no such text.
long temporaryPid(std::string_view rest) {
    if (rest.substr(0, kTag.size()) != kTag) return 0;
    rest.remove_prefix(kTag.size());
    long pid = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || pid <= 0) return 0;
    std::string_view tail(p, static_cast<std::size_t>(rest.data() + rest.size() - p));
    if (tail.size() != kRandomPart + 1 || tail[0] != '-') return 0;
    for (char c : tail.substr(1))
        if (!isTemplateLetter(c)) return 0;
    return pid;
}

// The pid in `name` when it is one of our temporaries for a target of that stem, else 0.
long ourTemporaryPid(const std::string& name, const std::string& stem) {
    if (name.size() <= stem.size() + 1 || name[0] != '.' || name.compare(1, stem.size(), stem) != 0)
        return 0;
    return temporaryPid(std::string_view(name).substr(stem.size() + 1));
}

// Removes the temporaries for `target` left by processes that no longer run (a kill during
// a save): regular files of this user named as this routine names them. A process that
// still runs may be saving right now: its temporary stays. Nothing else is ours to remove,
// whatever its name looks like ("NAME.tmp1234" is the user's own).
void removeStaleTemporaries(const fs::path& dir, const std::string& target) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return;
    const std::string stem = temporaryStem(target);
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        long pid = ourTemporaryPid(name, stem);
        if (pid == 0 || pid > std::numeric_limits<pid_t>::max() || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        ::unlink(entry.path().c_str());
    }
}

mode_t newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A failure while creating or writing a file: a path that does not lead anywhere is a bad
// name here, never "file not found".
int writeErrorCode(int e) {
    int code = fileErrorCode(e);
    return code == err::fileNotFound || code == err::pathNotFound ? err::badFileName : code;
}

constexpr int kStallMs = 5000;
bool (*gWaitInterrupted)() = nullptr;

long long nowMs() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Waits for room on a descriptor that would block: 0 when there is room, ETIMEDOUT when
// none came within kStallMs, EINTR when a signal broke the wait and an end is asked.
int waitForRoom(int fd) {
    const long long deadline = nowMs() + kStallMs;
    for (;;) {
        const long long left = deadline - nowMs();
        if (left <= 0) return ETIMEDOUT;
        struct pollfd pfd {
            fd, POLLOUT, 0
        };
        int r = ::poll(&pfd, 1, static_cast<int>(left));
        if (r > 0) return 0;  // room, or an error that the next write reports
        if (r == 0) return ETIMEDOUT;
        if (errno != EINTR) return errno;
        if (gWaitInterrupted != nullptr && gWaitInterrupted()) return EINTR;
    }
}

// Regular files never make a write wait; a FIFO or a device may, each time at most
// kStallMs without taking a byte.
void writeAll(int fd, std::string_view data, const std::function<void(int)>& onError) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t put = ::write(fd, data.data() + done, data.size() - done);
        if (put < 0) {
            int e = errno;
            if (e == EINTR) continue;
            if (e == EAGAIN || e == EWOULDBLOCK) e = waitForRoom(fd);
            if (e == 0) continue;
            onError(e);
            return;
        }
        done += static_cast<std::size_t>(put);
    }
}

// While it lives, a reader that goes away makes a write fail (EPIPE) instead of ending the
// program with SIGPIPE.
class PipeSignalIgnored {
  public:
    PipeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &saved_);
    }
    ~PipeSignalIgnored() { ::sigaction(SIGPIPE, &saved_, nullptr); }
    PipeSignalIgnored(const PipeSignalIgnored&) = delete;
    PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

  private:
    struct sigaction saved_ {};
};

// A device or a FIFO has no contents to keep: it is written as it stands. Opened and
// written without blocking: a FIFO without a reader is refused at once, and one whose
// reader stops taking the text fails after kStallMs instead of hanging.
void writeInPlace(const fs::path& file, const TextProducer& produce) {
    PipeSignalIgnored guard;
    int fd = ::open(file.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fail(errno, "cannot open " + file.string());
    try {
        produce([&](std::string_view piece) {
            writeAll(fd, piece, [&](int e) { fail(e, "cannot write " + file.string()); });
        });
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) fail(errno, "cannot write " + file.string());
}

TextProducer wholeText(std::string_view data) {
    return [data](const std::function<void(std::string_view)>& put) { put(data); };
}

}  // namespace

fs::path saveTarget(const fs::path& path) {
    fs::path p = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::error_code ec;
        fs::path to = fs::read_symlink(p, ec);
        if (ec) return p;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    fail(ELOOP, "too many links");
}

bool isSaveTemporaryName(std::string_view fileName) {
    if (fileName.size() < 2 || fileName[0] != '.') return false;
    for (std::size_t at = fileName.find(kTag, 1); at != std::string_view::npos;
         at = fileName.find(kTag, at + 1)) {
        if (at > 1 && temporaryPid(fileName.substr(at)) != 0) return true;
    }
    return false;
}

void writeFileAtomically(const fs::path& path, std::string_view data) {
    writeFileAtomically(path, wholeText(data));
}

void writeFileAtomically(const fs::path& path, const TextProducer& produce) {
    const fs::path file = saveTarget(path);
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    struct stat old {};
    const bool exists = ::stat(file.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) fail(EISDIR, file.string() + " is a folder");
    if (exists && !S_ISREG(old.st_mode)) {
        writeInPlace(file, produce);
        return;
    }
    const std::string target = file.filename().string();
    removeStaleTemporaries(dir, target);

    std::string tmpl = (dir / ("." + temporaryStem(target) + std::string(kTag) +
                               std::to_string(::getpid()) + "-" + std::string(kRandomPart, 'X')))
                           .string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    // mkostemp creates with O_EXCL: a link planted at the name makes it pick another.
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) fail(errno, "cannot create a temporary file for " + file.string());
    auto abandon = [&](int e, const std::string& what) {
        ::close(fd);
        ::unlink(name.data());
        fail(e, what + " " + file.string());
    };
    try {
        produce([&](std::string_view piece) {
            writeAll(fd, piece, [&](int e) { fail(e, "cannot write " + file.string()); });
        });
    } catch (...) {
        ::close(fd);
        ::unlink(name.data());
        throw;
    }
    // A replaced file keeps its permissions; a new one gets the usual ones.
    mode_t mode = exists ? (old.st_mode & 07777) : newFileMode();
    if (::fchmod(fd, mode) != 0) abandon(errno, "cannot set the permissions of");
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) abandon(errno, "cannot write");
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(name.data());
        fail(e, "cannot write " + file.string());
    }
    if (::rename(name.data(), file.c_str()) != 0) {
        int e = errno;
        ::unlink(name.data());
        fail(e, "cannot replace " + file.string());
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void setSaveWaitInterruption(bool (*interrupted)()) {
    gWaitInterrupted = interrupted;
}

void replaceFile(const fs::path& path, std::string_view data) {
    replaceFile(path, wholeText(data));
}

void replaceFile(const fs::path& path, const TextProducer& produce) {
    try {
        writeFileAtomically(path, produce);
    } catch (const std::system_error& e) {
        raiseError(writeErrorCode(e.code().value()), loc::fileSave, e.what());
    }
}

}  // namespace oredit
