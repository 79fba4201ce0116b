#pragma once
// The kind dialogs that act on the enemy groups of a stage: switching a group on or off, and
// copying the enemies of a group.

#include "editor/event/DLG_EACT_BASE.h"
#include "editor/event/kind_dialog_controls.h"

#include <vector>

class DLG_EACT_CREASEENEMYGROUP : public DLG_EACT_BASE {
 public:
  DLG_EACT_CREASEENEMYGROUP(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                            int anchorFlag);
  ~DLG_EACT_CREASEENEMYGROUP() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  std::vector<CTRL_EDITVAL_CLASS<int>> m_Vals;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  KindCombos m_Combos;
};

class DLG_EACT_COPYENEMY : public DLG_EACT_BASE {
 public:
  DLG_EACT_COPYENEMY(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                     int anchorFlag);
  ~DLG_EACT_COPYENEMY() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  std::vector<CTRL_EDITVAL_CLASS<int>> m_Vals;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
};
