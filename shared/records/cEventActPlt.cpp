/*
 * Exchanges a palette entry's name, description and actions, the actions being nested records; a
 * new entry has none.
 */
#include "shared/records/cEventActPlt.h"

cEventActPlt::cEventActPlt() {
  Clear();
  m_Acts.clear();
}

BOOL cEventActPlt::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cEventActPlt* o = SameClass<cEventActPlt>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeString, m_strExplain);
  EXCHANGE_MEMBER(ExchangeVector, m_Acts);
  return TRUE;
}
