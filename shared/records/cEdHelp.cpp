/*
 * Builds and exchanges a help page, whose body texts are nested records passed on as a vector
 * after the two headings.
 */
#include "shared/records/cEdHelp.h"

cEdHelp::cEdHelp() { ResetToDefault(); }

void cEdHelp::ResetToDefault() {
  Clear();
  m_vText.emplace_back();
}

BOOL cEdHelp::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cEdHelp* o = SameClass<cEdHelp>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strParent);
  EXCHANGE_MEMBER(ExchangeString, m_strHeading);
  EXCHANGE_MEMBER(ExchangeVector, m_vText);
  return TRUE;
}
