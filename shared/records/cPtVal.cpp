/*
 * Streams a party variable, whose defaults are common variable 1 and the bounds 0 to 999999.
 */
#include "shared/records/cPtVal.h"

#include "shared/records/record_checks.h"

cPtVal::cPtVal() { ResetToDefault(); }

void cPtVal::ResetToDefault() {
  Clear();
  m_nGVal = 1;
  m_nMin = 0;
  m_nMax = 999999;
  m_bShowReady = 0;
  m_bShowSave = 0;
}

BOOL cPtVal::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cPtVal* o = SameClass<cPtVal>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeString, m_strUnit);
  EXCHANGE_MEMBER(ExchangeInt, m_nGVal);
  EXCHANGE_MEMBER(ExchangeInt, m_nMin);
  EXCHANGE_MEMBER(ExchangeInt, m_nMax);
  EXCHANGE_MEMBER(ExchangeInt, m_bShowReady);
  if (version >= 31) EXCHANGE_MEMBER(ExchangeInt, m_bShowSave);
  // The link has its own exchange step instead of the macro, and its failure fails the whole
  // record. The other record may be null, hence the guarded address.
  if (!ExchangeRuntimeLink(mode, m_nValueLink, o ? &o->m_nValueLink : nullptr, file, 0)) return FALSE;
  return TRUE;
}
