/*
 * Gives these page and screen functions bodies that throw std::logic_error. A call therefore ends
 * in an exception: it returns no key, changes nothing in the session, and unwinds through the
 * caller unless that caller catches it.
 */
#include <stdexcept>

#include "fixedform/screens.h"

namespace oredit {

void CoefficientPages::setup() { throw std::logic_error("not built yet"); }
void CoefficientPages::drawPage() { throw std::logic_error("not built yet"); }
int CoefficientPages::pageLoop() { throw std::logic_error("not built yet"); }
int enterCoefficientsFixed(Session&, const std::string&) { throw std::logic_error("not built yet"); }
int editMatrixPage(Session&, CoefficientPages&) { throw std::logic_error("not built yet"); }
int runVariableNamesScreen(Session&) { throw std::logic_error("not built yet"); }
void applyDefaultNames(Session&) { throw std::logic_error("not built yet"); }
int runBoundsScreen(Session&) { throw std::logic_error("not built yet"); }
void enterNewModel(Session&) { throw std::logic_error("not built yet"); }

}  // namespace oredit
