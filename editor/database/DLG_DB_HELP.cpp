/*
 * Shows one help record at a time with its parent, heading and body texts, on top of the shared
 * record page. The edit controls and the body list are bound to fields of m_Edit, so the base's
 * record handling and this page work on the same copy. Body commands arrive in OnPageCommand,
 * change m_Edit.m_vText through m_Bodies, and StoreEdit then hands the edited record to the record
 * list. DLG_HELPTEXT asks CurrentBody for the text it is to edit.
 */
#include "editor/database/DLG_DB_HELP.h"

#include "editor/database/DLG_HELPTEXT.h"
#include "resources/help_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"

namespace {

void HeadingText(std::string* out, int, cEdHelp* record) { *out += record->m_strHeading; }
void BodyText(std::string* out, int, cEdHelpText* text) { *out += text->m_strText; }

}  // namespace

DLG_DB_HELP::DLG_DB_HELP(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_RECORD_PAGE(resourceId, parent, registry, ProjectDatabase().m_Helps, IDC_HELP_LIST, 0, HeadingText) {
  RegisterHelpDialogs();
  m_BodyParam.nID = IDC_HELP_BODY_LIST;
  m_BodyParam.nMode = 1;
  m_BodyParam.bMultiSel = 1;
  // The list works directly on the edit record's vector, so a change to a row is already a change
  // to m_Edit.
  m_BodyParam.lpVector = &m_Edit.m_vText;
  m_BodyParam.bNumbering = 1;
  m_BodyParam.nMin = 1;
  m_BodyParam.nMax = 999;
  m_BodyParam.bEndRow = 1;
  m_BodyParam.lpfnText = BodyText;
  for (auto [id, value] : {std::pair<WORD, std::string*>{IDC_HELP_PARENT, &m_Edit.m_strParent},
                           std::pair<WORD, std::string*>{IDC_HELP_HEADING, &m_Edit.m_strHeading}}) {
    m_EditStrs.emplace_back(LineParam(id, value, 30));
  }
  for (WORD id : {IDC_HELP_BODY_INSERT, IDC_HELP_BODY_EDIT, IDC_HELP_BODY_DELETE}) m_Buttons.emplace_back(id);
}

DLG_DB_HELP::~DLG_DB_HELP() {
  if (m_hBodyMenu) DestroyMenu(m_hBodyMenu);
}

void DLG_DB_HELP::AttachOwnLists() {
  m_Bodies.Create(this, &m_BodyParam);
  m_Ctrls.push_back(&m_Bodies);
  AttachInsertDeleteList(m_Bodies, false, m_hBodyMenu, m_hBodyContext);
}

cEdHelpText* DLG_DB_HELP::CurrentBody() {
  int index = m_Bodies.GetDataPos();
  // The end row's position equals count(): with three texts, rows 0 to 2 give an entry and row 3
  // gives null.
  return index >= 0 && index < m_Edit.m_vText.count() ? &m_Edit.m_vText[index] : nullptr;
}

bool DLG_DB_HELP::OnPageCommand(WORD id, WORD code) {
  if (id == IDC_HELP_BODY_INSERT && code == BN_CLICKED) {
    if (m_Bodies.InsertAndEdit<DLG_HELPTEXT>(0, &m_pTextDlg, IDD_HELP_TEXT, m_pManager, 0, 1)) m_Bodies.FillList();
  } else if (id == IDC_HELP_BODY_DELETE && code == BN_CLICKED) {
    if (m_Bodies.Delete(-1, 0)) m_List.StoreEdit();
  } else if (id == IDC_HELP_BODY_LIST && code == LBN_SELCHANGE) {
    m_Bodies.SyncSelection();
  } else if ((id == IDC_HELP_BODY_LIST && code == LBN_DBLCLK) || (id == IDC_HELP_BODY_EDIT && code == BN_CLICKED)) {
    // A false result skips both steps, so a dialog left without OK neither redraws nor stores.
    if (m_Bodies.EditSelected<DLG_HELPTEXT>(&m_pTextDlg, IDD_HELP_TEXT, m_pManager, 0, 1)) {
      m_Bodies.FillList();
      m_List.StoreEdit();
    }
  } else if (m_Bodies.OnKeyCommand(MAKEWPARAM(id, code)) || m_Bodies.OnMenuCommand(MAKEWPARAM(id, code))) {
    m_Bodies.FillList();
    m_List.StoreEdit();
  }
  return true;
}

LRESULT DLG_DB_HELP::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = DLG_DBPAGE::DialogProc(window, message, wParam, lParam);
  // The base has handled the message by now. The record list is tried first, and the body list is
  // asked when the first test fails.
  if (CheckRightClick()) {
    POINT point{m_nMouseScreenX, m_nMouseScreenY};
    if (m_hContext && m_List.SelectAtPoint(point))
      ShowPopupMenu(m_hContext);
    else if (m_hBodyContext && m_Bodies.SelectAtPoint(point))
      ShowPopupMenu(m_hBodyContext);
  }
  return result;
}
