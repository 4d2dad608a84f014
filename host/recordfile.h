// The record file: how the HostRecord travels between a host module and an editor.
// Binary, little-endian, versioned, in the field order of the record layout; host arrays
// are kept with their sizes and written compactly while all zero.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "host/record.h"

namespace oredit {

// Reads a record file. A missing, truncated, foreign or inconsistent file raises
// RecordFileError with a one-line reason; the file is left as it is. The reasons of the
// loader and of saveRecord do not name the file: the caller does.
struct RecordFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
HostRecord loadRecord(const std::filesystem::path& file);
// The same, refusing a record of another editor's layout.
HostRecord loadRecord(const std::filesystem::path& file, EditorKind expected);
HostRecord loadRecordFromBytes(const std::string& bytes);

// The bytes of the record file; saveRecord (files/recordsave.h) writes them.
std::string recordToBytes(const HostRecord& rec);

// The record as JSON (the --dump of the host stand-in): every simple field by name, the
// host texts and header values, the model arrays over the places in use, coefficients as
// [i, j, value], the names 1..n and every array's size. Texts are code page 437 bytes:
// printable ASCII stands as itself, control bytes as \u00XX, bytes 128..255 as the \u
// escape of the character they show. Numbers that are not finite are null.
std::string recordToJson(const HostRecord& rec);
// The same text written to `out` as it is made; memory stays bounded by the record.
void writeRecordJson(const HostRecord& rec, std::ostream& out);

}  // namespace oredit
