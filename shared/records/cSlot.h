#pragma once
// One slot definition: which categories a skill slot accepts and what an empty slot shows.

#include "shared/files/cSerial.h"
#include "shared/records/cAcqCond.h"

class cSlot : public cSerial {
 public:
  int m_bAnyCategory;     // accepts every category the class can learn
  int m_bShowAllSymbols;  // an empty slot shows the symbols of those categories
  int m_nEmptySymbol;     // symbol cell of an empty slot
  VECTOR_CLASS<cAcqCond> m_Conds;  // accepted categories when m_bAnyCategory is 0

  cSlot();
  void ResetToDefault();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
