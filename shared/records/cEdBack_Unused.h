#pragma once
// An entry of a list that the system record still stores for its file layout but that nothing
// uses: an int and two doubles.

#include "shared/files/cSerial.h"

class cEdBack_Unused : public cSerial {
 public:
  int m_nValue;
  double m_dValue1;
  double m_dValue2;

  cEdBack_Unused();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
