// What a model file may bring in and what it can carry out. A read that the record could
// not hold is refused with a message for the screen, before the held model is replaced; a
// value that no model file carries refuses the save the same way.
#pragma once

#include <string>

#include "host/errors.h"
#include "host/record.h"

namespace oredit {

// A model file the record cannot hold. what() is the message for the screen, naming the
// limit; the code is 7, the store's own "Not enough memory".
class ModelRefused : public EditorError {
  public:
    ModelRefused(int location, const std::string& message)
        : EditorError(err::outOfMemory, location, message) {}
};
[[noreturn]] void refuseModel(int location, const std::string& message);

// A name or problem name read from a file, refused when the record could not carry it.
std::string heldText(std::string text, const char* what);

// The first value of the model that no model file carries, described for the screen
// ("upper bound 3 is not a number"), or "" when there is none. A NaN is carried nowhere,
// an infinity only as a missing bound: lower -infinity, upper +infinity.
std::string unwritableValue(const HostRecord& rec);
// Raises error 6 with the description when the model holds such a value.
void requireWritable(const HostRecord& rec);
// Raises an invalid argument for a goal model, which has no MPS form to read or write.
void requireMpsForm(const HostRecord& rec);
// A bound as the files write it: an infinite one in its "none" form, -1E+30 or 1E+30.
float boundAsWritten(float bound);

}  // namespace oredit
