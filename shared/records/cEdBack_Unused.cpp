/*
 * Gives the record its fixed starting values and passes its three members through the exchange
 * steps in stored order.
 */
#include "shared/records/cEdBack_Unused.h"

cEdBack_Unused::cEdBack_Unused() {
  Clear();
  m_nValue = 1;
  m_dValue1 = -0.1;
  m_dValue2 = 0.1;
}

BOOL cEdBack_Unused::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cEdBack_Unused* o = SameClass<cEdBack_Unused>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nValue);
  EXCHANGE_MEMBER(ExchangeDouble, m_dValue1);
  EXCHANGE_MEMBER(ExchangeDouble, m_dValue2);
  return TRUE;
}
