#pragma once
// A shop entry of old event actions (read only from files older than 55): a skill and two values
// that are stored and nothing more.

#include "shared/files/cSerial.h"

class cShopSkill : public cSerial {
 public:
  int m_nList;
  int m_nSkill;
  int m_nValue1;
  int m_nValue2;

  // Cleared, skill 1, then brought into the current skill database.
  cShopSkill();

  // A list that does not exist gives list 0 and skill 1; a skill that does not exist in the
  // list gives skill 1.
  void CheckReferences();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
