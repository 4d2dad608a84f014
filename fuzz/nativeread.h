// The fuzz targets' common first step: the bytes read as a native model file by each
// editor's reader. `onRead` gets every record a reader accepted; the system's own errors,
// of the read and of `onRead`, end that editor's turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/errors.h"
#include "modelfile/native.h"

namespace oredit::fuzz {

template <typename F>
void forEachNativeRead(const std::uint8_t* data, std::size_t size, F&& onRead) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (auto kind : {EditorKind::Orvane, EditorKind::Taberin, EditorKind::Muskal}) {
        HostRecord rec(kind);
        try {
            if (readNativeModel(text, rec).status != NativeReadStatus::Read) continue;
            onRead(rec);
        } catch (const EditorError&) {
        }
    }
}

}  // namespace oredit::fuzz
