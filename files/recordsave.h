// The record file written as every file of the package is: aside, then renamed over the
// old one, so a failed write leaves the old record whole (host/recordfile.h makes the bytes
// and reads them back).
#pragma once

#include <filesystem>

#include "host/record.h"

namespace oredit {

// A failure raises RecordFileError with the system's reason; the file is not named.
void saveRecord(const HostRecord& rec, const std::filesystem::path& file);

}  // namespace oredit
