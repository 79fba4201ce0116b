#pragma once
// The common ground of the kind dialogs that bind numeric edits, drop-down lists, check boxes
// and buttons straight to the action's integer slots. A derived dialog binds its controls in its
// constructor with the Bind* helpers; OnInitDialog registers them all, shows the slots, calls
// OnControlChanged once and marks the dialog ready. A list whose slot holds a value that no item
// carries shows it as "?" and keeps it unless another item is chosen. It also holds the common-variable rename
// that the variable and status dialogs share.

#include "editor/event/DLG_EACT_BASE.h"
#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"

#include <string>
#include <vector>

class DLG_EACT_VALUES : public DLG_EACT_BASE {
 public:
  DLG_EACT_VALUES(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor, int anchorFlag);
  ~DLG_EACT_VALUES() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // Runs once the controls show the slots, before the first OnControlChanged.
  virtual void OnCtrlsShown() {}

  // Slot `i` of the action's integer list (a spare value when the dialog has no action).
  int* Slot(int i);
  // The value the list now shows: its item's value, or its base minus 1 with nothing chosen.
  int ComboValue(WORD id);
  // Whether the check box is ticked in the window.
  bool IsChecked(WORD id);

  std::vector<CTRL_EDITVAL_CLASS<int>> m_Edits;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;

 protected:
  void BindEdit(WORD id, int slot, int min, int max, WORD spin);
  void BindCombo(WORD id, int slot, const char* const* items, int base);
  void BindCombo(WORD id, int slot, const std::vector<std::string>* items, int base);
  void BindCheck(WORD id, int slot);
  void BindButton(WORD id);
  // Renames the common variable chosen in list `comboId` in the project's list at once (kept
  // when the action dialog is cancelled), then refills that list from `texts`. With nothing
  // chosen it beeps.
  void RenameCommonVariable(WORD comboId, WORD buttonId, std::vector<std::string>& texts);
  // The skill-list combo and the skill combo of the list chosen in it, bound to two slots.
  void BindSkillChoice(WORD listId, int listSlot, WORD skillId, int skillSlot);
  // Once the dialog is ready: the skills of the list now chosen; a skill past that list's
  // skills goes back to the first one.
  void UpdateSkillChoice();

  std::vector<std::string> m_SkillListTexts;
  std::vector<std::string> m_SkillTexts;

 private:
  void BindComboItems(WORD id, int slot, const char* const* array, const std::vector<std::string>* vector, int base);

  int m_nSpare = 0;
  WORD m_wSkillListId = 0;
  WORD m_wSkillId = 0;
};
