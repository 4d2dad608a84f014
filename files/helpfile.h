// Help text files are read by the sequential item rule: an item runs from the start of a
// line or from behind a comma to the next comma or the end of the line, counted from the
// first item of the file.
#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace oredit {

// Skips `skip` items and returns the next `count`. A file that ends before them raises
// error 62 (reading past the end of a file).
std::vector<std::string> readHelpItems(std::istream& in, int skip, int count);

// The same from a file; a file that cannot be opened raises error 53.
std::vector<std::string> readHelpItems(const std::filesystem::path& file, int skip, int count);

}  // namespace oredit
