#pragma once
// One frame of an effect animation. Owned by its cEffectAnimPat.

#include "shared/files/cSerial.h"

class cEffectAnim : public cSerial {
 public:
  int m_nCell;         // cell of the effect sheet
  int m_nTime;         // display time in 1/60 s
  int m_nMoveX;        // displacement in dots
  int m_nMoveY;
  int m_bInstantMove;

  cEffectAnim();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // Frames of files that predate the switch always jumped: they get instant move 1.
  void Load(HANDLE file) override;
};
