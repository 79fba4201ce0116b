#pragma once
// The test-play settings: how the Game program is found and the switches the Game applies during
// a test play. Edits a copy of ProjectTestPlay(); OK stores it and writes "e_data\Testplay.dat",
// Cancel leaves both as they were. Run modally from the main window.

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cTestPlay.h"

#include <vector>

class DLG_TESTPLAY : public DLG_CLASS {
 public:
  DLG_TESTPLAY(DLG_CLASS* parent, WND_MANAGER* registry);

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  cTestPlay m_Work;

 private:
  void UpdateEnabling();
  void Browse();
  void Accept();

  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_EDITSTR_CLASS> m_Paths;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
};
