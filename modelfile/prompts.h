// The file-name prompts: a model file's name (with the drive listing), and the name of a
// text file for output.
#pragma once

#include <filesystem>
#include <string>

#include "session/session.h"

namespace oredit {

// The normalised name, or an empty text when the user gave none.
std::string askModelFileName(Session& s);
// Leaves the answer in s.outputDevice; an empty answer gives "CON" and the target
// OutputTarget::FixedScreen.
void askOutputFileName(Session& s);
// True when `path` may be written: it does not exist yet, or the user agrees to replace it
// (the overwrite question on a line of its own, answered Y).
bool confirmReplace(Session& s, const std::filesystem::path& path);

}  // namespace oredit
