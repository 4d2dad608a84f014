// Run-time errors and the two function-key exits travel as exceptions to the one
// recovery procedure at the top of the editor.
#pragma once

#include <stdexcept>
#include <string>

namespace oredit {

// Error numbers the recovery knows by name; every other number gets the general message.
namespace err {
constexpr int invalidArgument = 5;
constexpr int overflow = 6;
constexpr int outOfMemory = 7;
constexpr int indexOutOfRange = 9;
constexpr int divisionByZero = 11;
constexpr int deviceTimeout = 24;
constexpr int deviceFault = 25;
constexpr int outOfPaper = 27;
constexpr int fileNotFound = 53;
constexpr int diskFull = 61;
constexpr int readPastEnd = 62;
constexpr int badFileName = 64;
constexpr int diskNotReady = 71;
}  // namespace err

// A run-time error: the error number and the location number shown in the general message.
// `detail` is for logs and tests only; the screen shows the message of the number.
class EditorError : public std::runtime_error {
  public:
    EditorError(int code, int location, const std::string& detail = {});
    int code() const { return code_; }
    int location() const { return location_; }

  private:
    int code_;
    int location_;
};

[[noreturn]] void raiseError(int code, int location, const std::string& detail = {});

// F9, and every path that ends the action early: hand the record back now.
struct HandBackRequest {};

// F10: end the program without handing back.
struct FarewellRequest {};

}  // namespace oredit

namespace oredit {
// The error number for a failed file operation, from the system's errno value:
// 53 file not found, 61 disk full, 64 bad file name, 70 permission denied, 76 path not
// found, 75 any other access error.
int fileErrorCode(int errnoValue);
}  // namespace oredit
