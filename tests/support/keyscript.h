// Key scripts written as one text, so that a table of cases shows the keys it presses:
// ordinary characters are typed as they stand, and a key in angle brackets is pressed by
// its name ("<Right>", "<Ins>", "<Enter>", "<CtrlEnd>") or, for any other extended key,
// by its scan code ("<86>"). A "<" that opens no bracketed word is typed.
#pragma once

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "tests/support/memorybackend.h"

namespace oredit::test {

// The key named `name` (a key name, or an extended key's scan code up to 255).
inline std::optional<Key> keyByName(std::string_view name) {
    static const std::pair<std::string_view, Key> kNamed[] = {
        {"Enter", Key::ch(key::Enter)},
        {"Esc", Key::ch(key::Esc)},
        {"Bksp", Key::ch(key::Backspace)},
        {"Tab", Key::ch(key::Tab)},
        {"F1", Key::ext(59)},
        {"F8", Key::ext(key::F8)},
        {"F9", Key::ext(key::F9)},
        {"F10", Key::ext(key::F10)},
        {"Home", Key::ext(key::Home)},
        {"Up", Key::ext(key::Up)},
        {"PgUp", Key::ext(key::PgUp)},
        {"Left", Key::ext(key::Left)},
        {"Right", Key::ext(key::Right)},
        {"End", Key::ext(key::End)},
        {"Down", Key::ext(key::Down)},
        {"PgDn", Key::ext(key::PgDn)},
        {"Ins", Key::ext(key::Ins)},
        {"Del", Key::ext(key::Del)},
        {"CtrlEnd", Key::ext(key::CtrlEnd)},
    };
    for (const auto& [n, named] : kNamed)
        if (n == name) return named;
    if (name.empty() || name.size() > 3) return std::nullopt;
    int scan = 0;
    for (char c : name) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        scan = 10 * scan + (c - '0');
    }
    if (scan > 255) return std::nullopt;
    return Key::ext(scan);
}

inline bool isWord(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Queues the keys of `script` on `keys`. A word in angle brackets that names no key is a
// fault of the script: std::invalid_argument, so that a misspelt key fails its test.
inline MemoryBackend& pressScript(MemoryBackend& keys, std::string_view script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        const std::size_t close = script[i] == '<' ? script.find('>', i) : std::string_view::npos;
        const std::string_view word = close == std::string_view::npos
                                          ? std::string_view{}
                                          : script.substr(i + 1, close - i - 1);
        if (isWord(word)) {
            std::optional<Key> k = keyByName(word);
            if (!k) throw std::invalid_argument("no key is named <" + std::string(word) + ">");
            keys.keys.push_back(*k);
            i = close;
        } else {
            keys.press(static_cast<unsigned char>(script[i]));
        }
    }
    return keys;
}

}  // namespace oredit::test
