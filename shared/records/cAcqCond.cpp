/*
 * Starts cleared and passes its single integer through Exchange.
 */
#include "shared/records/cAcqCond.h"

cAcqCond::cAcqCond() { Clear(); }

BOOL cAcqCond::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cAcqCond* o = SameClass<cAcqCond>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nCategory);
  return TRUE;
}
