// Help text files are read by the item rule; any text either yields the items or error 62.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "files/helpfile.h"
#include "host/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (int skip : {0, 23, 45}) {
        std::istringstream in(text);
        try {
            auto items = oredit::readHelpItems(in, skip, 23);
            if (items.size() != 23) __builtin_trap();
        } catch (const oredit::EditorError& e) {
            if (e.code() != oredit::err::readPastEnd) __builtin_trap();
        }
    }
    return 0;
}
