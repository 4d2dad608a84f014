#include "platform/keydecode.h"

#include <algorithm>
#include <array>

#include "host/cp437.h"

namespace oredit {

namespace {

constexpr std::uint32_t kCtrlE = 5;  // Ctrl-End where a terminal cannot send it
constexpr std::uint32_t kLineFeed = 10;
constexpr std::uint32_t kDelete = 127;
constexpr auto kEsc = static_cast<std::uint32_t>(key::Esc);

constexpr std::array kExtendedKeys = {key::F8,   key::F9,   key::F10,   key::Home,   key::Up,
                                      key::PgUp, key::Left, key::Right, key::End,    key::Down,
                                      key::PgDn, key::Ins,  key::Del,   key::CtrlEnd};

bool isSequenceIntroducer(const TermCode& c) {
    return !c.isKeyCode && (c.value == '[' || c.value == 'O');
}

// The final character of an escape sequence; the introducer itself is not one.
bool isSequenceFinal(const TermCode& c) {
    return !c.isKeyCode && ((c.value >= '@' && c.value <= '~') || c.value == '^' || c.value == '$');
}

// An Esc with an introducer after it begins a sequence the library did not recognise: it
// is dropped up to its final character, so that it does not turn into typed keys.
std::size_t unknownSequenceLength(std::span<const TermCode> codes) {
    std::size_t n = 2;  // the Esc and the introducer
    const std::size_t end = std::min(codes.size(), kLongestKey);
    while (n < end)
        if (isSequenceFinal(codes[n++])) break;
    return n;
}

std::optional<Key> decodeCharacter(std::uint32_t c) {
    switch (c) {
        case 0:
            return std::nullopt;
        case kLineFeed:
        case key::Enter:
            return Key::ch(key::Enter);
        case kDelete:
        case key::Backspace:
            return Key::ch(key::Backspace);
        case kCtrlE:
            return Key::ext(key::CtrlEnd);
        default:
            break;
    }
    // Control characters (Ctrl-S among them) are keys of their own; the rest is taken in
    // code page 437, where it has a character.
    if (c < 128) return Key::ch(static_cast<int>(c));
    std::uint8_t cp = unicodeToCp437(static_cast<char32_t>(c));
    if (cp == 0) return std::nullopt;
    return Key::ch(cp);
}

}  // namespace

bool takesFollowingCodes(const TermCode& first) {
    return !first.isKeyCode && first.value == kEsc;
}

DecodedKey decodeKey(std::span<const TermCode> codes, const KeyCodeTable& keyCodes) {
    if (codes.empty()) return DecodedKey{std::nullopt, 0};
    const TermCode& first = codes.front();
    if (first.isKeyCode) {
        auto it = keyCodes.find(first.value);
        if (it == keyCodes.end()) return DecodedKey{std::nullopt, 1};
        return DecodedKey{it->second, 1};
    }
    if (first.value == kEsc) {
        // Anything else after it (another key typed at once, or a whole key the library
        // recognised, such as an arrow) is a key of its own.
        if (codes.size() >= 2 && isSequenceIntroducer(codes[1]))
            return DecodedKey{std::nullopt, unknownSequenceLength(codes)};
        return DecodedKey{Key::ch(key::Esc), 1};
    }
    return DecodedKey{decodeCharacter(first.value), 1};
}

bool isTerminalKey(const Key& k) {
    if (!k.extended) return k.code >= 1 && k.code <= 255;
    return std::find(kExtendedKeys.begin(), kExtendedKeys.end(), k.code) != kExtendedKeys.end();
}

}  // namespace oredit
