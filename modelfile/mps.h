// Fixed-column MPS files (orvane).
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "host/record.h"

namespace oredit {

struct MpsReadReport {
    int passedOver = 0;  // entries the store cannot hold (ranges, objective right-hand sides)
};

// Reads an MPS file into `rec` (a record taken over by the caller only when the whole read
// succeeds). The stream must be seekable: the file is read twice. Raises EditorError on a
// file that ends early or passes the store's limits.
MpsReadReport readMpsFile(std::istream& in, HostRecord& rec);

// Writes the model as MPS; packColumns() must have run.
void writeMpsFile(const HostRecord& rec, std::ostream& out);

// The value field of a written line: the shortest text (at most 12 characters) that reads
// back to the same single-precision value, or the nearest text that fits; "" for 0.
std::string mpsNumberText(float value);

}  // namespace oredit
