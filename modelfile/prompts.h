// The file-name prompts: a model file's name (with the drive listing), and the name of a
// text file for output.
#pragma once

#include <string>

#include "console/session.h"

namespace oredit {

// The normalised name, or an empty text when the user gave none.
std::string askModelFileName(Session& s);
// Leaves the answer in s.outputDevice; an empty answer gives "CON" and outputTarget 1.
void askOutputFileName(Session& s);

}  // namespace oredit
