// Run-time errors and the two function-key exits travel as exceptions to the one
// recovery procedure at the top of the editor. This header is also the one registry of
// error numbers and location numbers: a new error takes its number and its place here.
#pragma once

#include <stdexcept>
#include <string>

namespace oredit {

// Error numbers. The recovery gives some of them their own messages; every other number
// gets the general message, which shows the number and the location.
namespace err {
constexpr int syntaxError = 2;  // a line of a file that is no line of its format
constexpr int invalidArgument = 5;
constexpr int overflow = 6;
constexpr int outOfMemory = 7;
constexpr int indexOutOfRange = 9;
constexpr int duplicateDefinition = 10;  // a name a file gives twice
constexpr int divisionByZero = 11;
constexpr int typeMismatch = 13;  // a number was expected and something else stood there
constexpr int deviceTimeout = 24;
constexpr int deviceFault = 25;
constexpr int outOfPaper = 27;
constexpr int internalError = 51;  // an unexpected internal failure: no other number fits
constexpr int fileNotFound = 53;
constexpr int diskFull = 61;
constexpr int readPastEnd = 62;
constexpr int badFileName = 64;
constexpr int permissionDenied = 70;
constexpr int diskNotReady = 71;
constexpr int fileAccessError = 75;  // any other failure of a file operation
constexpr int pathNotFound = 76;
}  // namespace err

// Location numbers: the place where an error arose, shown in the general message. Each
// library numbers its places within its own range, so a number names one place and says
// which layer raised it. 1000 on are free for a library that raises its first error.
struct LocationRange {
    int first;
    int last;
};

namespace loc {

// A location of `range`; a number outside it does not compile.
consteval int in(LocationRange range, int number) {
    if (number < range.first || number > range.last) throw "location outside its range";
    return number;
}

// apps/: the editor's main line, the hand-back.
constexpr LocationRange apps{1, 99};
constexpr int entryModeOutOfRange = in(apps, 10);
constexpr int unexpectedFailure = in(apps, 11);  // a standard exception reached the top
constexpr int saveAfterRecordWrite = in(apps, 30);  // the model save offered at hand-back

// hostprogram/: the host menu.
constexpr LocationRange hostprogram{100, 199};
constexpr int hostMenu = in(hostprogram, 100);

// session/: the output channel and the screen print.
constexpr LocationRange session{200, 219};
constexpr int outputFileName = in(session, 200);
constexpr int screenPrint = in(session, 202);
constexpr int outputClose = in(session, 210);
constexpr int outputWrite = in(session, 211);

// console/: the form fields.
constexpr LocationRange console{220, 299};
constexpr int fieldValueTooLarge = in(console, 220);  // a field's number beyond single range

// platform/: printer, drives and help files of the running system.
constexpr LocationRange platform{300, 399};
constexpr int printerCommand = in(platform, 300);
constexpr int printerFile = in(platform, 301);
constexpr int listFolder = in(platform, 302);
constexpr int helpFileSearch = in(platform, 303);

// fixedform/: the form screens.
constexpr LocationRange fixedform{400, 499};
constexpr int nameTableFull = in(fixedform, 400);
constexpr int headerCountTooLarge = in(fixedform, 401);  // a count beyond 16 bits

// modelfile/: the native model file and the file prompts in the 500s, MPS in the 800s.
constexpr LocationRange modelfile{500, 899};
constexpr int modelFileItem = in(modelfile, 510);
constexpr int modelNotHeld = in(modelfile, 520);  // a file the record cannot hold
constexpr int modelNotWritable = in(modelfile, 521);
constexpr int modelFileOpen = in(modelfile, 540);
constexpr int modelFileNotRegular = in(modelfile, 541);
constexpr int modelFileRead = in(modelfile, 542);
constexpr int driveWithoutFolder = in(modelfile, 570);
constexpr int driveListing = in(modelfile, 571);
constexpr int mpsNotInEditor = in(modelfile, 870);
constexpr int mpsRead = in(modelfile, 871);
constexpr int mpsEndsEarly = in(modelfile, 872);
constexpr int mpsNoColumns = in(modelfile, 873);
constexpr int mpsNoRhs = in(modelfile, 874);
constexpr int mpsTooManyNames = in(modelfile, 876);  // columns or rows
constexpr int mpsTooManyCoefficients = in(modelfile, 877);
constexpr int mpsValueNotNumber = in(modelfile, 878);
constexpr int mpsValueTooLarge = in(modelfile, 879);
constexpr int mpsWrite = in(modelfile, 880);
constexpr int mpsValueNotFinite = in(modelfile, 881);
constexpr int mpsLineLayout =
    in(modelfile, 882);                         // a line in neither the fixed nor the free layout
constexpr int mpsSection = in(modelfile, 883);  // a section the reader does not know
constexpr int mpsRowType = in(modelfile, 884);
constexpr int mpsRowTwice = in(modelfile, 885);
constexpr int mpsColumnSplit = in(modelfile, 886);
constexpr int mpsObjectiveSense = in(modelfile, 887);
constexpr int mpsNoPlace = in(modelfile, 888);  // a part of the file the editor's model cannot hold
constexpr int mpsQuadraticTwice = in(modelfile, 889);
constexpr int mpsGoalModel = in(modelfile, 890);  // a goal model has no MPS form

// host/: the store.
constexpr LocationRange host{900, 919};
constexpr int arrayIndex = in(host, 900);
constexpr int tableIndex = in(host, 901);  // a two-index array
constexpr int headerValueIndex = in(host, 902);
constexpr int nodeIndex = in(host, 910);
constexpr int nodePoolFull = in(host, 911);

// files/: the help text, typed file names and the save routine.
constexpr LocationRange files{920, 999};
constexpr int helpFileShort = in(files, 920);
constexpr int helpFileMissing = in(files, 921);
constexpr int typedDrive = in(files, 930);
constexpr int fileSave = in(files, 940);

}  // namespace loc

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

// The message of an error on row 25: the table's own text, or "Error 62 on line 862".
std::string errorMessage(int code, int location);

// The error number for a failed file operation, from the system's errno value: file not
// found, disk full, bad file name, permission denied, path not found, disk not ready (a
// wait that timed out), or any other access error.
int fileErrorCode(int errnoValue);

// F9, and every path that ends the action early: hand the record back now.
struct HandBackRequest {};

// F10: end the program without handing back.
struct FarewellRequest {};

}  // namespace oredit
