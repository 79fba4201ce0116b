#pragma once
// One entry of a compatibility type: against which opposing type it applies and how it changes
// the hit rate, critical rate or damage. Owned by its cCompatiType.

#include "shared/files/cSerial.h"

class cInfl : public cSerial {
 public:
  int m_nTarget;    // opposing compatibility type, from 1
  int m_nEffect;    // InflEffectNames: 0 hit rate, 1 critical rate, 2 damage
  int m_nOperator;  // OperatorNames
  int m_nValue;     // the amount

  cInfl();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void ResetToDefault();
};
