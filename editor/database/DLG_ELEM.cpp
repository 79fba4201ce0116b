/*
 * Edits the name of one attribute through a control bound straight to the element in the parent
 * page's m_ElemWork. The constructor finds that element from the page's current row, and
 * UpdateVars on OK copies the control's text into it. The page must therefore keep the element in
 * place while the dialog is open.
 */
#include "editor/database/DLG_ELEM.h"

#include "editor/database/DLG_DBSYSTEM_4.h"
#include "resources/database_system_dialogs.h"

DLG_ELEM::DLG_ELEM(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                   int anchorCenter)
    : DLG_CLASS(resourceId, parent, kind, registry, anchor, anchorCenter) {
  BindClass<DLG_ELEM>();
  auto* page = dynamic_cast<DLG_DBSYSTEM_4*>(parent);
  if (!page) return;
  int index = page->m_ElemList.GetDataPos();
  // Row 0 and the end row are refused, leaving the dialog without an edit control; with a count of
  // 5, rows 1 to 4 are editable.
  if (index < 1 || index >= page->m_ElemWork.count()) return;
  EDITSTR_PARAM name;
  name.nID = IDC_ELEM_NAME;
  name.lpValue = &page->m_ElemWork[index].m_strName;
  name.nMaxLineLen = 1;
  name.nMaxLen = 2;  // one character of up to two bytes; the one-line limit refuses a second
  name.nMaxLines = 1;
  name.bCountChars = 1;
  m_EditStrs.emplace_back(name);
}

void DLG_ELEM::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_EditStrs);
  UpdateCtrls();
  m_bInit = 1;
}

void DLG_ELEM::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  if (!AcceptCommand(id)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit || HIWORD(wParam) != BN_CLICKED) return;
  // IDOK and IDCANCEL are what Windows sends for Enter and Escape.
  if (id == IDC_ELEM_OK || id == IDOK) {
    UpdateVars();
    Close(1);
  } else if (id == IDC_ELEM_CANCEL || id == IDCANCEL) {
    Close(0);
  }
}

LRESULT DLG_ELEM::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  // Returning 0 here tells Windows that the dialog does not want the default focus set.
  if (message == WM_INITDIALOG) return 0;
  return handled ? 1 : 0;
}
