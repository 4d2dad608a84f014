/*
 * Moves a model between the host's record and files named on the command line. Reading fills a
 * copy that replaces the held model only once the file is accepted, then saves the record if
 * asked; writing also works on a copy, so the caller's record keeps its state. Refusals pass
 * through one helper that prints the line and returns the status.
 */
#include "hostprogram/modelcommand.h"

#include <filesystem>
#include <iostream>
#include <new>
#include <utility>

#include "files/filesave.h"
#include "files/recordsave.h"
#include "host/errors.h"
#include "host/recordfile.h"
#include "modelfile/fileerror.h"
#include "modelfile/fileio.h"
#include "modelfile/modellimits.h"
#include "modelfile/modelread.h"
#include "modelfile/mps.h"

namespace oredit {

namespace {

constexpr const char* kNoMpsForm = "goal models have no MPS form";

int refused(const ProgramStart& start, const std::string& what, int status) {
    std::cerr << start.program << ": " << what << "\n";
    return status;
}

// What an error raised by a reader or writer says: the reason with its line, the limit,
// or the recovery's own message.
std::string reasonOf(const EditorError& e) {
    // These two types carry their full wording in what(); other errors are worded from their code
    // and location.
    if (dynamic_cast<const ModelFileError*>(&e) != nullptr ||
        dynamic_cast<const ModelRefused*>(&e) != nullptr)
        return e.what();
    return errorMessage(e.code(), e.location());
}

std::string wrongKind(const Variant& v) {
    std::string what = std::string("not a model file of ") + v.programName;
    // No hint for goal models, since --mps is refused for them before any file is read.
    if (!v.hasGoals()) what += " (an MPS file is read with --mps)";
    return what;
}

}  // namespace

int takeModelFromFile(const ProgramStart& start, HostRecord& rec) {
    const CommandLine& cl = start.commandLine;
    const std::string& file = cl.modelFile;
    if (rec.variant().hasGoals() && (cl.mps || !cl.writeMps.empty()))
        return refused(start, std::string(cl.mps ? "--mps" : "--write-mps") + ": " + kNoMpsForm, 2);
    std::error_code ec;
    // Tested before the model is read, so a refusal leaves both rec and the existing file
    // untouched. With ec, exists() returns false on an error instead of throwing.
    if (cl.recordGiven && !cl.replace && std::filesystem::exists(cl.recordFile, ec))
        return refused(start, cl.recordFile + " is there already (--replace replaces it)", 2);
    HostRecord fresh = rec;
    try {
        const ModelFileRead read = readModelText(readWholeFile(file), cl.mps, fresh);
        if (read.wrongKind) return refused(start, file + ": " + wrongKind(rec.variant()), 2);
        for (const std::string& notice : read.notices)
            std::cerr << start.program << ": " << file << ": " << notice << "\n";
        if (read.passedOver > 0)
            std::cerr << start.program << ": " << file << ": " << passedOverText(read.passedOver)
                      << "\n";
    } catch (const EditorError& e) {
        return refused(start, file + ": " + reasonOf(e), 2);
    }
    rec.takeModelFrom(std::move(fresh));
    // Set before saveRecord, so the record file also says that a model is held.
    rec.modelPresent = 1;
    // As the editor hands the record back after reading the file.
    rec.setModelKind(ModelKind::HandedBack);
    if (!cl.recordGiven) return 0;
    try {
        saveRecord(rec, cl.recordFile);
    } catch (const std::bad_alloc&) {
        // bad_alloc is a std::exception too: without this clause the next one would report it as a
        // failed write.
        throw;
    } catch (const std::exception& e) {
        return refused(start, "the record cannot be written to " + cl.recordFile + ": " + e.what(),
                       1);
    }
    return 0;
}

int writeModelAsMps(const ProgramStart& start, const HostRecord& rec) {
    const std::string& file = start.commandLine.writeMps;
    if (rec.modelPresent == 0) return refused(start, "no model held to write", 2);
    if (rec.variant().hasGoals()) return refused(start, kNoMpsForm, 2);
    if (std::string what = unwritableValue(rec); !what.empty())
        return refused(start, file + ": not written: " + what, 2);
    // packColumns changes the record it works on, and rec is const.
    HostRecord copy = rec;
    if (copy.variant().hasPacking) copy.packColumns();
    try {
        replaceFile(file, [&copy](const std::function<void(std::string_view)>& put) {
            writeMpsFile(copy, put);
        });
    } catch (const EditorError& e) {
        // An overflow counts as a fault of the model (2), other errors as a failed write (1).
        return refused(start, file + ": " + reasonOf(e), e.code() == err::overflow ? 2 : 1);
    }
    return 0;
}

}  // namespace oredit
