/*
 * Exchanges an animation's name, preview picture and frames; the frames are nested records passed
 * on as a vector, and a new animation starts with one.
 */
#include "shared/records/cEffectAnimPat.h"

cEffectAnimPat::cEffectAnimPat() { ResetToDefault(); }

void cEffectAnimPat::ResetToDefault() {
  Clear();
  m_vFrames.emplace_back();
}

BOOL cEffectAnimPat::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cEffectAnimPat* o = SameClass<cEffectAnimPat>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeShort, m_nPreviewGraphic);
  EXCHANGE_MEMBER(ExchangeVector, m_vFrames);
  return TRUE;
}
