/*
 * Helpers for starting the programs: lower-casing names, getting the record for a run, and
 * replacing the process with another program. Loading reports problems through `error`, except
 * running out of memory, which is thrown on.
 */
#include "apps/process.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "host/recordfile.h"
#include "platform/systemplatform.h"

namespace oredit {

namespace fs = std::filesystem;

std::string lowerCase(std::string text) {
    // tolower is undefined for negative values, which a plain char may hold; hence the cast.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<HostRecord> loadRecordFor(const std::string& file, EditorKind kind, bool mustExist,
                                        std::string& error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        if (mustExist) {
            error = file + ": no such record file";
            return std::nullopt;
        }
        // Refused now rather than at hand-back, when the work of the run would be lost.
        fs::path folder = fs::path(file).parent_path();
        // A bare name such as "TORVA.REC" has no parent path and belongs to the current directory,
        // so there is no folder to test.
        if (!folder.empty() && !fs::is_directory(folder, ec)) {
            error = file + ": the folder " + folder.string() + " does not exist";
            return std::nullopt;
        }
        return HostRecord(kind);
    }
    if (fs::is_directory(file, ec)) {
        error = file + ": a folder, not a record file";
        return std::nullopt;
    }
    try {
        HostRecord rec = loadRecord(file);
        // A readable record can still belong to another editor, so its kind is compared before it
        // is returned.
        if (rec.kind() != kind) {
            error = file + ": a record of " + rec.variant().programName + ", not of " +
                    variantFor(kind).programName;
            return std::nullopt;
        }
        return rec;
    } catch (const RecordFileError& e) {
        error = file + ": " + e.what();
    } catch (const std::bad_alloc&) {
        throw;  // the program's own out-of-memory end, not a fault of the file
    } catch (const std::exception& e) {
        error = file + ": cannot be read: " + e.what();
    }
    return std::nullopt;
}

std::string execBeside(const std::string& program, const std::string& recordFile) {
    fs::path dir = executableDirectory();
    // execv does not search PATH, so a bare name is looked for in the current directory.
    fs::path target = dir.empty() ? fs::path(program) : dir / program;
    std::string path = target.string();
    std::string opt = "--record";
    std::string rec = recordFile;
    // execv wants writable pointers and a null at the end; the named strings keep the storage
    // alive.
    std::vector<char*> argv{path.data(), opt.data(), rec.data(), nullptr};
    ::execv(path.c_str(), argv.data());
    // Reached only when execv failed.
    return "cannot start " + path + ": " + std::strerror(errno);
}

}  // namespace oredit
