#pragma once
// The modal dialog that asks for one whole number within a range (an edit with an up-down). It
// writes the caller's int only when the user presses OK. Opened through InputValue.

#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/DLG_CLASS.h"

#include <string>
#include <vector>

class DLG_INPUT : public DLG_CLASS {
 public:
  DLG_INPUT(DLG_CLASS* parent, WND_MANAGER* registry, int* value, int min, int max, const char* title,
            CTRL_CLASS* anchor, int anchorFlag);
  ~DLG_INPUT() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  int* m_lpValue = nullptr;
  std::string m_strTitle;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_EditVals;
};

// The commands both input dialogs share: OK (1006) collects the edit into the caller's
// variable and closes with 1; cancel (1007) closes with 0.
void InputDialogCommand(DLG_CLASS* dlg, WPARAM wParam, LPARAM lParam);
// Their dialog procedure: the close box closes with 0.
LRESULT InputDialogProc(DLG_CLASS* dlg, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
