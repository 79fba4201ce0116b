#pragma once
// One enemy placed on a stage: which enemy, its cell, its group and ID, and its move-AI
// entries. The stage owns its placements.

#include "shared/files/cSerial.h"
#include "shared/records/cMoveAI.h"

class cPutEnemy : public cSerial {
 public:
  int m_nEnemy;    // enemy list index; 0 places nothing
  int m_nX;        // -1: not placed
  int m_nY;
  int m_bGroup;
  int m_nGroup;
  int m_bHasID;
  int m_nID;
  VECTOR_CLASS<cMoveAI> m_MoveAI;

  // Cleared and not placed.
  cPutEnemy();
  void ResetToDefault();

  // An enemy number beyond the enemy list becomes 0 (the Game keeps it as read); then each
  // move-AI entry is checked.
  void CheckReferences();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;
};
