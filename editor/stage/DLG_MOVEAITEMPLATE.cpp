/*
 * Edits a list of templates through two text lines that show the selected one. Data moves in both
 * directions by way of m_Edit: selecting a row loads it there for the text lines, and each text
 * change is stored from there back into the row. The two must therefore match whenever the
 * selection moves. Accept hands m_Work on; closing in another way leaves it unused.
 */
#include "editor/stage/DLG_MOVEAITEMPLATE.h"

#include "editor/shell/editor_data.h"
#include "editor/stage/DLG_ENEMY_SET.h"
#include "editor/stage/moveai_template_file.h"
#include "editor/stage/stage_dialog_params.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/enemy_dialogs.h"

#include <utility>

namespace {

void TemplateText(std::string* out, int, cMoveAITemplate* entry) { *out = entry->m_strName; }

}  // namespace

// The parent must not be null, as its templates are copied in the initialiser list. The controls
// are given the addresses of m_Work and m_Edit.
DLG_MOVEAITEMPLATE::DLG_MOVEAITEMPLATE(DLG_ENEMY_SET* parent, WND_MANAGER* registry, int newTemplate)
    : DLG_CLASS(IDD_MOVEAITEMPLATE, parent, 1, registry),
      m_Work(parent->m_Templates),
      m_pOwner(parent),
      m_bNewTemplate(newTemplate) {
  RegisterEnemyDialogs();
  BindClass<DLG_MOVEAITEMPLATE>();
  m_Texts.emplace_back(TextLineParam(IDC_MAT_NAME, &m_Edit.m_strName, kMoveAITemplateNameLength));
  m_Texts.emplace_back(TextLineParam(IDC_MAT_DESCRIPTION, &m_Edit.m_strHelp, kMoveAITemplateDescriptionLength));
  LIST_PARAM<cMoveAITemplate> list;
  list.nID = IDC_MAT_LIST;
  list.bMultiSel = 1;
  list.lpVector = &m_Work;
  list.lpEdit = &m_Edit;
  list.bNumbering = 1;
  list.nMin = 0;
  list.nMax = kMaxMoveAITemplates;
  list.bEndRow = 1;
  list.lpfnText = TemplateText;
  m_List.m_Param = list;
}

DLG_MOVEAITEMPLATE::~DLG_MOVEAITEMPLATE() { Close(0); }

void DLG_MOVEAITEMPLATE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  ShowWindow(GetDlgItem(m_hWnd, IDC_MAT_UNUSED), SW_HIDE);
  m_bRightMenu = 1;
  m_List.Create(this);
  m_Ctrls.push_back(&m_List);
  AddCtrls(m_Texts);
  // A template saved as new is the last one: it is selected so that it is named at once.
  int row = m_bNewTemplate && m_Work.count() > 0 ? m_Work.count() - 1 : 0;
  // With five templates a new one is row 4. The row is selected before UpdateCtrls, so that the
  // text lines show it from the start.
  m_List.SelectSingle(row, 1);
  UpdateCtrls();
  m_bInit = 1;
  RedrawList();
}

// The order matters: screen to m_Edit, m_Edit to its row, and then the copies, or the last text
// typed could be missing. WriteMoveAITemplates takes no list, so the project's list is set before
// it is called.
void DLG_MOVEAITEMPLATE::Accept() {
  UpdateVars();
  m_List.StoreEdit();
  m_pOwner->m_Templates = m_Work;
  MoveAITemplates() = m_Work;
  WriteMoveAITemplates();
  Close(IDOK);
}

void DLG_MOVEAITEMPLATE::Move(int step) {
  int row = m_List.GetDataPos();
  int other = row + step;
  // Nothing happens without a selection or past either end: from row 0 a step of -1 gives -1, and
  // from the last row a step of 1 gives the count.
  if (row < 0 || other < 0 || other >= m_Work.count()) return;
  std::swap(m_Work[static_cast<std::size_t>(row)], m_Work[static_cast<std::size_t>(other)]);
  // The selection follows the template to its new row, so that pressing the button again carries
  // the same one further.
  m_List.SelectSingle(other, 1);
  m_List.FillList();
  UpdateCtrls();
}

void DLG_MOVEAITEMPLATE::OnTextChange(WORD id) {
  for (CTRL_EDITSTR_CLASS& text : m_Texts)
    if (text.m_nID == id) text.UpdateVar();
  if (m_List.GetDataPos() >= 0) m_List.StoreEdit();
}

void DLG_MOVEAITEMPLATE::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit) return;
  switch (id) {
    case IDC_ENEMY_OK: Accept(); return;
    case IDC_ENEMY_CANCEL: Close(0); return;
    case IDC_MAT_UP:
      if (code == BN_CLICKED) Move(-1);
      break;
    case IDC_MAT_DOWN:
      if (code == BN_CLICKED) Move(1);
      break;
    case IDC_MAT_DELETE:
      m_List.Delete(-1, 0);
      // The row that m_Edit came from is gone. It is loaded again before the text lines are
      // refreshed, or the next text change would put the deleted template's text into another row.
      m_List.LoadSelected();
      UpdateCtrls();
      break;
    case IDC_MAT_LIST:
      if (code == LBN_SELCHANGE) {
        m_List.SyncSelection();
        UpdateCtrls();
      }
      break;
    case IDC_MAT_NAME:
    case IDC_MAT_DESCRIPTION:
      if (code == EN_CHANGE) OnTextChange(id);
      break;
    default: break;
  }
  RedrawList();
}

LRESULT DLG_MOVEAITEMPLATE::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  // The list is created in OnInitDialog, so right clicks are looked at only once m_bInit is set.
  if (m_bInit && CheckRightClick()) {
    POINT point{m_nMouseScreenX, m_nMouseScreenY};
    m_List.SelectAtPoint(point);
  }
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}
