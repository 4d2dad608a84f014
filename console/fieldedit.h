// The in-place field editor of the form screens, and the field read-back: the screen is
// the field's buffer.
#pragma once

#include <string>

#include "console/session.h"

namespace oredit {

// Field modes: 1 any character, blank padding; 2 any character, "_" padding; 3 numeric
// characters, blank padding; 4 numeric, "_" padding.
struct FieldExit {
    int key = 0;      // 0, or key::Home, Up, PgUp, End, Down, PgDn or CtrlEnd
    int leftOut = 0;  // -1 when Backspace or Left was pressed at the first position
};
FieldExit editField(Session& s, int row, int column, int width, int mode);

// The characters of the field taken back from the screen, blanks and underscores dropped
// (kept while editingState is KeepBlanks).
std::string readFieldBack(Session& s, int row, int column, int width);

// The standard numeric conversion of a field text: its leading number, 0 when none,
// rounded to single precision.
float fieldValue(const std::string& text);

}  // namespace oredit
