// Key decoding: any run of codes from the terminal library (characters of any code point,
// key codes of any value, escapes and sequences cut anywhere) decodes without a crash into
// keys the editors know, each taking at least one code and never more than it was given.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/cursescodes.h"
#include "platform/keydecode.h"

namespace {

// A byte below 0xF0 is that character; 0xF0..0xF7 begins a character of up to 19 bits,
// 0xF8..0xFF a key code of 16 bits, each from the two bytes after it.
std::vector<oredit::TermCode> codesFrom(const std::uint8_t* data, std::size_t size) {
    std::vector<oredit::TermCode> codes;
    for (std::size_t i = 0; i < size;) {
        std::uint8_t b = data[i++];
        if (b < 0xF0) {
            codes.push_back(oredit::TermCode::character(b));
            continue;
        }
        std::uint32_t value = 0;
        for (int n = 0; n < 2 && i < size; ++n)
            value = value << 8 | data[i++];
        if (b < 0xF8)
            codes.push_back(
                oredit::TermCode::character(static_cast<std::uint32_t>(b & 7) << 16 | value));
        else
            codes.push_back(oredit::TermCode::keyCode(value));
    }
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const oredit::KeyCodeTable table = oredit::baseKeyCodes();
    std::vector<oredit::TermCode> codes = codesFrom(data, size);
    std::span<const oredit::TermCode> rest(codes);
    while (!rest.empty()) {
        oredit::DecodedKey d = oredit::decodeKey(rest, table);
        if (d.used < 1 || d.used > rest.size() || d.used > oredit::kLongestKey) __builtin_trap();
        if (d.key && !oredit::isTerminalKey(*d.key)) __builtin_trap();
        // Only an Esc looks at what follows it.
        if (!oredit::takesFollowingCodes(rest.front()) && d.used != 1) __builtin_trap();
        rest = rest.subspan(d.used);
    }
    return 0;
}
