#pragma once
// The description entry dialog: one line of a stage's victory, defeat or other-rules list, and
// where the map cursor goes or which position group shows when the player selects it. It edits
// the selected entry of the list of the stage settings dialog that opens it (its parent);
// nothing reaches the entry before OK.

#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cEndCond.h"

#include <string>
#include <vector>

class DLG_ENDCOND : public DLG_CLASS {
 public:
  // The constructor the record list's edit steps call; `parent` is the stage settings dialog.
  DLG_ENDCOND(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
              int anchorFlag);

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  cEndCond* m_pRecord;
  cEndCond m_Work;

 private:
  void UpdateEnabling();

  std::vector<CTRL_EDITVAL_CLASS<int>> m_Values;
  std::vector<CTRL_EDITSTR_CLASS> m_Texts;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<std::string> m_GroupTexts;
  std::vector<std::string> m_ShowGroupTexts;
};
