// The host's model files on the command line: a model read from a file as the family's
// editor reads it (--model, --mps, --record, --replace), and the model held written as MPS
// (--write-mps).
#pragma once

#include "apps/programrun.h"
#include "host/record.h"

namespace oredit {

// Reads --model FILE into `rec` (the fresh record of the start), as the editor's read
// screen does, and with --record writes the record file with it. Returns 0, or the exit
// status after a one-line message on standard error: 2 for a file that cannot be read, a
// model the record cannot hold, MPS for goal models, or a record file that is there
// already without --replace; 1 when the record file cannot be written. What the model
// holds otherwise than the file gives it goes to standard error too.
int takeModelFromFile(const ProgramStart& start, HostRecord& rec);

// Writes the model held to --write-mps OUT. Returns 0, or after a one-line message on
// standard error 2 for no model held, a goal model or a value no file carries, 1 when the
// file cannot be written.
int writeModelAsMps(const ProgramStart& start, const HostRecord& rec);

}  // namespace oredit
