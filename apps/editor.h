// The editor's main line: start-up, the dispatch on EntryMode, the error recovery and the
// function-key exits, ending in an outcome that the program then carries out (hand the
// record back to a host module, or end after the farewell).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "host/variant.h"
#include "session/session.h"

namespace oredit {

using EditorAction = std::function<void(Session&)>;

// The actions by EntryMode, at the index of its code (index 0 unused; an empty action does
// nothing).
struct EditorActions {
    std::array<EditorAction, codeOf(EntryMode::ModifyMenu) + 1> byEntryMode;
    EditorAction& action(EntryMode m) { return byEntryMode[static_cast<std::size_t>(codeOf(m))]; }
    const EditorAction& action(EntryMode m) const {
        return byEntryMode[static_cast<std::size_t>(codeOf(m))];
    }
    // The read screen, started again by the recovery after an error while a file is read.
    EditorAction readScreen;
};

// The actions of the real editors: new model, read, output menu, save, modify menu.
EditorActions standardActions();

enum class EditorEnd { HandBack, Farewell };

struct EditorOutcome {
    EditorEnd end = EditorEnd::HandBack;
    std::string hostModule;  // "TORVA", "MELKI", "DASSO", "PINTRA" on hand-back
};

// Runs one editor action on the session. On hand-back modelKind is already -1.
EditorOutcome runEditor(Session& s, const EditorActions& actions);

}  // namespace oredit
