#pragma once
// One condition of a battle-AI entry: subject's property compared with a value.

#include "shared/files/cSerial.h"

class cBattleAICond : public cSerial {
 public:
  int m_nSubject;   // 0 self, 1 opponent
  int m_nProperty;  // 0..8 parameters, 9 class, 10 level, 11 turn, 12 turns left, 13 time, 14 terrain
  int m_nValue;
  int m_nCompare;   // 0..7
  int m_bPercent;

  cBattleAICond();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
