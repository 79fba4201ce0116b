/*
 * Exchanges one chip type's fields in a fixed order, the same for every version, so reordering
 * them would misread existing files.
 */
#include "shared/records/cWorldChip.h"

cWorldChip::cWorldChip() { Clear(); }

BOOL cWorldChip::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cWorldChip* o = SameClass<cWorldChip>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nIndex);
  EXCHANGE_MEMBER(ExchangeInt, m_bNoEntry);
  EXCHANGE_MEMBER(ExchangeInt, m_nChip);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeString, m_strReserved);
  return TRUE;
}
