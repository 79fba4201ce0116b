#pragma once
// The move-AI entry dialog: where an enemy looks, for whom, what it does, with which skill or
// towards which position group, and under which conditions. It edits the entry selected in the
// placed-enemy dialog that opens it (its parent); nothing reaches the entry before OK.

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "editor/stage/moveai_rules.h"
#include "shared/records/cMoveAI.h"

#include <string>
#include <vector>

class DLG_MOVEAI : public DLG_CLASS {
 public:
  // The constructor the record list's edit steps call; `parent` is the placed-enemy dialog.
  DLG_MOVEAI(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor, int anchorFlag);

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  cMoveAI* m_pEntry;
  cMoveAI m_Work;

 private:
  void BuildSkillChoices(int group);
  void UpdateEnabling();
  void RenameVariable();

  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Values;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;
  std::vector<std::string> m_GroupTexts;
  std::vector<std::string> m_VariableTexts;
  MoveAIChoices m_Skills;
  MoveAIChoices m_Destinations;
};
