// What the modification menu shares with its handlers: its item texts (two of them page
// titles too), and the page state of one row's pages. The one-line prompts are those of
// the structural dialogues.
#pragma once

#include <string>

#include "fixedform/pages.h"
#include "session/session.h"
#include "structure/answers.h"

namespace oredit {

// The menu's own item texts, whole; the two additions show theirs as the page title. The
// structural dialogues' items are their titles (dialogueTitle).
namespace itemText {
inline constexpr const char* modifyCoefficients = "Modify the model coefficients";
inline constexpr const char* modifyOneConstraint = "Modify one constraint";
inline constexpr const char* addOneConstraint = "Add one constraint";
inline constexpr const char* modifyCriterion = "Modify objective function criterion";
inline constexpr const char* addOneGoal = "Add one objective function (goal)";
inline constexpr const char* modifyBoundsAndKinds = "Modify bound and integrality";
inline constexpr const char* modifyBounds = "Modify bounds";
inline constexpr const char* modifyNames = "Modify variable names";
inline constexpr const char* freeFormat = "Free format modification";
}  // namespace itemText

// Limits the page loop of an earlier setup to the pages that hold constraint i.
void selectConstraintPages(CoefficientPages& pages, int i);

// Item 2: asks for a constraint number and edits only that constraint's pages.
void modifyOneConstraint(Session& s, CoefficientPages& pages, const std::string& title);
// Item 7 of the single-objective editors: maximise or minimise.
void modifyCriterion(Session& s);

}  // namespace oredit
