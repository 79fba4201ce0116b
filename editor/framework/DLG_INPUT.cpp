/*
 * Runs a dialog with a single numeric edit, and holds the command handler and dialog procedure
 * that the text input dialog uses as well. The constructor stores the edit's parameters,
 * OnInitDialog binds and fills the control, and OK collects it before closing. The caller's
 * variable is the edit's bound value, so cancelling leaves out the collecting step.
 */
#include "editor/framework/DLG_INPUT.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/ui_types.h"
#include "resources/input_dialogs.h"

DLG_INPUT::DLG_INPUT(DLG_CLASS* parent, WND_MANAGER* registry, int* value, int min, int max, const char* title,
                     CTRL_CLASS* anchor, int anchorFlag)
    : DLG_CLASS(IDD_INPUT, parent, 1, registry, anchor, anchorFlag), m_lpValue(value), m_strTitle(title ? title : "") {
  BindClass<DLG_INPUT>();
  EDITVAL_PARAM<int> param;
  param.nID = IDC_INPUT_EDIT;
  param.lpValue = value;
  param.Min = min;
  param.Max = max;
  param.nSpinID = IDC_INPUT_SPIN;
  param.Step = 1;
  // AddCtrls later registers this element's address, so the vector must not grow once the dialog
  // is initialised.
  m_EditVals.emplace_back(param);
}

DLG_INPUT::~DLG_INPUT() {
  // The window is closed before the control objects it refers to are cleared.
  Close(0);
  m_EditVals.clear();
  m_strTitle.clear();
}

LRESULT DLG_INPUT::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return InputDialogProc(this, window, message, wParam, lParam);
}

void DLG_INPUT::OnCommand(WPARAM wParam, LPARAM lParam) { InputDialogCommand(this, wParam, lParam); }

void DLG_INPUT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, m_strTitle.c_str());
  AddCtrls(m_EditVals);
  UpdateCtrls();
  SetFocus(m_EditVals[0].m_hWnd);
  SendMessageA(m_EditVals[0].m_hWnd, EM_SETSEL, 0, 99);
  m_bInit = 1;
}

void InputDialogCommand(DLG_CLASS* dlg, WPARAM wParam, LPARAM lParam) {
  if (!dlg->AcceptCommand(LOWORD(wParam))) return;
  dlg->DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_INPUT_OK:
      // Collecting must come before Close, while the edit still has its window.
      dlg->UpdateVars();
      dlg->Close(1);
      break;
    case IDC_INPUT_CANCEL: dlg->Close(0); break;
    default: break;
  }
}

LRESULT InputDialogProc(DLG_CLASS* dlg, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = dlg->OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    dlg->Close(0);
    return 1;
  }
  // Answering 0 tells the dialog manager to leave the focus where OnInitDialog put it; a nonzero
  // answer would let it choose the first control.
  if (message == WM_INITDIALOG) return 0;
  return handled ? 1 : 0;
}
