/*
 * Exchanges a category's symbol, name and rate, with the rate depending on the file version.
 */
#include "shared/records/cCateg.h"

cCateg::cCateg() {
  Clear();
  m_dRate = 1.0;
}

BOOL cCateg::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cCateg* o = SameClass<cCateg>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nSymbol);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  if (version >= 70) EXCHANGE_MEMBER(ExchangeDouble, m_dRate);
  return TRUE;
}

void cCateg::Load(HANDLE file) {
  cSerial::Load(file);
  // Versions 70 to 121 do carry a rate, but it is replaced after reading: a version 100 file ends
  // with 1.0.
  if (nFileVersion < 122) m_dRate = 1.0;
}
