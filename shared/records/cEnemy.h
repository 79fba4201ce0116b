#pragma once
// An enemy: a unit with its move-AI and battle-AI entries. The enemy list of the database owns
// the entries (entry 0 stands for no enemy); the map owns the units made from them.

#include "shared/records/cBattleAI.h"
#include "shared/records/cChara.h"
#include "shared/records/cMoveAI.h"

class cEnemy : public cChara {
 public:
  int m_bHasMoved;   // moved or acted at least once (play state)
  int m_nTraining;   // 0 after being defeated, 1 from the start, 2 never
  VECTOR_CLASS<cMoveAI> m_MoveAI;
  VECTOR_CLASS<cBattleAI> m_BattleAI;

  cEnemy();
  // A new enemy; in manual battle mode it gets one default battle-AI entry.
  void ResetToDefault() override;

  // The unit check, the battle-AI entries' check, then the effective values.
  void CheckReferences();
  // In manual battle mode, appends one default battle-AI entry (action 0).
  void AddDefaultBattleAI();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;
};
