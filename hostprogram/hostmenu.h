// The host stand-ins: one program that behaves as TORVA, MELKI, DASSO or PINTRA by the
// name it was started under. It offers the editor actions, writes the chosen one into
// the record and starts the editor with it.
#pragma once

#include <functional>
#include <string>

#include "host/modules.h"
#include "session/session.h"

namespace oredit {

// The package's colour convention: 2, 3, 14 on a colour display; 7, 7, 15 and
// monoDisplay 1 on a monochrome one.
void applyDisplayConvention(HostRecord& rec, bool monochrome);

// What "Solve the model" does: the host itself solves the model held in the record.
using SolveAction = std::function<void(Session&)>;

// What runHostMenu returns for Quit.
constexpr int kHostMenuQuit = 0;

// The menu of actions; returns the code of the EntryMode the chosen action starts the editor
// with (codeOf), which the record is given, or kHostMenuQuit.
// F10 quits too; F9 shows the menu again. "Solve the model" stands before Quit whether a
// model is held or not: with one it runs `solve` and shows the menu again, without one it
// says "No model is loaded" and waits for a key.
int runHostMenu(Session& s, const HostModule& host, const SolveAction& solve = {});

}  // namespace oredit
