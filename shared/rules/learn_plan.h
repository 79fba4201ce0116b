#pragma once
// A unit's learning plan: the skills drawn at random for a new friend, and learning the due
// entries when a level is reached.

#include "shared/rules/UnitDrawOptions.h"

class cChara;

// Appends to the plan every skill (1 upwards, not set aside) of every list whose category
// sense is at least 1 and that wins its chance roll, each at a drawn level (at least 2).
void DrawLearnPlan(cChara& unit, const UnitDrawOptions& options);

// cChara::LearnSkillsAtLevel.
void LearnUnitSkillsAtLevel(cChara& unit, int level);
