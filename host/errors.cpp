/*
 * Carries a failure from where it arises to the text shown for it. fileErrorCode turns an errno
 * value into an error number, raiseError throws that number together with a location, and
 * errorMessage words the pair for the one who catches it.
 */
#include "host/errors.h"

#include <cerrno>

namespace oredit {

// With no detail given, what() still has a text: code 62 gives "error 62".
EditorError::EditorError(int code, int location, const std::string& detail)
    : std::runtime_error(detail.empty() ? "error " + std::to_string(code) : detail),
      code_(code),
      location_(location) {}

void raiseError(int code, int location, const std::string& detail) {
    throw EditorError(code, location, detail);
}

std::string errorMessage(int code, int location) {
    switch (code) {
        case err::deviceTimeout:
        case err::deviceFault:
        case err::outOfPaper:
            return "Printer not ready";
        case err::fileNotFound:
            return "File not found";
        case err::diskFull:
            return "Disk full";
        case err::badFileName:
            return "Bad file name";
        case err::diskNotReady:
            return "Disk not ready";
        case err::outOfMemory:
            return "Not enough memory";
        default:
            break;
    }
    // Each number is written with one leading blank, as numbers are printed.
    return "Error " + std::to_string(code) + " on line " + std::to_string(location);
}

int fileErrorCode(int e) {
    switch (e) {
        case ENOENT:
            return err::fileNotFound;
        // A full disk, the file size limit and a used-up quota are all reported as a full disk.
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
