// Steps and expected texts that several end-to-end scenarios share: the "Plan One" model
// (maximise 3X1 + 2X2 - X3; X1 + X2 + X3 <= 10, 2X1 - X2 >= 2, X2 + X3 = 5; X1 <= 40,
// X3 <= 8; X2 integer) and how it is typed in.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/terminal.h"

namespace oredit::e2e {

// The header form: one value a field, each left with Enter.
void fillHeaderForm(Terminal& t, const std::vector<std::string>& values);
// Starts orvane on a new model and types Plan One in free format, up to the "?= " prompt.
void enterPlanOneFreeFormat(Terminal& t);
// The read screen (entry 3) of `editor` on `file` into `record`; orvane's MPS question is
// answered with `mps`. Ends with the done text and the hand-back.
void readModelFile(Terminal& t, const std::string& editor, const std::string& file,
                   const std::string& mps = "n", const std::string& record = "r.rec");
// The save screen (entry 6) of `editor` writing r.rec's model to `file` (a new file).
void saveModelFile(Terminal& t, const std::string& editor, const std::string& file,
                   const std::string& mps = "n");
// Reads PLAN.DAT of the working folder into r.rec.
void readPlanOne(Terminal& t);
// "Q" at the "?= " prompt, "y" to the question; the editor hands back to TORVA.
void quitFreeFormat(Terminal& t);

// Plan One as the DM command lists it (trailing blanks dropped).
extern const std::vector<std::string> kPlanOneListing;
// Plan One's model file, byte for byte.
std::string planOneModelFile();
// The model fields of a record dump that two ways of entering one model agree on.
extern const char* const kModelFields[12];

}  // namespace oredit::e2e
