// A model that a reader accepts is handed back in the record: any bytes read as a native
// model file (each editor's layouts) or as an MPS file either give the system's own error,
// or a model that writes into the record and loads back unchanged. A model that reads but
// cannot be written into the record is a finding: the user would lose it at hand-back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/nativeread.h"
#include "host/recordfile.h"
#include "modelfile/mps.h"

namespace {

void handBackAndLoad(const oredit::HostRecord& rec) {
    std::string bytes;
    try {
        bytes = oredit::recordToBytes(rec);
    } catch (const oredit::RecordFileError&) {
        __builtin_trap();
    }
    oredit::HostRecord back = oredit::loadRecordFromBytes(bytes);
    if (back.kind() != rec.kind() || back.numVars != rec.numVars || back.numCons != rec.numCons ||
        back.problemName != rec.problemName)
        __builtin_trap();
    if (oredit::recordToBytes(back) != bytes) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    oredit::fuzz::forEachNativeRead(data, size, [](oredit::HostRecord& rec) {
        if (rec.variant().normalisesRows) rec.normaliseRows();
        rec.modelPresent = 1;
        handBackAndLoad(rec);
    });
    oredit::HostRecord rec(oredit::EditorKind::Orvane);
    try {
        oredit::readMpsText(std::string_view(reinterpret_cast<const char*>(data), size), rec);
    } catch (const oredit::EditorError&) {
        return 0;
    }
    rec.modelPresent = 1;
    handBackAndLoad(rec);
    return 0;
}
