// The record file: how the HostRecord travels between a host module and an editor.
// Binary, little-endian, versioned, in the field order of the record layout; host arrays
// are kept with their sizes and written compactly while all zero.
#pragma once

#include <filesystem>
#include <string>

#include "host/record.h"

namespace oredit {

// Reads a record file. A missing, truncated, foreign or inconsistent file raises
// RecordFileError with a one-line reason; the file is left as it is.
struct RecordFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
HostRecord loadRecord(const std::filesystem::path& file);
HostRecord loadRecordFromBytes(const std::string& bytes);

// Writes atomically: a temporary file in the same folder renamed over the old one.
void saveRecord(const HostRecord& rec, const std::filesystem::path& file);
std::string recordToBytes(const HostRecord& rec);

// The record as JSON (the --dump of the host stand-in).
std::string recordToJson(const HostRecord& rec);

}  // namespace oredit
