/*
 * Passes the skill slot's fields through Exchange in a fixed order, the embedded slot last.
 */
#include "shared/records/cAcqSkill.h"

cAcqSkill::cAcqSkill() {
  Clear();
  // Set after Clear, which would otherwise reset them.
  m_Slot.m_bAnyCategory = 1;
  m_Slot.m_bShowAllSymbols = 1;
}

BOOL cAcqSkill::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cAcqSkill* o = SameClass<cAcqSkill>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nList);
  EXCHANGE_MEMBER(ExchangeInt, m_nSkill);
  EXCHANGE_MEMBER(ExchangeInt, m_nUses);
  EXCHANGE_MEMBER(ExchangeInt, m_bMarked);
  EXCHANGE_MEMBER(ExchangeRecord, m_Slot);
  return TRUE;
}
