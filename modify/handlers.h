// The pieces the modification menu shares with its handlers: the item texts that are also
// page titles, and the page state of one row's pages. The one-line prompts are those of
// the structural dialogues.
#pragma once

#include <string>

#include "console/session.h"
#include "fixedform/pages.h"
#include "structure/answers.h"

namespace oredit {

// The item texts are joined from these pieces.
namespace piece {
inline constexpr const char* modify = "Modify ";
inline constexpr const char* coefficients = "the model coefficients";
inline constexpr const char* oneConstraint = " one constraint";
inline constexpr const char* oneVariable = " one variable";
inline constexpr const char* oneGoal = " one objective function (goal)";
inline constexpr const char* add = "Add";
inline constexpr const char* remove = "Delete";
inline constexpr const char* criterion = "objective function criterion";
inline constexpr const char* boundsAndKinds = "bound and integrality";
inline constexpr const char* bounds = "bounds";
inline constexpr const char* names = "variable names";
inline constexpr const char* freeFormat = "Free format modification";
}  // namespace piece

inline std::string addConstraintTitle() {
    return std::string(piece::add) + piece::oneConstraint;
}
inline std::string addGoalTitle() {
    return std::string(piece::add) + piece::oneGoal;
}

// Limits the page loop of an earlier setup to the pages that hold constraint i.
void selectConstraintPages(CoefficientPages& pages, int i);

// Item 2: asks for a constraint number and edits only that constraint's pages.
void modifyOneConstraint(Session& s, CoefficientPages& pages, const std::string& title);
// Item 7 of the single-objective editors: maximise or minimise.
void modifyCriterion(Session& s);

}  // namespace oredit
