#pragma once
// A unit's skill slots: building the equipped and reserve sets from the slot definitions, the
// tests of which skill a slot accepts, and placing a learnt skill.

#include "shared/containers/VECTOR_CLASS.h"

class cAcqSkill;
class cChara;
class cSlot;

// Empties every slot of the set and gives each the open definition (any category, all symbols).
void ResetSlotSet(VECTOR_CLASS<cAcqSkill>& set);

// cChara::BuildSkillSlots.
void BuildUnitSkillSlots(cChara& unit, int clear);

// 1 when `skill` of `list` sits in an equipped or reserve slot of the unit.
int HoldsSkill(const cChara& unit, int list, int skill);

// 1 when the definition takes skills of `category`.
int SlotTakesCategory(const cSlot& definition, int category);

// cChara::AddSkill.
int AddUnitSkill(cChara& unit, int list, int skill, int noDuplicate);
