#pragma once
// An effect animation with its frames in play order. The media database owns the list.

#include "shared/files/cSerial.h"
#include "shared/records/cEffectAnim.h"

#include <string>

class cEffectAnimPat : public cSerial {
 public:
  std::string m_strName;
  short m_nPreviewGraphic;  // picture used for the Editor's preview
  VECTOR_CLASS<cEffectAnim> m_vFrames;

  cEffectAnimPat();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // Cleared, with exactly one default frame.
  void ResetToDefault();
};
