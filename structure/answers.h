// The one-line answers of the structural dialogues: the prompt, «? », one line.
#pragma once

#include <string>

#include "session/session.h"

namespace oredit {

// A decimal number; an empty answer counts as 0.
// An answer that is not wholly one number, or one beyond single precision, is refused with
// a message and the question is asked again.
double askNumber(Session& s, const std::string& prompt);
// A whole number (a number rounded, held within the 16-bit range).
int askWholeNumber(Session& s, const std::string& prompt);
// The line as typed.
std::string askText(Session& s, const std::string& prompt);
// Only "Y" (in normal form) is yes.
bool askYesNo(Session& s, const std::string& prompt);

// The menu entry's first step: the item text as title on row 1, the cursor at row 3.
void showDialogueTitle(Session& s, const std::string& title);

}  // namespace oredit
