/*
 * Exchanges the training settings in one fixed order, the same for every file version, without
 * checking their ranges.
 */
#include "game/rules/party/cTraining.h"

cTraining::cTraining() { Clear(); }

BOOL cTraining::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cTraining* o = SameClass<cTraining>(other);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nUnit, 2);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nKind, 2);
  EXCHANGE_MEMBER(ExchangeInt, m_nTerrain);
  EXCHANGE_MEMBER(ExchangeInt, m_nWins);
  return TRUE;
}
