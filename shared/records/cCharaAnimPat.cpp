/*
 * Holds a named animation and exchanges its frames along with its name and preview graphic.
 */
#include "shared/records/cCharaAnimPat.h"

cCharaAnimPat::cCharaAnimPat() { ResetToDefault(); }

void cCharaAnimPat::ResetToDefault() {
  Clear();
  // Added after Clear, so repeated resets do not pile up frames.
  m_vFrames.emplace_back();
}

BOOL cCharaAnimPat::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cCharaAnimPat* o = SameClass<cCharaAnimPat>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeShort, m_nPreviewGraphic);
  EXCHANGE_MEMBER(ExchangeVector, m_vFrames);
  return TRUE;
}
