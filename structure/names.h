// The name table as the counts change. It holds the variable names at 1 .. n and, behind
// them, the constraint names at n + i (where an MPS read put them). Each name stays with its
// variable or constraint when one is added or deleted; nothing is written past the end of
// the table: a constraint name pushed beyond it is dropped, and that constraint is then
// shown by its number.
#pragma once

#include "host/record.h"

namespace oredit {

// After numVars was raised for a new last variable n: the constraint names move up one
// place and place n is left empty for the new variable's name.
void openVariableName(HostRecord& rec);

// Before variable k or constraint i is removed (the counts not yet lowered): the names
// behind its place move down one, and the place after the last name is cleared.
void closeVariableName(HostRecord& rec, int k);
void closeConstraintName(HostRecord& rec, int i);

// After numCons was raised for a new last constraint: it has no name of its own (a place
// left over by an earlier model or deletion is cleared).
void clearNewConstraintName(HostRecord& rec);

}  // namespace oredit
