/*
 * Reads a model text into a record by the MPS or the native reader, as the caller's flag says, and
 * turns what the reader reports into notices and a count. Both paths then meet at row
 * normalisation, which runs where the record's variant asks for it. A native file of the wrong
 * kind returns early, without notices or normalisation.
 */
#include "modelfile/modelread.h"

#include "host/objective.h"
#include "modelfile/mps.h"
#include "modelfile/native.h"

namespace oredit {

namespace {

std::string rangedRowsNotice(int rows) {
    if (rows == 1) return "1 ranged row became two constraints.";
    return std::to_string(rows) + " ranged rows became two constraints each.";
}

// The goals after the `kept` first of a goal file.
std::string goalsNotice(int kept, int passedOver) {
    if (passedOver == 1) return "Goal " + std::to_string(kept + 1) + " passed over.";
    // With 1 kept and 2 passed over this gives goals 2 to 3, both ends counted from 1.
    return "Goals " + std::to_string(kept + 1) + " to " + std::to_string(kept + passedOver) +
           " passed over.";
}

}  // namespace

ModelFileRead readModelText(std::string_view text, bool mps, HostRecord& rec) {
    ModelFileRead read;
    if (mps) {
        const MpsReadReport report = readMpsText(text, rec);
        if (report.objectiveConstant)
            read.notices.push_back(
                "The objective's constant is passed over: the model has no place for it.");
        if (report.rangedRows > 0) read.notices.push_back(rangedRowsNotice(report.rangedRows));
        // The native path leaves this count at 0.
        read.passedOver = report.passedOver;
    } else {
        const NativeReadResult result = readNativeModel(text, rec);
        if (result.status == NativeReadStatus::WrongKind) {
            read.wrongKind = true;
            return read;
        }
        if (result.goalsPassedOver > 0)
            read.notices.push_back(goalsNotice(objectiveRowCount(rec), result.goalsPassedOver));
    }
    if (rec.variant().normalisesRows) rec.normaliseRows();
    return read;
}

std::string passedOverText(int passedOver) {
    return std::to_string(passedOver) + (passedOver == 1 ? " entry" : " entries") + " passed over.";
}

}  // namespace oredit
