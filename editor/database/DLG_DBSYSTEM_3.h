#pragma once
// System page 3: battle mode, the turn-switching mode with its time and simple settings, the
// hit, critical and damage factors, healing, two battle options and the difficulty. While the
// designer types it shows the reference action counts of the settings in the controls.

#include "editor/database/DB_SYSTEM_PAGE.h"

class DLG_DBSYSTEM_3 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_3> {
 public:
  DLG_DBSYSTEM_3(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  // The enable rules of the turn mode now chosen, and the reference counts of the values now
  // typed; the counts are shown, never stored.
  void UpdateBattleSystem();

 protected:
  void UpdateEnables() override { UpdateBattleSystem(); }
  // Only the controls the counts or the rules read: the turn mode, the battle time, the initial
  // action values, the agility corrections, the waiting defender and the simple base counts.
  bool UpdatesAfter(WORD id) override;

 private:
  int Typed(WORD id);

  // What the read-only count edits are bound to: the save stores nothing from them into the
  // record, which computes its own counts when it is written.
  double m_dShownCounts[2] = {0.0, 0.0};
};
