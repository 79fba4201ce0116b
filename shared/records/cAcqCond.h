#pragma once
// One learnable category of a slot definition: the index of a category of the same skill list.

#include "shared/files/cSerial.h"

class cAcqCond : public cSerial {
 public:
  int m_nCategory;

  cAcqCond();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
