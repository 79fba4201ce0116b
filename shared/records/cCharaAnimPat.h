#pragma once
// A character animation with its frames in play order. The media database owns the list.

#include "shared/files/cSerial.h"
#include "shared/records/cCharaAnim.h"

#include <string>

class cCharaAnimPat : public cSerial {
 public:
  std::string m_strName;
  short m_nPreviewGraphic;  // picture used for the Editor's preview
  VECTOR_CLASS<cCharaAnim> m_vFrames;

  cCharaAnimPat();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // Cleared, with exactly one default frame.
  void ResetToDefault();
};
