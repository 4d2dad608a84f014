#include "modelfile/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/errors.h"

namespace oredit {

namespace {

constexpr int kFileLocation = 540;

// A failure while creating or writing a file: a path that does not lead anywhere is a bad
// name here, never "file not found".
int writeErrorCode(int e) {
    int code = fileErrorCode(e);
    return code == err::fileNotFound || code == 76 ? err::badFileName : code;
}

}  // namespace

std::string readWholeFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) raiseError(fileErrorCode(errno), kFileLocation, "cannot open " + path.string());
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        raiseError(err::badFileName, kFileLocation + 1, path.string() + " is a folder");
    }
    std::string data;
    if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            raiseError(fileErrorCode(e), kFileLocation + 2, "cannot read " + path.string());
        }
        if (got == 0) break;
        data.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return data;
}

void replaceFile(const std::filesystem::path& path, std::string_view data) {
    std::filesystem::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        raiseError(writeErrorCode(errno), kFileLocation + 3, "cannot create " + path.string());
    auto failWith = [&](int e, int where, const std::string& what) {
        ::close(fd);
        ::unlink(tmp.c_str());
        raiseError(writeErrorCode(e), kFileLocation + where, what + " " + path.string());
    };
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t put = ::write(fd, data.data() + done, data.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            failWith(errno, 4, "cannot write");
        }
        done += static_cast<std::size_t>(put);
    }
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) failWith(errno, 5, "cannot write");
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        raiseError(writeErrorCode(e), kFileLocation + 6, "cannot write " + path.string());
    }
    // Keep the permissions of the file that is replaced.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) ::chmod(tmp.c_str(), old.st_mode & 07777);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        raiseError(writeErrorCode(e), kFileLocation + 7, "cannot replace " + path.string());
    }
}

}  // namespace oredit
