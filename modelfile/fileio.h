// Whole-file reading and safe replacement of the model files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace oredit {

// The whole file in one buffer. Raises EditorError: 53 when it does not exist, 64 when the
// name is a folder, otherwise the error number of the system's failure.
std::string readWholeFile(const std::filesystem::path& path);

// Writes `data` to a temporary file beside `path` and renames it over `path` once complete,
// so a failed save leaves the old file whole and no temporary file behind. Raises
// EditorError: 61 disk full, 64 bad file name, or the number of the system's failure;
// never 53, which would tell the save that its file is new.
void replaceFile(const std::filesystem::path& path, std::string_view data);

}  // namespace oredit
