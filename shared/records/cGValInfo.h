#pragma once
// The name of one common variable; entry i of "data\GValInfo.dat" names variable i (entry 0
// names none).

#include "shared/files/cSerial.h"

#include <string>

class cGValInfo : public cSerial {
 public:
  std::string m_strName;

  cGValInfo();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};

// The number of common-variable names the Editor keeps: variables 1 to 999 and entry 0.
constexpr int kGValInfoCount = 1000;

// Gives the loaded list exactly kGValInfoCount entries: missing names are empty, surplus dropped.
void FitGValInfoList(VECTOR_CLASS<cGValInfo>& list);
