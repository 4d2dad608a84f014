// Checks of the solution's JSON as read back: every key there with a type it may have, and
// the values against the model they came from.
#pragma once

#include "host/record.h"
#include "tests/support/jsonread.h"

namespace oredit::test {

// Every key of the object, of the list entries, of the conflict and of the ray present, no
// other key, each of a type it may have (a number or null, a name, one of the texts listed).
void expectSolutionShape(const JsonValue& doc);

// The values against `rec`: the variables and constraints in the model's order with its
// names, relations and right-hand sides; with a solution, the values substituted back into
// the rows, bounds, objective and goals give the activities, slacks and objective reported,
// every row holds and integer values are whole; prices meet complementary slackness; a ray
// is a direction of the rows and bounds along which the objective improves; ranges hold
// the model's own cost and right-hand side; a conflict names constraints of the model.
void expectConsistentWith(const JsonValue& doc, const HostRecord& rec);

}  // namespace oredit::test
