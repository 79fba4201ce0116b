/*
 * Sets up music entries and exchanges their members, the volume only from version 100 on.
 */
#include "shared/records/cEdBgm.h"

cEdBgm::cEdBgm() {
  // Unlike ResetToDefault, this leaves the name-is-file switch as Clear left it.
  Clear();
  m_nVolume = 100;
}

void cEdBgm::ResetToDefault() {
  Clear();
  m_nVolume = 100;
  m_bNameIsFile = 1;
}

BOOL cEdBgm::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cEdBgm* o = SameClass<cEdBgm>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeInt, m_bNameIsFile);
  EXCHANGE_MEMBER(ExchangeString, m_strPath);
  if (version >= 100) EXCHANGE_MEMBER(ExchangeInt, m_nVolume);
  return TRUE;
}
