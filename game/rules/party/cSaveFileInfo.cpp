/*
 * Fills a save menu line from a party and exchanges its fields.
 */
#include "game/rules/party/cSaveFileInfo.h"

cSaveFileInfo::cSaveFileInfo() { Clear(); }

void cSaveFileInfo::FromParty(const cParty& party) {
  m_bExists = 1;
  m_SaveTime = party.m_SaveTime;
  // A copy, so later changes to the party do not alter the line.
  m_Values = party.m_CommonValues;
}

BOOL cSaveFileInfo::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cSaveFileInfo* o = SameClass<cSaveFileInfo>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_bExists);
  if (version >= 32) {
    EXCHANGE_MEMBER(ExchangeIntVector, m_Values);
  } else {
    // Before version 32 two integers stood in place of the value list; they pass through scratch
    // and are dropped.
    int scratch[2] = {};
    ExchangeIntArray(mode, scratch, nullptr, 2, file);
  }
  if (mode == kExchangeClear) m_SaveTime = SaveTimeStamp();
  if (mode == kExchangeCopy && o) m_SaveTime = o->m_SaveTime;
  return TRUE;
}
