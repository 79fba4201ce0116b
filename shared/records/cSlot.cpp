/*
 * Gives a slot definition its defaults, open to every category, and lists its four fields in
 * stream order, the same for every version.
 */
#include "shared/records/cSlot.h"

cSlot::cSlot() { ResetToDefault(); }

void cSlot::ResetToDefault() {
  Clear();
  m_bAnyCategory = 1;
  m_bShowAllSymbols = 1;
}

BOOL cSlot::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cSlot* o = SameClass<cSlot>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_bAnyCategory);
  EXCHANGE_MEMBER(ExchangeInt, m_bShowAllSymbols);
  EXCHANGE_MEMBER(ExchangeInt, m_nEmptySymbol);
  EXCHANGE_MEMBER(ExchangeVector, m_Conds);
  return TRUE;
}
