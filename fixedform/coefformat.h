// The eight-character cell layout of coefficients, right-hand sides and bounds, and the
// relation symbols.
#pragma once

#include <string>

#include "session/session.h"

namespace oredit {

// The text a value is laid out as: eight characters, or the zero text of editingState
// (eight underscores for a new model, "       0" under KeepBlanks, "+0" otherwise).
std::string coefficientText(double value, EditingState editingState);
// The MPS writer's variant: zero is "         0" (ten characters).
std::string mpsCoefficientText(double value, EditingState editingState);
// The relation symbol: 243 (less-or-equal) for 1, 242 for -1, "=" otherwise.
char relationSymbol(int code);

void showCoefficient(Session& s, double value, int row, int column);
void showMpsCoefficient(Session& s, double value, int row, int column);
void showRelation(Session& s, int code, int row, int column);

}  // namespace oredit
