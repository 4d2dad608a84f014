// Writing the record at hand-back, and what the user is offered when it cannot be written
// (a full disk, a folder that has gone): never an end with the run's model silently lost.
#pragma once

#include <string>

#include "session/session.h"

namespace oredit {

enum class RecordWriteChoice { Retry, OtherFile, End };

struct RecordWriteAnswer {
    RecordWriteChoice choice = RecordWriteChoice::Retry;
    std::string file;  // the other record file (OtherFile), found as typed names are
};

// Shows why the record cannot be written to `file` and asks what to do: try again, write it
// to another file (its name read as every typed file name, an existing file replaced only
// when the user agrees), save the model as a model file first (and ask again), or end
// without handing back (after a question, since the run's model is then lost; only "Y"
// ends). F9 tries again, F10
// ends. EntryMode is left as it was: the menu's choice is not the host's.
RecordWriteAnswer askAfterRecordWriteFailure(Session& s, const std::string& file,
                                             const std::string& reason);

}  // namespace oredit
