#pragma once
// One skill slot of a unit with the skill it holds (skill 0: empty) and the slot's definition.

#include "shared/files/cSerial.h"
#include "shared/records/cSlot.h"

class cAcqSkill : public cSerial {
 public:
  int m_nList;   // skill list of the held skill
  int m_nSkill;  // skill in that list; 0 = empty slot
  int m_nUses;   // remaining uses (skills with limited uses)
  int m_bMarked; // the auto-battle mark
  cSlot m_Slot;  // embedded, written as the slot's own stream

  cAcqSkill();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
