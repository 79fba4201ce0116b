/*
 * Exchanges a stage event and resets it to a single default page.
 */
#include "shared/records/cEvent.h"

#include "shared/records/record_checks.h"

cEvent::cEvent() { ResetToDefault(); }

void cEvent::ResetToDefault() {
  Clear();
  m_Pages.clear();
  m_Pages.emplace_back();
}

BOOL cEvent::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cEvent* o = SameClass<cEvent>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nX);
  EXCHANGE_MEMBER(ExchangeInt, m_nY);
  EXCHANGE_MEMBER(ExchangeInt, m_bHeld);
  // The last argument is the link's idle value: -1 for no holder, since 0 can be a unit's index,
  // and 0 for m_bRan below.
  if (!ExchangeRuntimeLink(mode, m_nHolder, o ? &o->m_nHolder : nullptr, file, -1)) return FALSE;
  EXCHANGE_MEMBER(ExchangeInt, m_nVariable);
  if (!ExchangeRuntimeLink(mode, m_bRan, o ? &o->m_bRan : nullptr, file, 0)) return FALSE;
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeVector, m_Pages);
  return TRUE;
}
