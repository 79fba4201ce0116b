/*
 * Starts cleared and passes the condition's five integers through Exchange in a fixed order,
 * without checking their ranges.
 */
#include "shared/records/cBattleAICond.h"

cBattleAICond::cBattleAICond() { Clear(); }

BOOL cBattleAICond::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cBattleAICond* o = SameClass<cBattleAICond>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nSubject);
  EXCHANGE_MEMBER(ExchangeInt, m_nProperty);
  EXCHANGE_MEMBER(ExchangeInt, m_nValue);
  EXCHANGE_MEMBER(ExchangeInt, m_nCompare);
  EXCHANGE_MEMBER(ExchangeInt, m_bPercent);
  return TRUE;
}
