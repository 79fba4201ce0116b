#pragma once
// A chip type of the world map; every world-map cell holds the index of one. Owned by the
// world map's chip list.

#include "shared/files/cSerial.h"

#include <string>

class cWorldChip : public cSerial {
 public:
  int m_nIndex;        // own place in the list, renumbered before saving
  int m_bNoEntry;      // the cursor cannot enter unless a world event stands there
  int m_nChip;         // cell of the world-chip sheet, 8 columns
  std::string m_strName;
  std::string m_strReserved;  // kept in the stream, not used

  cWorldChip();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
