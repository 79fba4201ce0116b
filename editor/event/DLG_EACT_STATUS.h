#pragma once
// The kind dialog of the status operation: a left-hand side (the character's HP or SP, or a
// variable), an operator and a right-hand side (a constant, a random range, the character's
// status or a variable), optionally as a percentage; 16 slots, slot 15 left as found. Only the
// controls of the chosen kinds are enabled (all slots are stored on OK); in the initial event,
// OK refuses a character's status or an event variable.

#include "editor/event/DLG_EACT_VALUES.h"
#include "editor/event/value_action_rules.h"
#include "editor/framework/CTRL_LABEL_CLASS.h"

#include <string>
#include <vector>

class DLG_EACT_STATUS : public DLG_EACT_VALUES {
 public:
  DLG_EACT_STATUS(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor, int anchorFlag);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCtrlsShown() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnControlChanged() override;
  void OnStatusChanged(WORD id);
  void UpdateLeftVariablePicker();
  void UpdateRightVariablePicker();
  // The selections the window shows now.
  StatusChoice CurrentChoice();
  bool InInitialEvent() const;

  std::vector<CTRL_LABEL_CLASS> m_Labels;
  std::vector<std::string> m_StatusNames;
  std::vector<std::string> m_VariableTexts;
  // The left-hand status of the last status dialog, for the life of the Editor; -1 none yet.
  static int s_nRememberedStatus;

 private:
  void UpdateVariablePicker(WORD list, WORD button, bool on);
  void RefillStatusNames(WORD list);
};
