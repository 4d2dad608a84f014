#include "host/errors.h"

#include <cerrno>

namespace oredit {

EditorError::EditorError(int code, int location, const std::string& detail)
    : std::runtime_error(detail.empty() ? "error " + std::to_string(code) : detail),
      code_(code),
      location_(location) {}

void raiseError(int code, int location, const std::string& detail) {
    throw EditorError(code, location, detail);
}

int fileErrorCode(int e) {
    switch (e) {
        case ENOENT:
            return err::fileNotFound;
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return err::diskFull;
        case ENAMETOOLONG:
        case EINVAL:
        case EISDIR:
            return err::badFileName;
        case EACCES:
        case EPERM:
        case EROFS:
            return err::permissionDenied;
        case ENOTDIR:
            return err::pathNotFound;
        case ETIMEDOUT:
            return err::diskNotReady;
        default:
            return err::fileAccessError;
    }
}

}  // namespace oredit
