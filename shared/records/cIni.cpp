/*
 * Streams a key and its default between two reserved fields, which must keep their places so that
 * the order still matches existing files.
 */
#include "shared/records/cIni.h"

cIni::cIni() { Clear(); }

cIni::cIni(const char* key, int defaultValue) {
  Clear();
  m_strKey = key;
  m_nDefault = defaultValue;
}

BOOL cIni::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cIni* o = SameClass<cIni>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nReserved);
  EXCHANGE_MEMBER(ExchangeString, m_strKey);
  EXCHANGE_MEMBER(ExchangeInt, m_nDefault);
  EXCHANGE_MEMBER(ExchangeString, m_strReserved);
  return TRUE;
}
