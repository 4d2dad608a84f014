// JSON texts of the store's strings and numbers, for the programs' machine-readable output.
#pragma once

#include <string>
#include <string_view>

namespace oredit {

// `text` (code page 437 bytes) as a JSON string, quotes included: printable ASCII as it is,
// every other character as a \u escape of its Unicode code point (control bytes by their own
// value), so the output is plain ASCII whatever the names hold.
void appendJsonString(std::string& out, std::string_view text);

// The shortest text that reads back to `v` ("0" for -0); "null" for NaN and infinities,
// which JSON has no number for.
void appendJsonNumber(std::string& out, double v);

}  // namespace oredit
