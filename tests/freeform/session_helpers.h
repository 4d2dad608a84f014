// Shared steps of the free-format tests: running a scripted session to its end or to the
// point where the script runs out, and the texts row 25 shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "host/hosttexts.h"
#include "tests/support/harness.h"
#include "tests/support/memorybackend.h"

namespace oredit::test {

// Runs `action` on the script; true when the script ran out while a key was awaited
// (the screen then shows the state at that wait), false when the action returned.
inline bool runUntilScriptEnds(const std::function<void()>& action) {
    try {
        action();
    } catch (const ScriptExhausted&) {
        return true;
    }
    return false;
}

inline void typeLines(Harness& h, const std::vector<std::string>& lines) {
    for (const auto& l : lines)
        h.keys.line(l);
}

// A row as showCentred leaves it (trailing blanks dropped).
inline std::string centredRow(const std::string& text) {
    return std::string(static_cast<std::size_t>(40 - static_cast<int>(text.size()) / 2 - 1), ' ') +
           text;
}

inline std::string rejectedRow(Harness& h, const std::string& message) {
    return centredRow(" " + message + "try again. " + h.rec.hostText(text::continueText));
}

}  // namespace oredit::test
