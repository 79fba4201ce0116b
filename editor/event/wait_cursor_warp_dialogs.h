/*
 * Declares three dialogs that share one pattern: the constructor fills the control vectors, and
 * OnInitDialog adds them to the window. The vectors are members, so the controls live as long as
 * their dialog.
 */
#pragma once
// The kind dialogs of the wait, map-cursor and warp actions; cells are typed as coordinates.

#include "editor/event/DLG_EACT_BASE.h"
#include "editor/event/kind_dialog_controls.h"

#include <vector>

class DLG_EACT_WAIT : public DLG_EACT_BASE {
 public:
  DLG_EACT_WAIT(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor, int anchorFlag);
  ~DLG_EACT_WAIT() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  std::vector<CTRL_EDITVAL_CLASS<int>> m_Vals;
};

class DLG_EACT_SETMAPCURSOR : public DLG_EACT_BASE {
 public:
  DLG_EACT_SETMAPCURSOR(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                        int anchorFlag);
  ~DLG_EACT_SETMAPCURSOR() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // Of the three dialogs only this one overrides the change hook, because its target selection
  // decides which other controls are enabled.
  void OnControlChanged() override;

  std::vector<CTRL_EDITVAL_CLASS<int>> m_Vals;
  KindCombos m_Combos;
};

class DLG_EACT_WARP : public DLG_EACT_BASE {
 public:
  DLG_EACT_WARP(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor, int anchorFlag);
  ~DLG_EACT_WARP() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // Holds X, then Y, for slots 1 and 2 of the action.
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Vals;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  KindCombos m_Combos;
};
