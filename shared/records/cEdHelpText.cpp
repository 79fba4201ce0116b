/*
 * Exchanges the single string of a help text, which starts out cleared.
 */
#include "shared/records/cEdHelpText.h"

cEdHelpText::cEdHelpText() { Clear(); }

BOOL cEdHelpText::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cEdHelpText* o = SameClass<cEdHelpText>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strText);
  return TRUE;
}
