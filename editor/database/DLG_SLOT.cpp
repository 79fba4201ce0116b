/*
 * Ties a working copy of the slot to two check boxes, two combos, a condition list and a picture.
 * The constructor hands the controls' parameters addresses inside m_Work and the text vectors;
 * OnInitDialog then creates the controls on the window. Commands pass through the base class
 * first, then act on the list or redraw the symbol, and most end by setting the enables again.
 * Only the OK branch copies m_Work back to the caller's slot.
 */
#include "editor/database/DLG_SLOT.h"

#include "editor/database/numbered_list.h"
#include "editor/database/skill_group_rules.h"
#include "editor/database/symbol_preview.h"
#include "editor/shell/record_choice_lists.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "resources/skill_dialogs.h"

namespace {

// The open dialog, for the row texts (at most one runs at a time).
DLG_SLOT* s_pOpen = nullptr;

// The list's text callback receives no dialog, so the category names are reached through s_pOpen;
// with no dialog open nothing is appended.
void CondText(std::string* out, int, cAcqCond* cond) {
  if (s_pOpen) *out += AcqCondText(*s_pOpen->m_pCategories, *cond);
}

bool IsChecked(HWND dialog, WORD id) { return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

DLG_SLOT::DLG_SLOT(DLG_CLASS* parent, WND_MANAGER* registry, CTRL_CLASS* anchor, cSlot* slot,
                   const VECTOR_CLASS<cCateg>* categories)
    : DLG_CLASS(IDD_SLOT, parent, 1, registry, anchor, 1), m_pSlot(slot), m_pCategories(categories), m_Work(*slot) {
  RegisterSkillDialogs();
  BindClass<DLG_SLOT>();
  // CondText needs this before the list draws its first row.
  s_pOpen = this;
  MakeCategNameList(m_CategTexts, *categories, true);
  MakeSymbolNumberList(m_SymbolTexts);
  // The controls keep addresses of this object's members, so the dialog must stay where it was
  // constructed.
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_SLOT_ALL, &m_Work.m_bAnyCategory});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_SLOT_SHOW_ALL, &m_Work.m_bShowAllSymbols});
  COMBO_PARAM<int> choice;
  choice.nID = IDC_SLOT_CHOICE;
  choice.lpValue = &m_nChoice;
  choice.lpItemVector = &m_CategTexts;
  COMBO_PARAM<int> symbol;
  symbol.nID = IDC_SLOT_SYMBOL;
  symbol.lpValue = &m_Work.m_nEmptySymbol;
  symbol.lpItemVector = &m_SymbolTexts;
  m_Combos = {CTRL_COMBO_CLASS<int>(choice), CTRL_COMBO_CLASS<int>(symbol)};
  m_List.m_Param = NumberedListParam(IDC_SLOT_CONDS, &m_Work.m_Conds, 0, kMaxGroupEntries, CondText);
  PICTURE_PARAM preview;
  preview.nID = IDC_SLOT_PICTURE;
  preview.nWidth = preview.nHeight = 16;
  m_Preview = CTRL_PICTURE_CLASS(preview);
}

DLG_SLOT::~DLG_SLOT() {
  Close(0);
  // Cleared only while it still names this dialog, so a newer one keeps its row texts.
  if (s_pOpen == this) s_pOpen = nullptr;
}

void DLG_SLOT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  m_List.Create(this);
  m_Ctrls.push_back(&m_List);
  AddCtrls(m_Checks);
  AddCtrls(m_Combos);
  m_Preview.Create(this);
  m_Ctrls.push_back(&m_Preview);
  // Delete removes the selected entries: the clear slot is left empty so that the key reaches
  // the delete command.
  m_List.SetKeyCommands(ID_LIST_KEY_CUT, ID_LIST_KEY_COPY, ID_LIST_KEY_PASTE, ID_LIST_KEY_APPEND, ID_LIST_KEY_INSERT,
                        0, ID_LIST_KEY_DELETE);
  m_List.SetMenuCommands(0, 0, 0, 0, 0, 0, 0);
  m_bRightMenu = 1;  // a right click selects the row under the pointer
  m_List.SelectSingle(0, 0);
  UpdateCtrls();
  UpdateEnables();
  // Set after the controls are filled: until then OnCommand skips UpdateEnables and DrawSymbol
  // returns at once, which is why the first drawing follows this line.
  m_bInit = 1;
  DrawSymbol();
}

void DLG_SLOT::UpdateEnables() {
  // Reads the check boxes on screen, so the result does not depend on m_Work being up to date.
  BOOL conditions = IsChecked(m_hWnd, IDC_SLOT_ALL) ? FALSE : TRUE;
  m_List.Enable(conditions);
  EnableCtrl(m_Combos, IDC_SLOT_CHOICE, conditions);
  EnableWindow(GetDlgItem(m_hWnd, IDC_SLOT_INSERT), conditions);
  EnableWindow(GetDlgItem(m_hWnd, IDC_SLOT_DELETE), conditions);
  EnableCtrl(m_Combos, IDC_SLOT_SYMBOL, IsChecked(m_hWnd, IDC_SLOT_SHOW_ALL) ? FALSE : TRUE);
}

void DLG_SLOT::DrawSymbol() {
  if (!m_hWnd || !m_bInit) return;
  int chosen = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_SLOT_SYMBOL), CB_GETCURSEL, 0, 0));
  DrawSymbolCell(m_Preview, chosen, 16);
}

void DLG_SLOT::InsertChosen() {
  int chosen = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_SLOT_CHOICE), CB_GETCURSEL, 0, 0));
  // With 3 categories, 0 to 2 pass; 3, or the -1 of a combo without a selection, beeps.
  if (chosen < 0 || chosen >= m_pCategories->count()) {
    MessageBeep(0);
    return;
  }
  if (!m_List.Insert()) return;
  // The new entry exists only after Insert, so its position is read now and its category set
  // there; the refill then shows the right name.
  int index = m_List.GetDataPos();
  if (index >= 0 && index < m_Work.m_Conds.count()) m_Work.m_Conds[index].m_nCategory = chosen;
  m_List.SyncSelection();
  m_List.FillList();
}

void DLG_SLOT::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case IDC_DLG_OK:
      // The controls' values must be in m_Work before it is copied to the slot.
      UpdateVars();
      *m_pSlot = m_Work;
      Close(1);
      return;
    case IDC_DLG_CANCEL: Close(0); return;
    case IDC_SLOT_SYMBOL:
      if (code == CBN_SELCHANGE) DrawSymbol();
      break;
    case IDC_SLOT_CONDS:
      if (code == LBN_SELCHANGE) m_List.SyncSelection();
      break;
    case IDC_SLOT_INSERT: InsertChosen(); break;
    case IDC_SLOT_DELETE: m_List.Delete(-1, 0); break;
    default:
      // The menu handler is tried only when the key handler did not take the command.
      if (m_List.OnKeyCommand(wParam) || m_List.OnMenuCommand(wParam)) m_List.FillList();
      break;
  }
  if (m_bInit) UpdateEnables();
  m_List.EndUpdate();
}

LRESULT DLG_SLOT::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  if (m_bInit && CheckRightClick()) m_List.SelectAtPoint(POINT{m_nMouseScreenX, m_nMouseScreenY});
  // The close box ends the dialog as Cancel does, leaving the caller's slot untouched.
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}
