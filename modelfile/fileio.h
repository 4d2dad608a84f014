// Whole-file reading of the model files; saving goes through files/filesave.h.
#pragma once

#include <filesystem>
#include <string>

#include "files/filesave.h"

namespace oredit {

// The whole file in one buffer. Raises EditorError: 53 when it does not exist, 64 when the
// name is not a regular file (a folder, a FIFO, a device), otherwise the error number of
// the system's failure.
std::string readWholeFile(const std::filesystem::path& path);

}  // namespace oredit
