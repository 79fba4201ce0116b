/*
 * Streams four ints in the same order for every version; a reset sets the target to 1, where
 * opposing types start.
 */
#include "shared/records/cInfl.h"

cInfl::cInfl() { ResetToDefault(); }

void cInfl::ResetToDefault() {
  Clear();
  m_nTarget = 1;
}

BOOL cInfl::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cInfl* o = SameClass<cInfl>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nTarget);
  EXCHANGE_MEMBER(ExchangeInt, m_nEffect);
  EXCHANGE_MEMBER(ExchangeInt, m_nOperator);
  EXCHANGE_MEMBER(ExchangeInt, m_nValue);
  return TRUE;
}
