// Fixed-column MPS files (orvane).
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "host/record.h"

namespace oredit {

struct MpsReadReport {
    // entries the store cannot hold: ranges, objective right-hand sides, semi-continuity
    int passedOver = 0;
    int ranges = 0;  // of those, the RANGES entries
};

// Reads the text of an MPS file into `rec` (a record taken over by the caller only when the
// whole read succeeds). Raises EditorError on a file that ends early or holds a value that
// is no number or beyond single precision, ModelRefused (naming the limit) on one past the
// store's limits; the store is re-created only once the whole text is known to fit.
MpsReadReport readMpsText(std::string_view text, HostRecord& rec);
// The same, from a stream read to its end.
MpsReadReport readMpsFile(std::istream& in, HostRecord& rec);

// Writes the model as MPS; packColumns() must have run. The text goes to `put` a chunk at
// a time, in order, without being whole anywhere. A model holding a value that no file
// carries (see unwritableValue) raises error 6 before anything goes to `put`.
void writeMpsFile(const HostRecord& rec, const std::function<void(std::string_view)>& put);
// The same text into a stream; a stream that has failed once the text is written raises
// error 61.
void writeMpsFile(const HostRecord& rec, std::ostream& out);

// The value field of a written line: the shortest text (at most 12 characters) that reads
// back to the same single-precision value, or the nearest text that fits; "0" for 0.
std::string mpsNumberText(float value);

}  // namespace oredit
