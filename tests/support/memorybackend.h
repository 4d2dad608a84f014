// The scripted console backend of tests, fuzz targets and benchmarks: keys come from a
// queue, the screen is only kept.
#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "console/console.h"

namespace oredit {

// Thrown when a key is awaited and the script has none left. Deliberately not a
// std::exception: the editor's recovery takes every std::exception for an internal error
// and waits for a key, so the end of a script must pass every handler of the editor and
// reach the test, fuzz target or benchmark that ran it.
class ScriptExhausted {
  public:
    const char* what() const noexcept { return "the key script ran out while a key was awaited"; }
};

class MemoryBackend : public ConsoleBackend {
  public:
    Key readKey(const Screen& screen) override;
    void beep() override { ++beeps; }
    // Keys typed while a long operation runs come from `busyKeys`, so that a poll never
    // takes a key the script meant for the next wait.
    std::optional<Key> pollKey(const Screen& screen) override;
    // The script's keys stand for keys typed ahead: an Enter next in the script is taken.
    bool takeEnter(const Screen& screen, int waitMs) override;

    // Queues every character of `text` as an ordinary key ("\r" is Enter).
    MemoryBackend& type(std::string_view text);
    MemoryBackend& press(int charCode) {
        keys.push_back(Key::ch(charCode));
        return *this;
    }
    MemoryBackend& pressExt(int scanCode) {
        keys.push_back(Key::ext(scanCode));
        return *this;
    }
    MemoryBackend& enter() { return press(key::Enter); }
    MemoryBackend& line(std::string_view text) {
        type(text);
        return enter();
    }

    std::deque<Key> keys;
    std::deque<Key> busyKeys;
    int polls = 0;  // how often a long operation looked for a key
    int beeps = 0;
    int keysRead = 0;
};

}  // namespace oredit
