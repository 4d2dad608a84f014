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

MemoryBackend& MemoryBackend::type(std::string_view text) {
    for (char c : text)
        keys.push_back(Key::ch(static_cast<unsigned char>(c)));
    return *this;
}

}  // namespace oredit
