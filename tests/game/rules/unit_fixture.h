#pragma once
// One skill list of eight skills for the unit tests: 1 and 2 weapons, 3 armour, 4 a physical
// attack that costs 5 SP, 5 a magic attack with 3 uses, 6 a recovery skill, 7 a skill with
// unlimited uses, and every skill learnable without sense. Units hold skills in six open slots.

#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "tests/game/rules/game_rules_fixture.h"

#include <vector>

class UnitTest : public GameRulesTest {
 protected:
  UnitTest() {
    project.AddSkillList(2, 8);
    project.Attach();
    cSkillList& list = listAt(0);
    list.m_nSlotType = 1;
    list.m_nFixedSlots = 6;
    list.m_bReserve = 0;
    list.m_UseTable.assign(11, 1);
    for (int s = 0; s < 8; ++s) {
      cSkill& skill = skillAt(0, s);
      skill.m_nIndex = s;
      skill.m_nNeedSense = 0;
      skill.m_nKind = 0;
      skill.m_bBattleSkill = 1;
    }
    Weapon(1, 10, 70, 5);
    Weapon(2, 20, 85, 7);
    skillAt(0, 3).m_nKind = 8;
    skillAt(0, 4).m_nSPCost = 5;
    skillAt(0, 4).m_nResourceType = 0;
    skillAt(0, 5).m_nKind = 1;
    skillAt(0, 5).m_nResourceType = 1;
    skillAt(0, 5).m_nUseLimit = 3;
    skillAt(0, 6).m_nKind = 2;
    skillAt(0, 7).m_nResourceType = 1;
    skillAt(0, 7).m_nUseLimit = 2;
    skillAt(0, 7).m_bUnlimitedUses = 1;
    classAt(1).m_SlotLists.resize(1);
    unit.m_nClass = 1;
    unit.m_Sense = {{5, 5}};
    for (int k = 0; k < 9; ++k) {
      unit.m_Param[k].m_nValue = 20;
      unit.m_Param[k].m_nCurrent = 20;
    }
  }

  void Weapon(int s, int effect, int hit, int critical) {
    cSkill& skill = skillAt(0, s);
    skill.m_nKind = 7;
    skill.m_nEffectValue = effect;
    skill.m_nHitRate = hit;
    skill.m_nCriticalRate = critical;
    skill.m_bBattleSkill = 0;
  }

  // The unit holds these skills of list 0 in slots 0, 1, ... (six slots in all).
  void Hold(cChara& target, const std::vector<int>& skills) {
    target.m_Slots.assign(1, VECTOR_CLASS<cAcqSkill>(6));
    for (std::size_t j = 0; j < skills.size(); ++j) {
      cAcqSkill& entry = target.m_Slots[0][j];
      entry.m_nList = 0;
      entry.m_nSkill = skills[j];
      const cSkill& record = skillAt(0, skills[j]);
      entry.m_nUses = record.m_nResourceType ? record.m_nUseLimit : 0;
    }
  }

  void Hold(const std::vector<int>& skills) { Hold(unit, skills); }

  int ParamMaxForTest(int k) { return system().m_ParamInfo[static_cast<std::size_t>(k)].m_nMax; }

  cFriend unit;
};
