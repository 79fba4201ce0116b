/*
 * Edits one battle-AI entry through a working copy. The constructor copies the parent page's
 * current entry into m_Work and binds the controls to that copy's fields; OnInitDialog then
 * creates the controls and shows the values. Commands of the condition list go to RunCondCommand
 * and act on m_Work.m_Conds, while the other controls keep what was typed until OK calls
 * UpdateVars. OK then assigns m_Work to the entry, and Cancel closes without doing so.
 */
#include "editor/database/DLG_BATTLEAI.h"

#include "editor/database/CTRL_COMBO_KEEP_CLASS.h"
#include "editor/database/DLG_BATTLEAI_COND.h"
#include "editor/database/DLG_DBENEMY.h"
#include "editor/database/chara_entry_texts.h"
#include "editor/database/entry_dialogs.h"
#include "editor/database/numbered_list.h"
#include "editor/shell/record_choice_lists.h"
#include "platform/ui/menus.h"
#include "resources/character_dialogs.h"
#include "resources/list_commands.h"
#include "shared/vocabulary/choice_lists.h"

namespace {

// A parent of another type gives null, as does a page with no current entry; the dialog then works
// on a default m_Work and OK stores nothing.
cBattleAI* EntryOf(DLG_CLASS* parent) {
  auto* page = dynamic_cast<DLG_DBENEMY*>(parent);
  return page ? page->CurrentEntry() : nullptr;
}

void CondRowText(std::string* out, int, cBattleAICond* cond) { *out += BattleAICondText(*cond); }


}  // namespace

DLG_BATTLEAI::DLG_BATTLEAI(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                           int anchorFlag)
    : DLG_CLASS(resourceId, parent, kind, registry, anchor, anchorFlag), m_pEntry(EntryOf(parent)) {
  RegisterCharacterDialogs();
  BindClass<DLG_BATTLEAI>();
  // The copy has to come before the name lists below, which are made for the skill group in
  // m_Work.m_nList.
  if (m_pEntry) m_Work = *m_pEntry;
  m_CondParam = TableListParam(IDC_AI_COND_LIST, &m_Work.m_Conds, 0, 99, CondRowText);
  m_Values.emplace_back(
      EDITVAL_PARAM<int>{IDC_AI_PRI_LEVEL, &m_Work.m_nPriorityLevel, 1, 9, IDC_AI_PRI_LEVEL_SPIN, 1});
  m_Values.emplace_back(
      EDITVAL_PARAM<int>{IDC_AI_PRI_VALUE, &m_Work.m_nPriorityValue, 0, 100, IDC_AI_PRI_VALUE_SPIN, 1});
  MakeSkillNameLists(m_ListTexts, m_SkillTexts, m_Work.m_nList, this, m_Combos, IDC_AI_SKILL);
  m_Combos.emplace_back(ChoiceParam(IDC_AI_ACTION, &m_Work.m_nAction, BattleAIActionNames));
  m_Combos.emplace_back(ChoiceParam(IDC_AI_SKILL_LIST, &m_Work.m_nList, &m_ListTexts, 0));
  // Base 1 makes the first row stand for skill 1, so row 4, counted from 0, stores 5.
  m_Combos.emplace_back(ChoiceParam(IDC_AI_SKILL, &m_Work.m_nSkill, &m_SkillTexts, 1));
}

DLG_BATTLEAI::~DLG_BATTLEAI() {
  if (m_hMenu) DestroyMenu(m_hMenu);
}

void DLG_BATTLEAI::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  m_CondList.Create(this, &m_CondParam);
  m_Ctrls.push_back(&m_CondList);
  AddCtrls(m_Values);
  AddCtrls(m_Combos);
  AddAccelerator(m_CondList.m_hWnd, IDR_LIST_ACCEL);
  m_CondList.SetKeyCommands(ID_LIST_KEY_CUT, ID_LIST_KEY_COPY, ID_LIST_KEY_PASTE, 0, ID_LIST_KEY_INSERT, 0,
                            ID_LIST_KEY_DELETE);
  m_hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_LIST_MENU));
  // The popup belongs to m_hMenu, so the destructor destroys that menu alone.
  m_hContext = m_hMenu ? GetSubMenu(m_hMenu, 0) : nullptr;
  m_bRightMenu = 1;  // a right click on a condition row opens the list's menu
  m_CondList.SetMenuCommands(ID_LIST_MENU_CUT, ID_LIST_MENU_COPY, ID_LIST_MENU_PASTE, 0, ID_LIST_MENU_INSERT, 0,
                             ID_LIST_MENU_DELETE);
  m_CondList.SetCurSel(0, 1);
  // The values go in before the enables, which read the action combo's selection. m_bInit is set
  // last, so a notification sent during the filling skips the guarded steps of OnCommand.
  UpdateCtrls();
  UpdateEnables();
  m_bInit = 1;
}

void DLG_BATTLEAI::UpdateEnables() {
  CTRL_COMBO_CLASS<int>* action = FindCtrl(m_Combos, IDC_AI_ACTION);
  // Reads the combo because m_Work.m_nAction keeps its old value until OK. Selection 0 disables
  // both skill combos; any other result, even a missing action combo, enables them.
  BOOL enable = action && action->GetSelValue() == 0 ? FALSE : TRUE;
  EnableCtrl(m_Combos, IDC_AI_SKILL_LIST, enable);
  EnableCtrl(m_Combos, IDC_AI_SKILL, enable);
}

cBattleAICond* DLG_BATTLEAI::CurrentCond() {
  // With 3 conditions, positions 0 to 2 give a pointer into m_Work.m_Conds, and -1 or 3 gives
  // null.
  int index = m_CondList.GetDataPos();
  return index >= 0 && index < m_Work.m_Conds.count() ? &m_Work.m_Conds[static_cast<std::size_t>(index)] : nullptr;
}

// The condition list's buttons, selection, double click, keys and menu; true when one ran.
bool DLG_BATTLEAI::RunCondCommand(WPARAM wParam) {
  WORD id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_AI_COND_LIST && code == LBN_SELCHANGE) {
    m_CondList.SyncSelection();
  } else if ((id == IDC_AI_COND_LIST && code == LBN_DBLCLK) || (id == IDC_AI_COND_EDIT && code == BN_CLICKED)) {
    m_CondList.EditSelected<DLG_BATTLEAI_COND>(&m_pCondDlg, IDD_BATTLEAI_COND, m_pManager, 0, 1);
  } else if (id == IDC_AI_COND_INSERT && code == BN_CLICKED) {
    m_CondList.InsertAndEdit<DLG_BATTLEAI_COND>(0, &m_pCondDlg, IDD_BATTLEAI_COND, m_pManager, 0, 1);
  } else if (id == IDC_AI_COND_DELETE && code == BN_CLICKED) {
    m_CondList.Delete(-1, 0);
  } else if (m_CondList.OnKeyCommand(wParam) || m_CondList.OnMenuCommand(wParam)) {
    m_CondList.FillList();
  } else {
    return false;
  }
  return true;
}

void DLG_BATTLEAI::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AcceptCommand(LOWORD(wParam))) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_ENTRY_OK: {
      // A skill group or skill that the choices do not offer stays as it was.
      const int list = m_Work.m_nList, skill = m_Work.m_nSkill;
      // UpdateVars overwrites both numbers from the combos, so they are saved before it and put
      // right after it, and only then does the entry receive the copy.
      UpdateVars();
      KeepUnshownChoice(FindCtrl(m_Combos, IDC_AI_SKILL_LIST), m_Work.m_nList, list);
      KeepUnshownChoice(FindCtrl(m_Combos, IDC_AI_SKILL), m_Work.m_nSkill, skill);
      if (m_pEntry) *m_pEntry = m_Work;
      Close(1);
      return;
    }
    case IDC_ENTRY_CANCEL: Close(0); return;
    case IDC_AI_SKILL_LIST:
      if (HIWORD(wParam) == CBN_SELCHANGE && m_bInit)
        UpdateSkillNameList(m_SkillTexts, this, m_Combos, IDC_AI_SKILL_LIST, IDC_AI_SKILL);
      break;
    default: RunCondCommand(wParam); break;
  }
  if (m_bInit) UpdateEnables();
  RedrawList();
}

LRESULT DLG_BATTLEAI::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = EntryDialogProc(*this, window, message, wParam, lParam);
  // The row under the mouse is selected before the menu opens, so the chosen command acts on the
  // row that was clicked; a click that hits no row opens no menu.
  if (m_hContext && CheckRightClick() && m_CondList.SelectAtPoint(POINT{m_nMouseScreenX, m_nMouseScreenY}))
    ShowPopupMenu(m_hContext);
  return result;
}
