// Model files come from disk and from other programs of the package: any bytes either read
// into the store or give the system's own error; what was read writes and reads back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/errors.h"
#include "modelfile/native.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (auto kind :
         {oredit::EditorKind::Orvane, oredit::EditorKind::Taberin, oredit::EditorKind::Muskal}) {
        oredit::HostRecord rec(kind);
        try {
            auto result = oredit::readNativeModel(text, rec);
            if (result.status != oredit::NativeReadStatus::Read) continue;
            if (rec.variant().hasPacking) rec.packColumns();
            std::string written = oredit::nativeModelText(rec);
            oredit::HostRecord back(kind);
            if (oredit::readNativeModel(written, back).status != oredit::NativeReadStatus::Read)
                __builtin_trap();
            if (back.numVars != rec.numVars || back.numCons != rec.numCons) __builtin_trap();
        } catch (const oredit::EditorError&) {
        }
    }
    return 0;
}
