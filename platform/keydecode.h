// Key decoding: from the codes the terminal library delivers (characters as Unicode code
// points, and the library's own key codes for the keys it recognised) to the keys the
// editors know. Pure: the terminal reads the codes, this decides what they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "console/keys.h"

namespace oredit {

// One code as the terminal library delivers it.
struct TermCode {
    bool isKeyCode = false;   // a key code of the library, not a character
    std::uint32_t value = 0;  // the code point, or the key code

    static TermCode character(std::uint32_t codePoint) { return TermCode{false, codePoint}; }
    static TermCode keyCode(std::uint32_t code) { return TermCode{true, code}; }
};

// What the library's key codes stand for. The terminal fills it from the library's
// constants and from its terminal description; a key code missing here is no key.
using KeyCodeTable = std::map<std::uint32_t, Key>;

// The most codes one key takes: an Esc, the introducer "[" or "O" of a sequence the library
// did not recognise, and at most 15 more up to the sequence's final character.
constexpr std::size_t kLongestKey = 17;

struct DecodedKey {
    std::optional<Key> key;  // none: nothing the editors know, dropped
    std::size_t used = 0;    // codes taken from the front; at least 1 unless none were given
};

// Whether the codes that arrive at once after `first` may belong to its key (an Esc may
// begin a sequence); the terminal then passes them along, up to kLongestKey in all.
bool takesFollowingCodes(const TermCode& first);

// The key at the front of `codes`: the code just read and, after an Esc, whatever arrived
// with it. What the key does not use stays for the next key, in its order.
DecodedKey decodeKey(std::span<const TermCode> codes, const KeyCodeTable& keyCodes);

// True for every key decodeKey can give: an ordinary character 1..255, or an extended key
// of console/keys.h.
bool isTerminalKey(const Key& k);

}  // namespace oredit
