// The screen printed: on F8 to the printer, and as a page of the fixed-format output.
#pragma once

#include <string>
#include <string_view>

#include "session/session.h"

namespace oredit {

// Screen prints: rows 1 to 24, translated for a plain-text printer (printerIsPlainText, to
// the printer) or always (to the output channel).
std::string translateForPrint(std::string_view row);
void copyScreenToPrinter(Session& s);
void copyScreenToOutput(Session& s);

}  // namespace oredit
