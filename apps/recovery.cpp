#include "apps/recovery.h"

#include "console/keys.h"
#include "console/lines.h"
#include "host/errors.h"

namespace oredit {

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

RecoveryChoice recoverFromError(Session& s, int code, int location) {
    // The save screen learns that its file is new by testing for it, not through a
    // "File not found" raised here, so no error is passed over in its context.
    resetColours(s);
    std::string message =
        errorMessage(code, location) + "! Esc -- Function menu; Other key -- Resume";
    KeyAnswer answer = oneKeyAnswer(s, message);
    if (answer.code == key::PgUp) return RecoveryChoice::HandBack;
    if (s.errorContext == ErrorContext::ReadScreen) {
        s.closeAllFiles();
        return RecoveryChoice::RestartRead;
    }
    return RecoveryChoice::HandBack;
}

}  // namespace oredit
