// Recognition of the command typed at the "?= " prompt: the command word and its argument.
#pragma once

#include <string_view>

#include "host/record.h"

namespace oredit {

enum class Command {
    Error,  // no command, or an argument out of range
    Quit,
    Help,
    Integer,     // orvane "INT"
    Binary,      // orvane "BIN"
    Continuous,  // orvane "CON"
    DeleteGoal,  // taberin "EO"
    AddGoal,     // taberin "IO"
    DeleteConstraint,
    DeleteVariable,
    AddConstraint,
    AddVariable,
    Maximise,  // orvane, muskal
    Minimise,  // orvane, muskal
    Goals,     // taberin "OBJ": argument the first goal
    ShowObjective,
    Bounds,
    ShowBounds,  // argument the variable
    ShowModel,
    ShowConstraint,  // argument the constraint
    Constraints,     // argument the first constraint
};

struct RecognisedCommand {
    Command command = Command::Error;
    int argument = 0;
};

// `line` is the normalised command line.
RecognisedCommand recognizeCommand(const HostRecord& rec, std::string_view line);

}  // namespace oredit
