/*
 * Builds a scheduled-action record and exchanges its slot before its done mark, an order that
 * every mode shares.
 */
#include "game/rules/battle/cActTimeInfo.h"

cActTimeInfo::cActTimeInfo() { Clear(); }

cActTimeInfo::cActTimeInfo(int slot, int done) : m_nSlot(slot), m_bDone(done) {}

BOOL cActTimeInfo::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cActTimeInfo* o = SameClass<cActTimeInfo>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nSlot);
  EXCHANGE_MEMBER(ExchangeInt, m_bDone);
  return TRUE;
}
