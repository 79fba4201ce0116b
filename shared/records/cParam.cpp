/*
 * Streams a parameter's index, value and current amount in that order, whatever the version.
 */
#include "shared/records/cParam.h"

cParam::cParam() { Clear(); }

BOOL cParam::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cParam* o = SameClass<cParam>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nIndex);
  EXCHANGE_MEMBER(ExchangeInt, m_nValue);
  EXCHANGE_MEMBER(ExchangeInt, m_nCurrent);
  return TRUE;
}
