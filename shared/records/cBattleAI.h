#pragma once
// One battle-AI entry of an enemy: an action with its skill, its priority and its conditions.
// The enemy owns its entries.

#include "shared/files/cSerial.h"
#include "shared/records/cBattleAICond.h"

class cBattleAI : public cSerial {
 public:
  int m_nAction;  // 0 attack, 1 skill, 2 quick
  int m_nList;
  int m_nSlot;    // position of the skill among the enemy's held skills (play state)
  int m_nSkill;
  int m_nPriorityLevel;
  int m_nPriorityValue;
  VECTOR_CLASS<cBattleAICond> m_Conds;

  cBattleAI();
  void ResetToDefault();

  // For skill and quick actions: a list beyond the skill database becomes 0, then a skill
  // beyond that list becomes 0.
  void CheckReferences();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
