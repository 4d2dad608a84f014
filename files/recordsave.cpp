/*
 * Turns the whole record into bytes first, then saves them atomically and translates the error
 * type.
 */
#include "files/recordsave.h"

#include <string>
#include <system_error>

#include "files/filesave.h"
#include "host/recordfile.h"

namespace oredit {

void saveRecord(const HostRecord& rec, const std::filesystem::path& file) {
    std::string bytes = recordToBytes(rec);
    try {
        writeFileAtomically(file, bytes);
    } catch (const std::system_error& e) {
        // Takes the code's message alone, since what() would include the file name.
        throw RecordFileError(e.code().message());
    }
}

}  // namespace oredit
