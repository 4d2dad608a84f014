/*
 * Plays scripted keys to the console from two queues: awaited keys come from one, polled keys from
 * the other.
 */
#include "tests/support/memorybackend.h"

namespace oredit {

Key MemoryBackend::readKey(const Screen&) {
    if (keys.empty()) throw ScriptExhausted();
    Key k = keys.front();
    keys.pop_front();
    ++keysRead;
    return k;
}

std::optional<Key> MemoryBackend::pollKey(const Screen&) {
    ++polls;
    if (busyKeys.empty()) return std::nullopt;
    Key k = busyKeys.front();
    busyKeys.pop_front();
    return k;
}

bool MemoryBackend::takeEnter(const Screen&, int) {
    // Any other key at the front stays queued for the next readKey.
    if (keys.empty() || !(keys.front() == Key::ch(key::Enter))) return false;
    keys.pop_front();
    ++keysRead;
    return true;
}

MemoryBackend& MemoryBackend::type(std::string_view text) {
    for (char c : text)
        keys.push_back(Key::ch(static_cast<unsigned char>(c)));
    return *this;
}

}  // namespace oredit
