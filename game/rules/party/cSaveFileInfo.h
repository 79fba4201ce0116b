#pragma once
// One line of the save and load menus: whether the slot's file exists, its save time and a copy
// of the common variables at the time of the save. The program's list holds 99 lines
// (SaveSlotList(), save_slots.h); the record is never written to a file.

#include "game/rules/party/cParty.h"
#include "shared/files/cSerial.h"

class cSaveFileInfo : public cSerial {
 public:
  int m_bExists;
  SaveTimeStamp m_SaveTime;
  VECTOR_CLASS<int> m_Values;

  cSaveFileInfo();

  // Exists := 1, the party's save time and common variables.
  void FromParty(const cParty& party);

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
