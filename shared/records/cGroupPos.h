#pragma once
// A named set of cells of a stage (a position group): start positions, event areas, cursor and
// action targets. Owned by the stage's group list.

#include "shared/files/cSerial.h"

#include <string>

class cGroupPos : public cSerial {
 public:
  int m_nCenterX;
  int m_nCenterY;
  std::string m_strName;
  VECTOR_CLASS<MapPos> m_Cells;  // in the order in which they were added

  cGroupPos();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;

  void ResetToDefault();
  // Drops the cells off the current stage and moves a centre off it to 0.
  void CheckReferences();
};
