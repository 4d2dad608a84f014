// A model file read as the editors read it, for the read screen and the command line: a
// native file by its kind code or an MPS file, the rows normalised where the editor does,
// and what was not taken as it stands told in words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/record.h"

namespace oredit {

struct ModelFileRead {
    bool wrongKind = false;  // a native file of a kind the editor does not read: nothing read
    // One line each, for the rows above the done text: ranged rows held twice, the
    // objective's constant, goals passed over.
    std::vector<std::string> notices;
    int passedOver = 0;  // the entries passed over, counted on the done text
};

// Reads `text` into `rec`, a record that the caller takes the model from only when the
// read succeeds. Raises as readNativeModel and readMpsText do.
ModelFileRead readModelText(std::string_view text, bool mps, HostRecord& rec);

// "1 entry passed over.", "3 entries passed over.": the count of a read's entries passed over.
std::string passedOverText(int passedOver);

}  // namespace oredit
