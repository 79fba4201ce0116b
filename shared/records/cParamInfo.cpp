/*
 * Streams a parameter's display settings, starting from three digits to match the maximum 999;
 * files up to version 8 carry no maximum.
 */
#include "shared/records/cParamInfo.h"

cParamInfo::cParamInfo() {
  Clear();
  m_bShow = 1;
  m_nDigits = 3;
  m_nMax = 999;
}

BOOL cParamInfo::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cParamInfo* o = SameClass<cParamInfo>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeInt, m_bShow);
  EXCHANGE_MEMBER(ExchangeInt, m_nDigits);
  if (version > 8) EXCHANGE_MEMBER(ExchangeInt, m_nMax);
  return TRUE;
}
