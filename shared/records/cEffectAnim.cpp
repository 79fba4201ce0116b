/*
 * Exchanges one animation frame, adding the displacement from version 29 and the instant-move
 * switch from 201.
 */
#include "shared/records/cEffectAnim.h"

cEffectAnim::cEffectAnim() {
  Clear();
  m_nTime = 1;
}

BOOL cEffectAnim::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cEffectAnim* o = SameClass<cEffectAnim>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nCell);
  EXCHANGE_MEMBER(ExchangeInt, m_nTime);
  if (version >= 29) {
    EXCHANGE_MEMBER(ExchangeInt, m_nMoveX);
    EXCHANGE_MEMBER(ExchangeInt, m_nMoveY);
  }
  if (version >= 201) EXCHANGE_MEMBER(ExchangeInt, m_bInstantMove);
  return TRUE;
}

void cEffectAnim::Load(HANDLE file) {
  cSerial::Load(file);
  // Set after the base load, as streams older than 201 carry no value for the switch.
  if (nFileVersion < 201) m_bInstantMove = 1;
}
