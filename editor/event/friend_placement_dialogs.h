#pragma once
// The kind dialogs of the actions that take effect before a stage starts: forcing a friend onto
// the map, and choosing the position group of the starting positions.

#include "editor/event/DLG_EACT_BASE.h"
#include "editor/event/kind_dialog_controls.h"

#include <string>
#include <vector>

class DLG_EACT_PUTFRIEND : public DLG_EACT_BASE {
 public:
  DLG_EACT_PUTFRIEND(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                     int anchorFlag);
  ~DLG_EACT_PUTFRIEND() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnControlChanged() override;

  std::vector<CTRL_EDITVAL_CLASS<int>> m_Vals;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  KindCombos m_Combos;
};

class DLG_EACT_CHANGESTARTPOS : public DLG_EACT_BASE {
 public:
  DLG_EACT_CHANGESTARTPOS(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                          int anchorFlag);
  ~DLG_EACT_CHANGESTARTPOS() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  KindCombos m_Combos;
};

// The friend choices: friends 1 to the last as "%03d name" counted from 0.
std::vector<std::string> FriendChoiceTexts();
