/*
 * Streams the own-slot switch and the slots; a reset empties the list before adding one slot, so
 * repeated resets never accumulate.
 */
#include "shared/records/cOrgSlotList.h"

cOrgSlotList::cOrgSlotList() { ResetToDefault(); }

void cOrgSlotList::ResetToDefault() {
  Clear();
  m_Slots.clear();
  m_Slots.push_back(cSlot());
}

BOOL cOrgSlotList::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cOrgSlotList* o = SameClass<cOrgSlotList>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_bUseOwn);
  EXCHANGE_MEMBER(ExchangeVector, m_Slots);
  return TRUE;
}
