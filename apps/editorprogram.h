// The whole of an editor program (orvane, taberin, muskal): the command line and the record
// on the way in, the editor's main line on the terminal, and the hand-back or the farewell.
// Each program's main names its variant and calls this.
#pragma once

#include "host/variant.h"

namespace oredit {

// Returns the process's exit status (when the hand-back does not replace the process).
int runEditorProgram(int argc, char** argv, EditorKind kind);

}  // namespace oredit
