// The native model file as pure functions on a record and a text: the layouts 81 (linear),
// 181 (goal), 191 (quadratic) written and read, and the dense linear layouts 21 and 22
// read. No screen is involved, so tests, fuzzing and benchmarks can use them directly.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/record.h"

namespace oredit {

enum class NativeReadStatus {
    Read,       // the record holds the file's model
    WrongKind,  // the file's kind code is not one the editor reads; the record is untouched
};

struct NativeReadResult {
    NativeReadStatus status = NativeReadStatus::Read;
    int kindCode = 0;
    // The goals of a goal file that a model of fewer objective rows does not keep.
    int goalsPassedOver = 0;
};

// Reads a model file into `rec`, the editor's kind deciding which layouts are accepted
// (rec.variant().readKinds). The store is re-created for the file's sizes; row
// normalisation is the caller's step. Bad input raises EditorError (62 the file ends early,
// 13 a number item that is no number, 6 a value outside its type, 9 a count or index
// outside the store); `rec` is then left half-read, so read into a copy.
NativeReadResult readNativeModel(std::string_view text, HostRecord& rec);

// The model as a file of the editor's own layout (rec.variant().saveKind).
void writeNativeModel(const HostRecord& rec, std::string& out);
// The same text given to `put` a chunk at a time, in order, without being whole anywhere.
void writeNativeModel(const HostRecord& rec, const std::function<void(std::string_view)>& put);
std::string nativeModelText(const HostRecord& rec);

}  // namespace oredit
