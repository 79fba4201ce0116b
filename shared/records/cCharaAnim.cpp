/*
 * Sets up one animation frame and exchanges its fields, with the movement fields depending on the
 * data version.
 */
#include "shared/records/cCharaAnim.h"

cCharaAnim::cCharaAnim() {
  Clear();
  // Set after Clear, so that clearing cannot undo it.
  m_nTime = 1;
}

BOOL cCharaAnim::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cCharaAnim* o = SameClass<cCharaAnim>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nCell);
  EXCHANGE_MEMBER(ExchangeInt, m_nTime);
  EXCHANGE_MEMBER(ExchangeInt, m_bEffectStart);
  if (version >= 28) {
    EXCHANGE_MEMBER(ExchangeInt, m_nMoveX);
    EXCHANGE_MEMBER(ExchangeInt, m_nMoveY);
  }
  if (version >= 120) EXCHANGE_MEMBER(ExchangeInt, m_bInstantMove);
  return TRUE;
}
