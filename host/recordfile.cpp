#include "host/recordfile.h"

namespace oredit {

HostRecord loadRecord(const std::filesystem::path&) { throw RecordFileError("record files are not built yet"); }
HostRecord loadRecordFromBytes(const std::string&) { throw RecordFileError("record files are not built yet"); }
void saveRecord(const HostRecord&, const std::filesystem::path&) {
    throw RecordFileError("record files are not built yet");
}
std::string recordToBytes(const HostRecord&) { throw RecordFileError("record files are not built yet"); }
std::string recordToJson(const HostRecord&) { return "{}"; }

}  // namespace oredit
