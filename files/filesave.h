// The one way every file of the package is written: models, listings, pages, records.
// A temporary file beside the target, created exclusively (never through a planted link),
// is filled, synced and renamed over the target, so a failure leaves the old file whole.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace oredit {

// The file a save to `path` replaces: a symbolic link is followed (through a chain of them)
// to the file it names, so the link stays a link and its target gets the new contents.
std::filesystem::path saveTarget(const std::filesystem::path& path);

// Writes `data` as the new contents of saveTarget(path). A device or FIFO there is written
// in place (it has no contents to keep), waiting at most 5 seconds each time it takes
// nothing (ETIMEDOUT); a folder is refused (EISDIR). Temporaries of earlier saves to the
// same name whose process has ended (a kill during a save) are removed first. Throws
// std::system_error carrying the errno of the failing step; the temporary is then gone.
void writeFileAtomically(const std::filesystem::path& path, std::string_view data);

// The new contents given a piece at a time: `produce` hands the pieces, in order, to the
// function it is given, which writes each to the file before it returns. Whatever
// `produce` throws leaves as a failed write does: the temporary removed, the old file
// whole (a device or FIFO keeps what reached it); the exception passes on unchanged.
using TextProducer = std::function<void(const std::function<void(std::string_view)>& put)>;
void writeFileAtomically(const std::filesystem::path& path, const TextProducer& produce);

// Asked when a signal breaks a write in place that waits: true ends the wait, and the
// write fails with EINTR. The terminal sets it to its request to end (Ctrl-C).
void setSaveWaitInterruption(bool (*interrupted)());

// True for a name that writeFileAtomically gives its temporaries; listings leave them out.
bool isSaveTemporaryName(std::string_view fileName);

// writeFileAtomically for the editors: a failure raises EditorError 61 disk full, 64 bad
// file name, 71 disk not ready (a write that waited in vain), or the number of the
// system's failure; never 53, which would tell a save that its file is new.
void replaceFile(const std::filesystem::path& path, std::string_view data);
void replaceFile(const std::filesystem::path& path, const TextProducer& produce);

}  // namespace oredit
