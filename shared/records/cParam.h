#pragma once
// One of a unit's nine parameters (HP, SP, 攻撃, 守備, 魔力, 抵抗, 技能, 反応, 敏捷).

#include "shared/files/cSerial.h"

class cParam : public cSerial {
 public:
  int m_nIndex;    // 0..8
  int m_nValue;    // HP and SP: the maximum; others: the unit's own value
  int m_nCurrent;  // HP and SP: what is left; others: the effective value

  cParam();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
