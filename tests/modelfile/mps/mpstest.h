// Helpers of the MPS tests: reading a text, writing a record, comparing two models.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/record.h"
#include "modelfile/mps.h"
#include "tests/support/lines.h"

namespace oredit::test {

struct MpsRead {
    HostRecord rec{EditorKind::Orvane};
    MpsReadReport report;
};

// Reads MPS text into a fresh orvane record.
MpsRead readMpsText(const std::string& text);

// Packs the columns (where the editor packs) and writes the model as MPS.
std::string writeMpsText(HostRecord& rec);

// The first difference between two models (sizes, names, objective, rows, right-hand
// sides, bounds, kinds, coefficients), or "" when there is none. Constraint names are
// compared only when `constraintNames` is set (the writer generates its own). Values must
// be equal, or within the relative `tolerance` when one is given.
std::string modelDifference(const HostRecord& a, const HostRecord& b, bool constraintNames,
                            double tolerance = 0);

// The first difference between two models read from MPS files that give the same ranged
// rows in different forms (an L row with its range, an E row with the range the other
// way): sizes, variables, coefficients and, for each row of the file, the limits it holds
// with the row added for its range. "" when there is none.
std::string rowLimitsDifference(const MpsRead& a, const MpsRead& b);

// How a text is refused: the error's number and its what() (a refused file's reason with
// its line, a refused model's message); number 0 and "read" for a text that reads.
struct Refusal {
    int code = 0;
    std::string what = "read";
};
Refusal refusalOf(const std::string& text, EditorKind kind = EditorKind::Orvane);

// A data line with the given fields (1 to 6) at their fixed columns; "" leaves a field empty.
std::string fixedLine(std::initializer_list<std::string> fields);

// The bytes of a file ("" when it cannot be read).
std::string fileText(const std::filesystem::path& p);

// The public models of the test data (*.mps), sorted; empty when the folder is missing.
std::vector<std::filesystem::path> publicModels();

}  // namespace oredit::test
