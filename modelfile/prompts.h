// The file-name prompts: a model file's name (with the drive listing), and the name of a
// text file for output.
#pragma once

#include <string>

#include "console/session.h"

namespace oredit {

// The normalised name, or an empty text when the user gave none.
std::string askModelFileName(Session& s);
// Leaves the answer in s.outputDevice; an empty answer gives "CON" and outputTarget 1. A
// name of an existing file (matched without regard to case) is taken only when the user
// agrees to replace it; otherwise another name is asked for.
void askOutputFileName(Session& s);
// True when `name` is no existing file, or when the user answers "Y" to the question
// whether to replace it: asked after a blank line, or at `row` and `column` when given.
bool replaceAgreed(Session& s, const std::string& name, int row = 0, int column = 1);

}  // namespace oredit
