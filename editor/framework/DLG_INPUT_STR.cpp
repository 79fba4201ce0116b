/*
 * Runs a dialog with a single text edit bound to the caller's string. Construction and
 * initialisation follow the numeric dialog's order, and commands and messages go to the shared
 * InputDialogCommand and InputDialogProc, so a change there affects both dialogs.
 */
#include "editor/framework/DLG_INPUT_STR.h"

#include "editor/framework/DLG_INPUT.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/ui_types.h"
#include "resources/input_dialogs.h"

DLG_INPUT_STR::DLG_INPUT_STR(DLG_CLASS* parent, WND_MANAGER* registry, std::string* text, int limit, int countChars,
                             const char* title, CTRL_CLASS* anchor, int anchorFlag)
    : DLG_CLASS(IDD_INPUT_STR, parent, 1, registry, anchor, anchorFlag), m_lpText(text), m_strTitle(title ? title : "") {
  BindClass<DLG_INPUT_STR>();
  EDITSTR_PARAM param;
  param.nID = IDC_INPUT_EDIT;
  param.lpValue = text;
  // A limit of 20 gives nMaxLen 21. nMaxLineLen is 20 when characters are counted and 0 otherwise.
  param.nMaxLen = limit + 1;
  param.nMaxLineLen = countChars ? limit : 0;
  param.nMaxLines = 1;
  param.bCountChars = countChars;
  m_EditStrs.emplace_back(param);
}

DLG_INPUT_STR::~DLG_INPUT_STR() {
  Close(0);
  m_EditStrs.clear();
  m_strTitle.clear();
}

LRESULT DLG_INPUT_STR::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return InputDialogProc(this, window, message, wParam, lParam);
}

void DLG_INPUT_STR::OnCommand(WPARAM wParam, LPARAM lParam) { InputDialogCommand(this, wParam, lParam); }

void DLG_INPUT_STR::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, m_strTitle.c_str());
  AddCtrls(m_EditStrs);
  UpdateCtrls();
  SetFocus(m_EditStrs[0].m_hWnd);
  // Selects up to the first 99 positions, so typing replaces a shorter preset text at once.
  SendMessageA(m_EditStrs[0].m_hWnd, EM_SETSEL, 0, 99);
  m_bInit = 1;
}
