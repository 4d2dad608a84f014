// Model files come from disk and from other programs of the package: any bytes either read
// into the store or give the system's own error; what was read writes and reads back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/nativeread.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    oredit::fuzz::forEachNativeRead(data, size, [](oredit::HostRecord& rec) {
        if (rec.variant().hasPacking) rec.packColumns();
        std::string written = oredit::nativeModelText(rec);
        oredit::HostRecord back(rec.kind());
        if (oredit::readNativeModel(written, back).status != oredit::NativeReadStatus::Read)
            __builtin_trap();
        if (back.numVars != rec.numVars || back.numCons != rec.numCons) __builtin_trap();
    });
    return 0;
}
