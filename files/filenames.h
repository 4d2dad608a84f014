// How a file name typed at a prompt becomes a path. A name may begin with a drive ("A:",
// "B:" or "C:", either case): it is then looked up in that drive's folder, otherwise in
// the current one. Folders in the name ("/" or "\" between them) are followed part by
// part, each part matched without regard to letter case, as the prompts raise names to
// capitals. A part that matches nothing is kept as given from there on.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace oredit {

using DriveLookup = std::function<std::optional<std::filesystem::path>(char drive)>;

// Raises EditorError 71 ("Disk not ready") for a drive that has no folder, or whose folder
// is not there.
std::filesystem::path resolveTypedName(const std::string& name,
                                       const std::filesystem::path& currentDirectory,
                                       const DriveLookup& driveDirectory);

// Finds `name` in `dir` without regard to letter case; the exact name wins.
std::optional<std::filesystem::path> findCaseInsensitive(const std::filesystem::path& dir,
                                                         const std::string& name);

}  // namespace oredit
