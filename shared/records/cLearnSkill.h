#pragma once
// One entry of a unit's learning plan: a skill (list, skill) learnt at a level.

#include "shared/files/cSerial.h"

class cLearnSkill : public cSerial {
 public:
  int m_nList;
  int m_nSkill;
  int m_nLevel;

  cLearnSkill();
  void ResetToDefault();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
