/*
 * Opens, checks and reads a file through one descriptor, turning system failures into raised
 * errors.
 */
#include "modelfile/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/errors.h"

namespace oredit {

std::string readWholeFile(const std::filesystem::path& path) {
    // Opened without blocking: a FIFO without a writer must not hold the read for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        raiseError(fileErrorCode(errno), loc::modelFileOpen, "cannot open " + path.string());
    struct stat st {};
    // Tested on the open descriptor, not the path, so the file checked is the one read even if the
    // name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        raiseError(err::badFileName, loc::modelFileNotRegular,
                   path.string() + " is not a regular file");
    }
    std::string data;
    // The size only saves regrowth: the loop ends at a read of 0 bytes, not at this count.
    if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Kept before close, which may overwrite errno.
            int e = errno;
            ::close(fd);
            raiseError(fileErrorCode(e), loc::modelFileRead, "cannot read " + path.string());
        }
        if (got == 0) break;
        data.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return data;
}

}  // namespace oredit
