#pragma once
// Three skill lists for the slot and learning tests: list 0 (slot type 0, categories 0 and 1,
// own definitions: one open slot and one for category 1 only, two reserve slots), list 1
// (type 1, three fixed slots, no reserve) and list 2 (type 2). Skills 1..4 of list 0: 1 and 2
// in category 0, 3 and 4 in category 1. Class 1 has three slot lists of its own, not in use.

#include "shared/records/cFriend.h"
#include "tests/shared/rules/unit_rules_fixture.h"

class SkillSlotTest : public UnitRulesTest {
 protected:
  SkillSlotTest() {
    project.AddSkillList(2, 5);
    project.AddSkillList(1, 3);
    project.AddSkillList(1, 2);
    project.Attach();
    cSkillList& first = listAt(0);
    first.m_nSlotType = 0;
    first.m_Slots.assign(2, cSlot());
    first.m_Slots[1].m_bAnyCategory = 0;
    first.m_Slots[1].m_Conds.resize(1);
    first.m_Slots[1].m_Conds[0].m_nCategory = 1;
    first.m_Slots[1].m_nEmptySymbol = 6;
    first.m_bReserve = 1;
    first.m_nReserveSlots = 2;
    first.m_bDuplicate = 0;
    for (int s = 0; s < 5; ++s) {
      skillAt(0, s).m_nIndex = s;
      skillAt(0, s).m_nCategory = s >= 3 ? 1 : 0;
      skillAt(0, s).m_nNeedSense = 0;
    }
    listAt(1).m_nSlotType = 1;
    listAt(1).m_nFixedSlots = 3;
    listAt(1).m_bReserve = 0;
    listAt(2).m_nSlotType = 2;
    listAt(2).m_bReserve = 0;
    classAt(1).m_SlotLists.resize(3);
    unit.m_nClass = 1;
    unit.m_Sense = {{5, 5}, {5}, {5}};
  }

  // The skills held by one set, in slot order.
  static std::vector<int> Skills(const VECTOR_CLASS<cAcqSkill>& set) {
    std::vector<int> skills;
    for (const cAcqSkill& slot : set) skills.push_back(slot.m_nSkill);
    return skills;
  }

  cFriend unit;
};
