// The one error recovery: the message of an error number on row 25, one key, and then
// hand-back or (while a model file is read) the read screen from its first step.
#pragma once

#include "session/session.h"

namespace oredit {

enum class RecoveryChoice { HandBack, RestartRead };

RecoveryChoice recoverFromError(Session& s, int code, int location);

}  // namespace oredit
