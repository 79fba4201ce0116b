#pragma once
// One attribute kind ("属性") of the system record; skills and resistances refer to it by index.

#include "shared/files/cSerial.h"

#include <string>

class cElem : public cSerial {
 public:
  int m_nReserved;  // edited nowhere
  std::string m_strName;

  cElem();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
