/*
 * Holds an enemy action's defaults, its reference repair and its field exchange.
 */
#include "shared/records/cBattleAI.h"

#include "shared/records/record_checks.h"
#include "shared/records/reference_counts.h"

cBattleAI::cBattleAI() { ResetToDefault(); }

void cBattleAI::ResetToDefault() {
  Clear();
  m_nSkill = 1;
  m_nPriorityLevel = 1;
  m_nPriorityValue = 10;
}

void cBattleAI::CheckReferences() {
  if (RepairsHeld()) return;
  // An attack (0) leaves here with its list and skill numbers untouched.
  if (m_nAction != 1 && m_nAction != 2) return;
  // The list is repaired before the skill, whose limit depends on it: with 3 lists, list 5 becomes
  // 0 and the skill is then checked against list 0.
  if (IndexOutOfRange(m_nList, SkillListCount())) m_nList = 0;
  if (IndexOutOfRange(m_nSkill, SkillCount(m_nList))) m_nSkill = 0;
}

BOOL cBattleAI::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cBattleAI* o = SameClass<cBattleAI>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nAction);
  EXCHANGE_MEMBER(ExchangeInt, m_nList);
  EXCHANGE_MEMBER(ExchangeInt, m_nSlot);
  EXCHANGE_MEMBER(ExchangeInt, m_nSkill);
  EXCHANGE_MEMBER(ExchangeInt, m_nPriorityLevel);
  EXCHANGE_MEMBER(ExchangeInt, m_nPriorityValue);
  EXCHANGE_MEMBER(ExchangeVector, m_Conds);
  return TRUE;
}
