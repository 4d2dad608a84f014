// A model file that cannot be read as it stands: the error number and place go to the
// recovery, and the reason, with the line of the file it was found on, goes to the screen
// (row 24 of the read screen) and to standard error in batch runs.
#pragma once

#include <string>
#include <string_view>

#include "host/errors.h"

namespace oredit {

class ModelFileError : public EditorError {
  public:
    // `what` is the reason without its line: "the value is not a number: 'ABC'".
    ModelFileError(int code, int location, int line, const std::string& what);
    int line() const { return line_; }
    // "Line 7: the value is not a number: 'ABC'" (also what()).
    std::string reason() const { return what(); }

  private:
    int line_;
};

[[noreturn]] void refuseLine(int code, int location, int line, const std::string& what);

// A piece of the file as a reason quotes it: between single quotes, cut to 20 characters.
std::string quoted(std::string_view text);

}  // namespace oredit
