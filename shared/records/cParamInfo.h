#pragma once
// The display name and upper limit of one unit parameter (HP, SP, ..., LV, EX, move), held in the
// system record's parameter table. The digit count follows the maximum; the system record
// recomputes it on every load and save.

#include "shared/files/cSerial.h"

#include <string>

class cParamInfo : public cSerial {
 public:
  std::string m_strName;
  int m_bShow;
  int m_nDigits;
  int m_nMax;

  cParamInfo();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
