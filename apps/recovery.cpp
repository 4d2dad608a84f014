#include "apps/recovery.h"

#include "console/keys.h"
#include "console/lines.h"
#include "host/errors.h"

namespace oredit {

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
