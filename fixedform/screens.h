// The form screens of fixed-format entry besides the coefficient pages.
#pragma once

#include "fixedform/pages.h"
#include "session/session.h"

namespace oredit {

// Edits one drawn page of the coefficient pages; returns PgUp, PgDn or Ctrl-End.
int editMatrixPage(Session& s, CoefficientPages& pages);

// The variable names screen; returns the key that ended it (Ctrl-End, or PgDn).
int runVariableNamesScreen(Session& s);
// Every varName(j) becomes "X" and j; the screen is cleared first.
void applyDefaultNames(Session& s);

// The bounds (and, in orvane, integrality) screen; edits, or outputs while editingState
// is Output. Returns the key of the closing text.
int runBoundsScreen(Session& s);
// A binary variable has the bounds 0 and 1, whatever was typed beside it: set after the
// bounds are entered or changed. Nothing to do in an editor without variable kinds.
void boundBinaryVariables(HostRecord& rec);

// The problem name prompt: false (nothing changed) when the name is empty or one blank.
bool readNewProblemName(Session& s);
// The HeaderForm with its confirmation; false when it was left with Ctrl-End.
bool runHeaderForm(Session& s);

// The new-model flow: problem name, header form, sizing, names, coefficients, bounds.
void enterNewModel(Session& s);

}  // namespace oredit
