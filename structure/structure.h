// The structural dialogues that free-format entry shares with the modification menu:
// delete a constraint, a variable or a goal, add a variable.
#pragma once

#include "session/session.h"

namespace oredit {

// FromMenu: the whole dialogue (title, cursor, output binding). FromFreeFormat: entered
// at the question itself, below the free-format prompt, with the channel already on "CON".
enum class DialogueEntry { FromMenu, FromFreeFormat };

// The titles of the dialogues entered from the menu, which are its item texts as well.
namespace dialogueTitle {
inline constexpr const char* deleteOneConstraint = "Delete one constraint";
inline constexpr const char* addOneVariable = "Add one variable";
inline constexpr const char* deleteOneVariable = "Delete one variable";
inline constexpr const char* deleteOneGoal = "Delete one objective function (goal)";
}  // namespace dialogueTitle

void deleteConstraint(Session& s, DialogueEntry entry);
void deleteVariable(Session& s, DialogueEntry entry);
void deleteGoal(Session& s, DialogueEntry entry);  // taberin
void addVariable(Session& s, DialogueEntry entry);

// Removes every coefficient of constraint i; its nodes go back to the free pool.
void removeConstraintRow(HostRecord& rec, int i);

// Makes the last constraint, just added, an empty row: no coefficients, right-hand side 0
// and the relation a new constraint gets (the objective's sense; "=" in goal models).
void startNewConstraint(HostRecord& rec);

}  // namespace oredit
