// The process side of the programs: the record file on the way in, and the replacement of
// the process by the next program on the way out.
#pragma once

#include <optional>
#include <string>

#include "host/record.h"

namespace oredit {

// Loads the record file for an editor of `kind`. A missing file gives a fresh record
// unless `mustExist`; an unreadable or foreign one gives nullopt and a one-line reason.
std::optional<HostRecord> loadRecordFor(const std::string& file, EditorKind kind, bool mustExist,
                                        std::string& error);

// Replaces the process by `program` (lower case, beside this executable) with
// --record FILE. Returns only on failure, with the reason.
std::string execBeside(const std::string& program, const std::string& recordFile);

std::string lowerCase(std::string text);

}  // namespace oredit
