/*
 * Starts an attribute kind cleared and exchanges its reserved int before its name.
 */
#include "shared/records/cElem.h"

cElem::cElem() { Clear(); }

BOOL cElem::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cElem* o = SameClass<cElem>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nReserved);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  return TRUE;
}
