#pragma once
// The position-group list of the open stage: new, clear, count, cut, copy and paste of groups,
// and the group editor for the selected one. It works on a copy of the stage's groups (filled
// up to two when the stage has fewer); only OK writes the copy into the stage. Group 0 is
// never shown.

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cGroupPos.h"

#include <vector>

class DLG_GROUPPOS_SET;
class cStage;

class DLG_GROUPPOS : public DLG_CLASS {
 public:
  DLG_GROUPPOS(DLG_CLASS* parent, WND_MANAGER* registry, cStage& stage);
  ~DLG_GROUPPOS() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The group the editor edits: the selected record row, or null.
  cGroupPos* SelectedGroup();

  VECTOR_CLASS<cGroupPos> m_Groups;
  CTRL_LIST_CLASS<cGroupPos> m_List;
  DLG_GROUPPOS_SET* m_pSet = nullptr;

 private:
  void SetCount();

  cStage& m_Stage;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;
};
