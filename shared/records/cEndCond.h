#pragma once
// One line of a stage's description lists (victory, defeat, other rules): its text and where
// the map cursor goes when the player selects it. Owned by the stage's three lists.

#include "shared/files/cSerial.h"

#include <string>

class cEndCond : public cSerial {
 public:
  int m_nTarget;           // EndCondTargetNames: 0 none, 1 leader, 2 enemy by ID, 3 group, 4 cell
  int m_nCharaID;          // with target 2
  int m_nGroupPosNum;      // with target 3; position group from 1
  MapPos m_Pos;            // with target 4
  int m_nShowGroupPosNum;  // group shown while selected; 0 none
  std::string m_strText;

  cEndCond();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;

  // Keeps the groups and the cell within the current stage.
  void CheckReferences();

  // Selecting the line moves the cursor or shows a group.
  bool HasTarget() const { return m_nTarget != 0 || m_nShowGroupPosNum != 0; }
};
