// MPS files come from other tools: any bytes either read into the store or give an error.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "host/errors.h"
#include "modelfile/mps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    oredit::HostRecord rec(oredit::EditorKind::Orvane);
    std::istringstream in(text);
    try {
        oredit::readMpsFile(in, rec);
        rec.packColumns();
        std::ostringstream out;
        oredit::writeMpsFile(rec, out);
    } catch (const oredit::EditorError&) {
    }
    return 0;
}
