#pragma once
// The kind dialogs that change a variable: the event's own variable (operator and constant) and
// one of the project's common variables (variable, operator and constant), with the rename
// button of the common variable.

#include "editor/event/DLG_EACT_VALUES.h"

#include <string>
#include <vector>

// Slot 0 the operator, slot 1 the constant.
class DLG_EACT_CREASEEVENTVAL : public DLG_EACT_VALUES {
 public:
  DLG_EACT_CREASEEVENTVAL(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                          int anchorFlag);
};

// Slot 0 the common variable (1 to 999), slot 1 the operator, slot 2 the constant.
class DLG_EACT_CREASEGVAL : public DLG_EACT_VALUES {
 public:
  DLG_EACT_CREASEGVAL(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                      int anchorFlag);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void RebuildVariableNames();

  std::vector<std::string> m_VariableTexts;
};
