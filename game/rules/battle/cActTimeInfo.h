#pragma once
// One scheduled action of a battle unit: its time slot and whether it was taken.

#include "shared/files/cSerial.h"

class cActTimeInfo : public cSerial {
 public:
  int m_nSlot;
  int m_bDone;

  cActTimeInfo();
  cActTimeInfo(int slot, int done);

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
