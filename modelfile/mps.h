// MPS files: read in the fixed and the free layout; written in the fixed one.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "host/record.h"

namespace oredit {

struct MpsReadReport {
    // Entries the store cannot hold: semi-continuity, ranges of the objective row.
    int passedOver = 0;
    int rangedRows = 0;              // held as two constraints each
    bool objectiveConstant = false;  // a right-hand side of the objective row, passed over
};

// Reads the text of an MPS file into `rec` (a record taken over by the caller only when the
// whole read succeeds). The file is read by the fixed columns, or by blanks throughout when
// a data line stands outside them (or two words share a field) and reads by blanks. Raises
// ModelFileError, with the line, for a file that is neither (a line in neither layout, a
// value that is no number or beyond single precision, a row given twice, a column split by
// another, a section out of place), 62 when it ends early; ModelRefused for a model past
// the store's limits or with a part the editor's model cannot hold (a quadratic objective
// in orvane, integer columns in muskal); error 5 in an editor of goal models. The store is
// re-created only once the whole text is known to fit.
MpsReadReport readMpsText(std::string_view text, HostRecord& rec);
// The same, from a stream read to its end.
MpsReadReport readMpsFile(std::istream& in, HostRecord& rec);

// Writes the model as MPS; packColumns() must have run where the editor packs (a store
// without packing gives its columns from its rows). A quadratic model gets a QUADOBJ
// section. The text goes to `put` a chunk at a time, in order, without being whole
// anywhere. A model holding a value that no file carries (see unwritableValue) raises
// error 6, a goal model error 5, before anything goes to `put`.
void writeMpsFile(const HostRecord& rec, const std::function<void(std::string_view)>& put);
// The same text into a stream; a stream that has failed once the text is written raises
// error 61.
void writeMpsFile(const HostRecord& rec, std::ostream& out);

// The value field of a written line: the shortest text (at most 12 characters) that reads
// back to the same single-precision value, or the nearest text that fits; "0" for 0.
std::string mpsNumberText(float value);

}  // namespace oredit
