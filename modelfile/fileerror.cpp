/*
 * Builds the line prefix into the message once, when the error is constructed, so what() and
 * reason() give the same text.
 */
#include "modelfile/fileerror.h"

namespace oredit {

ModelFileError::ModelFileError(int code, int location, int line, const std::string& what)
    : EditorError(code, location, "Line " + std::to_string(line) + ": " + what), line_(line) {}

void refuseLine(int code, int location, int line, const std::string& what) {
    throw ModelFileError(code, location, line, what);
}

std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 20;
    // A text of 20 bytes still appears whole; one of 21 is cut to 20 and three dots.
    if (text.size() > kShown) return "'" + std::string(text.substr(0, kShown)) + "...'";
    return "'" + std::string(text) + "'";
}

}  // namespace oredit
