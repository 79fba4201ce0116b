/*
 * Exchanges a sound entry's three members; a new entry is cleared and then has its
 * name-equals-file switch turned on.
 */
#include "shared/records/cEdSound.h"

cEdSound::cEdSound() { ResetToDefault(); }

void cEdSound::ResetToDefault() {
  Clear();
  m_bSameAsFileName = 1;
}

BOOL cEdSound::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cEdSound* o = SameClass<cEdSound>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeInt, m_bSameAsFileName);
  EXCHANGE_MEMBER(ExchangeString, m_strPath);
  return TRUE;
}
