// The terminal library's key codes as the key decoder sees them, and the sequences the
// terminal teaches the library because some terminal descriptions do not list them.
#pragma once

#include <cstdint>
#include <span>

#include "platform/keydecode.h"

namespace oredit {

// A key code of the library under its own name, and the key it stands for.
struct LibraryKey {
    const char* name;
    std::uint32_t code;
    Key key;
};
std::span<const LibraryKey> libraryKeys();

// A sequence that common terminals send, and the library's key code it is taught as.
struct TaughtSequence {
    const char* sequence;
    std::uint32_t code;
};
std::span<const TaughtSequence> taughtSequences();

// Our own key code for the Ctrl-End sequences we teach, beyond every key code of the
// library.
std::uint32_t ownCtrlEndCode();

// The library's keys and our own Ctrl-End code: the table before a terminal's description
// adds its own key codes to it.
KeyCodeTable baseKeyCodes();

}  // namespace oredit
