#pragma once
// The training settings of the formation scene, kept in the party record: the two fighters
// (a member slot 0..63 or an enemy of the database), the ground and the wins asked for.

#include "shared/files/cSerial.h"

class cTraining : public cSerial {
 public:
  int m_nUnit[2];  // member slot or enemy index of entry 1 and entry 2
  int m_nKind[2];  // 0 party member, 1 enemy
  int m_nTerrain;  // index into the training grounds, 0 random
  int m_nWins;     // 0..9

  cTraining();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
