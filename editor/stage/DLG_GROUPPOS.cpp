/*
 * Runs the list dialog for a stage's position groups. The constructor copies the groups and
 * describes the list, OnInitDialog attaches the list, its keys and its menu, and from then on
 * OnCommand turns commands into list operations and redraws. The group editor works through
 * SelectedGroup on an element of the same copy, so cancelling here also drops what was confirmed
 * in the editor.
 */
#include "editor/stage/DLG_GROUPPOS.h"

#include "editor/framework/input_dialogs.h"
#include "editor/stage/DLG_GROUPPOS_SET.h"
#include "editor/stage/group_rules.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/group_dialogs.h"
#include "resources/list_commands.h"
#include "shared/records/cStage.h"

namespace {

void GroupText(std::string* out, int, cGroupPos* group) { *out = GroupLine(*group); }

}  // namespace

DLG_GROUPPOS::DLG_GROUPPOS(DLG_CLASS* parent, WND_MANAGER* registry, cStage& stage)
    : DLG_CLASS(IDD_GROUPPOS, parent, 1, registry), m_Groups(stage.m_GroupPos), m_Stage(stage) {
  RegisterGroupDialogs();
  RegisterListCommandResources();
  BindClass<DLG_GROUPPOS>();
  FillGroupsToTwo(m_Groups);
  LIST_PARAM<cGroupPos> list;
  list.nID = IDC_GP_LIST;
  list.bMultiSel = 1;
  list.lpVector = &m_Groups;
  list.bNumbering = 1;
  list.nStart = 1;
  list.nMin = 1;
  list.nMax = kMaxGroups;
  list.bEndRow = 1;
  list.lpfnText = GroupText;
  m_List.m_Param = list;
  m_Buttons.emplace_back(IDC_GP_COUNT);
}

DLG_GROUPPOS::~DLG_GROUPPOS() {
  // The editor holds a pointer into m_Groups, so it has to go before the members do.
  SafeDeleteWnd(m_pSet);
  Close(0);
}

void DLG_GROUPPOS::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddRecordList(m_List);
  AddCtrls(m_Buttons);
  AddAccelerator(m_List.m_hWnd, IDR_LIST_ACCEL_DB);
  m_List.SetKeyCommands(ID_LIST_KEY_CUT, ID_LIST_KEY_COPY, ID_LIST_KEY_PASTE, ID_LIST_KEY_APPEND, 0,
                        ID_LIST_KEY_CLEAR, 0);
  m_List.SetMenuCommands(IDR_LIST_MENU_DB, ID_LIST_MENU_CUT, ID_LIST_MENU_COPY, ID_LIST_MENU_PASTE, 0, 0,
                         ID_LIST_MENU_CLEAR, 0);
  m_List.SelectSingle(0, 0);
  UpdateCtrls();
  m_bInit = 1;
  RedrawList();
}

cGroupPos* DLG_GROUPPOS::SelectedGroup() {
  // Only real records pass: with 4 groups stored, positions 1 to 3 give a group, while 0 (hidden),
  // 4 (one past the last record) and a negative position give null.
  int index = m_List.GetDataPos();
  if (index < 1 || index >= m_Groups.count()) return nullptr;
  return &m_Groups[static_cast<std::size_t>(index)];
}

void DLG_GROUPPOS::SetCount() {
  // Group 0 is left out of the number shown, so 4 stored groups are offered as 3; a refused input
  // box leaves the list as it was.
  int count = m_Groups.count() - 1;
  if (!InputValue(this, m_pManager, &count, 1, kMaxGroups, "データ数", FindCtrl(m_Buttons, IDC_GP_COUNT), 1)) return;
  m_List.Resize(count);
}

void DLG_GROUPPOS::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  // Notifications sent while the controls are still being made reach the base class but go no
  // further.
  if (!m_bInit) return;
  switch (id) {
    case IDC_GP_OK:
      UpdateVars();
      m_Stage.m_GroupPos = m_Groups;
      Close(IDOK);
      return;
    case IDC_GP_CANCEL: Close(0); return;
    case IDC_GP_NEW: m_List.Append(); break;
    case IDC_GP_CLEAR: m_List.ClearSelected(); break;
    case IDC_GP_COUNT: SetCount(); break;
    case IDC_GP_LIST:
      if (code == LBN_SELCHANGE) {
        m_List.SyncSelection();
        break;
      }
      // A double click falls through to the editor; other list notifications end here.
      if (code != LBN_DBLCLK) break;
      [[fallthrough]];
    case IDC_GP_EDIT:
      // The editor covers the map: the main window and its palette are hidden meanwhile.
      m_List.EditSelected<DLG_GROUPPOS_SET>(&m_pSet, IDD_GROUPPOS_SET, m_pManager, 1, 0);
      break;
    default:
      if (!m_List.OnKeyCommand(wParam)) m_List.OnMenuCommand(wParam);
      break;
  }
  RedrawList();
}

LRESULT DLG_GROUPPOS::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ListDialogMessage(window, message, wParam, lParam, m_List);
}
