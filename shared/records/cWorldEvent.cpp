/*
 * Holds a world event's position, name and pages, and runs the page pass after reading and before
 * writing.
 */
#include "shared/records/cWorldEvent.h"

cWorldEvent::cWorldEvent() { ResetToDefault(); }

void cWorldEvent::ResetToDefault() {
  Clear();
  // Emptying the list first makes the count exactly one, even when a filled event is reset.
  m_Pages.clear();
  m_Pages.emplace_back();
}

BOOL cWorldEvent::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cWorldEvent* o = SameClass<cWorldEvent>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nX);
  EXCHANGE_MEMBER(ExchangeInt, m_nY);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeVector, m_Pages);
  return TRUE;
}

void cWorldEvent::Load(HANDLE file) {
  cSerial::Load(file);
  UpdatePages();
}

BOOL cWorldEvent::Save(HANDLE file) {
  UpdatePages();
  return cSerial::Save(file);
}

void cWorldEvent::UpdatePages() {}
