#pragma once
// A class's own slot definitions for one skill list; a class holds one per skill list.

#include "shared/files/cSerial.h"
#include "shared/records/cSlot.h"

class cOrgSlotList : public cSerial {
 public:
  int m_bUseOwn;  // units of the class use these slots (skill lists of slot type 0 only)
  VECTOR_CLASS<cSlot> m_Slots;

  cOrgSlotList();
  // Cleared, with exactly one default slot.
  void ResetToDefault();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
