/*
 * Starts a picture entry cleared and passes its name, switch and path through the exchange steps
 * in that order.
 */
#include "shared/records/cEdPicture.h"

cEdPicture::cEdPicture() { Clear(); }

BOOL cEdPicture::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cEdPicture* o = SameClass<cEdPicture>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeInt, m_bNameIsFileName);
  EXCHANGE_MEMBER(ExchangeString, m_strPath);
  return TRUE;
}
