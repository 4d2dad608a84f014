// Record files come from outside: loading any bytes either gives a record or a refusal.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/recordfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        oredit::HostRecord rec =
            oredit::loadRecordFromBytes(std::string(reinterpret_cast<const char*>(data), size));
        // What was accepted must write again and load to the same bytes.
        std::string again = oredit::recordToBytes(rec);
        oredit::HostRecord back = oredit::loadRecordFromBytes(again);
        if (oredit::recordToBytes(back) != again) __builtin_trap();
    } catch (const oredit::RecordFileError&) {
    }
    return 0;
}
