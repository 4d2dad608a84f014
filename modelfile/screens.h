// The read and save actions around the model files.
#pragma once

#include "session/session.h"

namespace oredit {

void readModelFile(Session& s);   // the ReadScreen
void writeModelFile(Session& s);  // the SaveScreen

}  // namespace oredit
