#pragma once
// One frame of a character animation. Owned by its cCharaAnimPat.

#include "shared/files/cSerial.h"

class cCharaAnim : public cSerial {
 public:
  int m_nCell;         // cell of the character sheet
  int m_nTime;         // display time in 1/60 s
  int m_bEffectStart;  // the effect animation starts at this frame
  int m_nMoveX;        // displacement in dots
  int m_nMoveY;
  int m_bInstantMove;  // jump at once instead of moving over the display time

  cCharaAnim();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
