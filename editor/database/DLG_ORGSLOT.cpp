/*
 * Lets a class switch to its own slots for one skill group and edit them. The constructor copies
 * the flag and the slots, list commands and DLG_SLOT change m_Work, and OK writes both back
 * through m_pSlots. The check box itself holds the flag while the dialog runs, and each command
 * re-reads it to enable or disable the controls. Row texts need the open dialog's group, which the
 * text callback reaches through s_pOpen, so one such dialog is expected to be open at a time.
 */
#include "editor/database/DLG_ORGSLOT.h"

#include "editor/database/DLG_SLOT.h"
#include "editor/database/numbered_list.h"
#include "editor/database/skill_group_rules.h"
#include "editor/framework/input_dialogs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "resources/skill_dialogs.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"
#include "shared/util/color_util.h"

// Set by the constructor and read by OwnSlotText, whose arguments carry only the row and not the
// dialog.
DLG_ORGSLOT* DLG_ORGSLOT::s_pOpen = nullptr;

namespace {

// The categories of the dialog's group; an empty table when the group is gone.
const VECTOR_CLASS<cCateg>& GroupCategories(int group) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const VECTOR_CLASS<cCateg> none;
  return group >= 0 && group < SkillLists().count() ? SkillLists()[group].m_Categories : none;
}

void OwnSlotText(std::string* out, int, cSlot* slot) {
  if (DLG_ORGSLOT::s_pOpen) *out += SlotRowText(GroupCategories(DLG_ORGSLOT::s_pOpen->m_nGroup), *slot);
}

}  // namespace

DLG_ORGSLOT::DLG_ORGSLOT(DLG_CLASS* parent, WND_MANAGER* registry, CTRL_CLASS* anchor, cOrgSlotList* slots,
                         int group)
    : DLG_CLASS(IDD_ORGSLOT, parent, 1, registry, anchor, 1),
      m_pSlots(slots),
      m_nGroup(group),
      m_bUse(slots->m_bUseOwn),
      m_Work(slots->m_Slots) {
  RegisterSkillDialogs();
  BindClass<DLG_ORGSLOT>();
  s_pOpen = this;
  // The list works on m_Work and keeps between 1 and kMaxGroupEntries slots.
  m_List.m_Param = NumberedListParam(IDC_ORGSLOT_LIST, &m_Work, 1, kMaxGroupEntries, OwnSlotText);
}

DLG_ORGSLOT::~DLG_ORGSLOT() {
  // The slot dialog goes first, since it holds pointers to this dialog, its list and its working
  // copy.
  SafeDeleteWnd(m_pSlot);
  Close(0);
  if (m_hMenu) DestroyMenu(m_hMenu);
  // Cleared only if it still points here, so destroying this dialog cannot unset a newer one.
  if (s_pOpen == this) s_pOpen = nullptr;
}

void DLG_ORGSLOT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  m_List.Create(this);
  m_Ctrls.push_back(&m_List);
  m_List.SetKeyCommands(ID_LIST_KEY_CUT, ID_LIST_KEY_COPY, ID_LIST_KEY_PASTE, ID_LIST_KEY_APPEND, 0,
                        ID_LIST_KEY_CLEAR, 0);
  m_hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_LIST_MENU_DB));
  m_bRightMenu = 1;  // a right click on a slot row opens the list's menu
  m_List.SetMenuCommands(ID_LIST_MENU_CUT, ID_LIST_MENU_COPY, ID_LIST_MENU_PASTE, 0, 0, ID_LIST_MENU_CLEAR, 0);
  SendMessageA(GetDlgItem(m_hWnd, IDC_ORGSLOT_USE), BM_SETCHECK, m_bUse ? BST_CHECKED : BST_UNCHECKED, 0);
  m_List.SelectSingle(0, 0);
  UpdateCtrls();
  UpdateEnables();
  m_bInit = 1;
}

bool DLG_ORGSLOT::UseChecked() const {
  return SendMessageA(GetDlgItem(m_hWnd, IDC_ORGSLOT_USE), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DLG_ORGSLOT::UpdateEnables() {
  BOOL use = UseChecked() ? TRUE : FALSE;
  m_List.Enable(use);
  for (WORD id : {IDC_ORGSLOT_NEW, IDC_ORGSLOT_EDIT, IDC_ORGSLOT_CLEAR, IDC_ORGSLOT_COUNT})
    EnableWindow(GetDlgItem(m_hWnd, id), use);
}

void DLG_ORGSLOT::EditSlot() {
  int index = m_List.GetDataPos();
  // The end row has no slot: with 4 slots, position 4 stops here.
  if (index < 0 || index >= m_Work.count()) return;
  // The dialog receives the address of an element of m_Work, so the vector must not be resized
  // until DoModal has returned.
  m_pSlot = new DLG_SLOT(this, m_pManager, &m_List, &m_Work[index], &GroupCategories(m_nGroup));
  int result = m_pSlot->DoModal(0);
  SafeDeleteWnd(m_pSlot);
  if (result) m_List.FillList();
}

void DLG_ORGSLOT::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case IDC_DLG_OK:
      // The slots are stored even when the box is unticked, so they are still there if the class
      // turns its own slots on again.
      m_pSlots->m_bUseOwn = UseChecked() ? 1 : 0;
      m_pSlots->m_Slots = m_Work;
      Close(1);
      return;
    case IDC_DLG_CANCEL: Close(0); return;
    case IDC_ORGSLOT_NEW: m_List.Append(); break;
    case IDC_ORGSLOT_CLEAR: m_List.ClearSelected(); break;
    case IDC_ORGSLOT_COUNT: {
      int count = m_Work.count();
      // The input works on a local count; m_Work changes only through Resize once the value is
      // confirmed.
      if (InputValue(this, m_pManager, &count, 1, kMaxGroupEntries, "データ数", &m_List, 1)) m_List.Resize(count);
      break;
    }
    case IDC_ORGSLOT_LIST:
      if (code == LBN_SELCHANGE) m_List.SyncSelection();
      if (code == LBN_DBLCLK) EditSlot();
      break;
    case IDC_ORGSLOT_EDIT: EditSlot(); break;
    default:
      // The check box has no case of its own. Its command also arrives here, and the UpdateEnables
      // call below then applies the new tick.
      if (m_List.OnKeyCommand(wParam) || m_List.OnMenuCommand(wParam)) m_List.FillList();
      break;
  }
  if (m_bInit) UpdateEnables();
  m_List.EndUpdate();
}

LRESULT DLG_ORGSLOT::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  // m_bInit comes first so that the check box and list are not queried before they are set up. The
  // menu opens only while own slots are in use.
  if (m_bInit && CheckRightClick() && UseChecked() && m_List.SelectAtPoint(POINT{m_nMouseScreenX, m_nMouseScreenY}))
    ShowPopupMenu(m_hMenu ? GetSubMenu(m_hMenu, 0) : nullptr);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}
