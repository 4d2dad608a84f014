// The in-place field editor of the form screens, and the field read-back: the screen is
// the field's buffer.
#pragma once

#include <string>

#include "console/ui.h"

namespace oredit {

// What a field takes and how its free places show: any character or only the numeric ones
// (digits, blank, sign, point, E), padded with blanks or with "_".
enum class FieldMode : int {
    Text = 1,
    TextUnderscored = 2,
    Number = 3,
    NumberUnderscored = 4,
};

struct FieldExit {
    int key = 0;      // 0, or key::Home, Up, PgUp, End, Down, PgDn or CtrlEnd
    int leftOut = 0;  // -1 when Backspace or Left was pressed at the first position
};
FieldExit editField(Ui& s, int row, int column, int width, FieldMode mode);

// The characters of the field taken back from the screen, blanks and underscores dropped
// (kept while the program says fields keep their blanks).
std::string readFieldBack(Ui& s, int row, int column, int width);

// The standard numeric conversion of a field text: its leading number, 0 when none,
// rounded to single precision. A number beyond single precision is an arithmetic overflow
// (error 6), raised before anything is stored.
float fieldValue(const std::string& text);

}  // namespace oredit
