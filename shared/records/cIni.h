#pragma once
// One key of the Game's "System.ini" with the value used when the file lacks it. The Game looks
// the file's keys up among the first six entries of the system record's list.

#include "shared/files/cSerial.h"

#include <string>

class cIni : public cSerial {
 public:
  int m_nReserved;           // stored only
  std::string m_strKey;
  int m_nDefault;
  std::string m_strReserved; // stored only

  cIni();
  cIni(const char* key, int defaultValue);

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
