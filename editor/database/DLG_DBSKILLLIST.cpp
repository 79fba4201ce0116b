/*
 * Edits skill groups through one edit record, m_Edit: the page's controls are bound to its fields,
 * and two further lists work directly on its categories and slots. Each command passes through
 * OnPageCommand to the category and the slot handler, and a reported change is stored from m_Edit
 * into the group list. The skill editor sheet builds on the same record, so pending edits are
 * stored before it opens. Slot rows show category names, which ties the slot list's refreshes to
 * category changes and makes the row callback depend on the static page pointer.
 */
#include "editor/database/DLG_DBSKILLLIST.h"

#include "editor/database/DLG_CATEG.h"
#include "editor/database/DLG_SLOT.h"
#include "editor/database/numbered_list.h"
#include "editor/database/PROP_DBSKILL.h"
#include "editor/database/skill_group_rules.h"
#include "editor/shell/record_choice_lists.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/skill_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"
#include "shared/util/color_util.h"
#include "shared/vocabulary/choice_lists.h"
#include "shared/window/WND_MANAGER.h"

DLG_DBSKILLLIST* DLG_DBSKILLLIST::s_pPage = nullptr;

namespace {

void GroupText(std::string* out, int, cSkillList* group) { *out += group->m_strName; }
void CategText(std::string* out, int, cCateg* category) { *out += category->m_strName; }

// The row callback is a plain function with no page argument, so it reaches the categories through
// s_pPage and adds nothing when no page is alive. It reads the names from the edit record, so a
// renamed category shows before anything is saved.
void SlotText(std::string* out, int, cSlot* slot) {
  if (DLG_DBSKILLLIST::s_pPage) *out += SlotRowText(DLG_DBSKILLLIST::s_pPage->m_Edit.m_Categories, *slot);
}

bool IsChecked(HWND dialog, WORD id) { return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The entry at `index` of `entries`, or null when the vector is shorter.
template <class E>
E* EntryAt(VECTOR_CLASS<E>& entries, int index) {
  // Only the upper bound is tested, so callers must pass an index of 0 or more. The pointer leads
  // into the vector's storage and should be fetched again after the vector changes.
  return index < entries.count() ? &entries[index] : nullptr;
}

}  // namespace

DLG_DBSKILLLIST::DLG_DBSKILLLIST(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_RECORD_PAGE(resourceId, parent, registry, SkillLists(), IDC_SKL_LIST, 0, GroupText) {
  RegisterSkillDialogs();
  // Set before the slot list's parameters are made, because SlotText depends on it.
  s_pPage = this;
  m_ListParam.nMax = kMaxSkillGroups;
  // Both nested lists hold the address of a vector inside m_Edit, not of a record in the working
  // copy. They therefore show whichever group m_Edit holds, and need a refill when that content
  // changes.
  m_CategParam = NumberedListParam(IDC_SKL_CATEG_LIST, &m_Edit.m_Categories, 1, kMaxGroupEntries, CategText);
  m_SlotParam = NumberedListParam(IDC_SKL_SLOT_LIST, &m_Edit.m_Slots, 1, kMaxGroupEntries, SlotText);
  FillControls();
  FillEntryControls();
  LoadPartyTexts();
}

// The sheet goes first because it was built with this page as its parent. The menus are null if
// AttachOwnLists never ran. The static pointer is cleared only while it still names this page, so
// a page created later keeps its own registration.
DLG_DBSKILLLIST::~DLG_DBSKILLLIST() {
  SafeDeleteWnd(m_pSkillSheet);
  if (m_hCategMenu) DestroyMenu(m_hCategMenu);
  if (m_hSlotMenu) DestroyMenu(m_hSlotMenu);
  if (s_pPage == this) s_pPage = nullptr;
}

void DLG_DBSKILLLIST::FillControls() {
  m_EditStrs.emplace_back(LineParam(IDC_SKL_NAME, &m_Edit.m_strName, 12));
  m_EditStrs.emplace_back(LineParam(IDC_SKL_STATUS_LABEL, &m_Edit.m_strStatusCaption, 6));
  m_EditVals.emplace_back(
      EDITVAL_PARAM<int>{IDC_SKL_RESERVE_NUM, &m_Edit.m_nReserveSlots, 1, 999, IDC_SKL_RESERVE_SPIN, 1});
  // Each row ties one checkbox to one int field, and the loop below turns it into a bound control;
  // a further plain flag needs only another row.
  const std::pair<WORD, int*> checks[] = {
      {IDC_SKL_RESERVE, &m_Edit.m_bReserve},           {IDC_SKL_SENSE_SYMBOL, &m_Edit.m_bSymbolNumbers},
      {IDC_SKL_SENSE_STATUS, &m_Edit.m_bStatusSense},  {IDC_SKL_SHOW_SP, &m_Edit.m_bHeaderSP},
      {IDC_SKL_MULTI_LEARN, &m_Edit.m_bDuplicate},     {IDC_SKL_RECOVER, &m_Edit.m_bRefillAfterStage},
      {IDC_SKL_STOCK_COND, &m_Edit.m_bStockNeedsLearn}, {IDC_SKL_FORGET_DEATH, &m_Edit.m_bForgetOnDeath},
      {IDC_SKL_FORGET_RELEASE, &m_Edit.m_bForgetOnRelease}, {IDC_SKL_TEST_LEARN, &m_Edit.m_bTestLearnAll},
      {IDC_SKL_TEST_GET, &m_Edit.m_bTestGetAll},       {IDC_SKL_CONFIRM_LEARN, &m_Edit.m_bConfirmLearn},
      {IDC_SKL_CONFIRM_FORGET, &m_Edit.m_bConfirmForget}, {IDC_SKL_FORGET_STOCK, &m_Edit.m_bForgetToStock}};
  for (const auto& check : checks) m_Checks.emplace_back(CHECK_PARAM<int>{check.first, check.second});
  COMBO_PARAM<int> slotType;
  slotType.nID = IDC_SKL_SLOT_TYPE;
  slotType.lpValue = &m_Edit.m_nSlotType;
  slotType.lpItemArray = SlotLimitNames;
  COMBO_PARAM<int> trade;
  trade.nID = IDC_SKL_TRADE;
  trade.lpValue = &m_Edit.m_nTradeVariable;
  // The combo takes the vector's address while it is still empty; the constructor fills that same
  // vector afterwards through LoadPartyTexts.
  trade.lpItemVector = &m_PartyTexts;
  trade.nBase = 1;  // party variable 0 is none
  m_Combos = {CTRL_COMBO_CLASS<int>(slotType), CTRL_COMBO_CLASS<int>(trade)};
}

// The scene flags and the command checks and texts sit at fixed positions of vectors that a
// cleared group does not have.
void DLG_DBSKILLLIST::FillEntryControls() {
  // These controls start with a null value address, and the lambda beside each one looks the field
  // up on request, giving null when the vector is too short. A fixed element address could dangle
  // once the vector is resized or replaced.
  auto checkOf = [](WORD id) { return CTRL_CHECK_CLASS<int>(CHECK_PARAM<int>{id, nullptr}); };
  // A zero ID marks a scene flag without a checkbox. Skipping it does not shift the others, since
  // i stays the position in m_UseTable: with a zero at 2, the checkbox at 3 still edits flag 3.
  for (int i = 0; i < kSkillSceneFlags; ++i)
    if (kSkillSceneChecks[i])
      m_EntryChecks.emplace_back(checkOf(kSkillSceneChecks[i]), [this, i] { return EntryAt(m_Edit.m_UseTable, i); });
  for (int i = 0; i < kSkillMenuCmds; ++i) {
    // The same i picks the checkbox, the text edit and the command, so the two ID tables must keep
    // the order of m_MenuCmds.
    m_EntryChecks.emplace_back(checkOf(kSkillMenuChecks[i]), [this, i] {
      cCmd* cmd = EntryAt(m_Edit.m_MenuCmds, i);
      return cmd ? &cmd->m_bShow : nullptr;
    });
    m_EntryEdits.emplace_back(CTRL_EDITSTR_CLASS(LineParam(kSkillMenuEdits[i], nullptr, 12)), [this, i] {
      cCmd* cmd = EntryAt(m_Edit.m_MenuCmds, i);
      return cmd ? &cmd->m_strText : nullptr;
    });
  }
  const std::pair<const WORD*, VECTOR_CLASS<cCmd>*> menus[] = {
      {kSkillLearnEdits, &m_Edit.m_LearnCmds}, {kSkillForgetEdits, &m_Edit.m_ForgetCmds}, {kSkillSellEdits, &m_Edit.m_SellCmds}};
  for (const auto& menu : menus)
    for (int i = 0; i < 2; ++i) {
      // Copied to a local so that the lambda captures the pointer by value. It leads to a member
      // of m_Edit and lasts as long as the page, whereas the menus array ends with this function.
      VECTOR_CLASS<cCmd>* cmds = menu.second;
      m_EntryEdits.emplace_back(CTRL_EDITSTR_CLASS(LineParam(menu.first[i], nullptr, 8)), [cmds, i] {
        cCmd* cmd = EntryAt(*cmds, i);
        return cmd ? &cmd->m_strText : nullptr;
      });
    }
}

void DLG_DBSKILLLIST::LoadPartyTexts() { MakePartyValNameList(m_PartyTexts, ProjectDatabase().m_PartyVals); }

// Create must come before AddAccelerator, which is given the lists' window handles. The three
// lists use separate command IDs because their commands all arrive at the same page, where the ID
// alone tells which list a key or menu entry was meant for.
void DLG_DBSKILLLIST::AttachOwnLists() {
  m_CategList.Create(this, &m_CategParam);
  m_SlotList.Create(this, &m_SlotParam);
  m_Ctrls.push_back(&m_CategList);
  m_Ctrls.push_back(&m_SlotList);
  AddCtrls(m_EntryChecks);
  AddCtrls(m_EntryEdits);
  AddAccelerator(m_CategList.m_hWnd, IDR_CATEG_ACCEL);
  AddAccelerator(m_SlotList.m_hWnd, IDR_SLOT_ACCEL);
  m_List.SetKeyCommands(ID_GROUP_KEY_CUT, ID_GROUP_KEY_COPY, ID_GROUP_KEY_PASTE, ID_GROUP_KEY_NEW, 0,
                        ID_GROUP_KEY_CLEAR, 0);
  m_CategList.SetKeyCommands(ID_CATEG_KEY_CUT, ID_CATEG_KEY_COPY, ID_CATEG_KEY_PASTE, ID_CATEG_KEY_NEW, 0,
                             ID_CATEG_KEY_CLEAR, 0);
  m_SlotList.SetKeyCommands(ID_SLOT_KEY_CUT, ID_SLOT_KEY_COPY, ID_SLOT_KEY_PASTE, ID_SLOT_KEY_NEW, 0,
                            ID_SLOT_KEY_CLEAR, 0);
  // A null module loads the menus from the program's own executable. They are not attached to a
  // window, so the destructor has to destroy them; a failed load leaves null, which DialogProc
  // checks.
  m_hCategMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_CATEG_MENU));
  m_hSlotMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SLOT_MENU));
  m_CategList.SetMenuCommands(ID_CATEG_MENU_CUT, ID_CATEG_MENU_COPY, ID_CATEG_MENU_PASTE, 0, 0, ID_CATEG_MENU_CLEAR, 0);
  m_SlotList.SetMenuCommands(ID_SLOT_MENU_CUT, ID_SLOT_MENU_COPY, ID_SLOT_MENU_PASTE, 0, 0, ID_SLOT_MENU_CLEAR, 0);
}

void DLG_DBSKILLLIST::SelectOwnLists() {
  m_CategList.SetCurSel(0, 0);
  m_SlotList.SetCurSel(0, 0);
}

// Reads the states from the controls on screen instead of m_Edit, so the rules follow what the
// user sees. Without a window there is nothing to read or enable, hence the early return.
void DLG_DBSKILLLIST::UpdateEnables() {
  if (!m_hWnd) return;
  SkillGroupControlState state;
  state.reserve = IsChecked(m_hWnd, IDC_SKL_RESERVE);
  state.senseInStatus = IsChecked(m_hWnd, IDC_SKL_SENSE_STATUS);
  // CB_GETCURSEL gives -1 when no row is selected, and that value goes on to the rules unchanged.
  state.slotType = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_SKL_SLOT_TYPE), CB_GETCURSEL, 0, 0));
  for (int i = 0; i < kSkillMenuCmds; ++i) state.menuShown[i] = IsChecked(m_hWnd, kSkillMenuChecks[i]);
  state.confirmLearn = IsChecked(m_hWnd, IDC_SKL_CONFIRM_LEARN);
  state.confirmForget = IsChecked(m_hWnd, IDC_SKL_CONFIRM_FORGET);
  SkillGroupEnables enables = DecideSkillGroupEnables(state);
  EnableCtrl(m_EditVals, IDC_SKL_RESERVE_NUM, enables.reserveSlots);
  EnableCtrl(m_EditStrs, IDC_SKL_STATUS_LABEL, enables.statusLabel);
  // A negative slotControls means no decision: the slot list and its buttons keep their present
  // state. Otherwise 0 disables them and a positive value enables them.
  if (enables.slotControls >= 0) {
    m_SlotList.Enable(enables.slotControls);
    for (WORD id : {IDC_SKL_SLOT_NEW, IDC_SKL_SLOT_EDIT, IDC_SKL_SLOT_CLEAR, IDC_SKL_SLOT_COUNT})
      EnableWindow(GetDlgItem(m_hWnd, id), enables.slotControls);
  }
  for (int i = 0; i < kSkillMenuCmds; ++i) EnableWindow(GetDlgItem(m_hWnd, kSkillMenuEdits[i]), enables.menuEdits[i]);
  for (int i = 0; i < 2; ++i) {
    EnableWindow(GetDlgItem(m_hWnd, kSkillLearnEdits[i]), enables.learnEdits);
    EnableWindow(GetDlgItem(m_hWnd, kSkillForgetEdits[i]), enables.forgetEdits);
  }
}

// The dialog receives a pointer to the element itself, so the row must exist before it is built;
// the end row and a missing selection fail the range test. After OK both lists are refilled, since
// slot rows contain category names, and then the edit record is stored. Cancel skips all of this.
void DLG_DBSKILLLIST::EditCategory() {
  int index = m_CategList.GetDataPos();
  if (index < 0 || index >= m_Edit.m_Categories.count()) return;
  m_pCateg = new DLG_CATEG(this, m_pManager, &m_CategList, &m_Edit.m_Categories[index]);
  int result = m_pCateg->DoModal(0);
  SafeDeleteWnd(m_pCateg);
  if (!result) return;
  m_CategList.FillList();
  m_SlotList.FillList();
  m_List.StoreEdit();
}

// Works like EditCategory, but also hands over the categories the slot can refer to, and refills
// only the slot list because no category row shows slot data.
void DLG_DBSKILLLIST::EditSlot() {
  int index = m_SlotList.GetDataPos();
  if (index < 0 || index >= m_Edit.m_Slots.count()) return;
  m_pSlot = new DLG_SLOT(this, m_pManager, &m_SlotList, &m_Edit.m_Slots[index], &m_Edit.m_Categories);
  int result = m_pSlot->DoModal(0);
  SafeDeleteWnd(m_pSlot);
  if (!result) return;
  m_SlotList.FillList();
  m_List.StoreEdit();
}

// Selection and edit commands return 0 even after an accepted edit, because EditCategory stores
// the record itself. The other results tell OnPageCommand whether it still has to store.
int DLG_DBSKILLLIST::RunCategCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_SKL_CATEG_LIST:
      if (code == LBN_SELCHANGE) m_CategList.SyncSelection();
      if (code == LBN_DBLCLK) EditCategory();
      return 0;
    case IDC_SKL_CATEG_EDIT: EditCategory(); return 0;
    case IDC_SKL_CATEG_NEW: return m_CategList.Append();
    case IDC_SKL_CATEG_CLEAR: return m_CategList.ClearSelected();
    case IDC_SKL_CATEG_COUNT: {
      int count = m_Edit.m_Categories.count();
      // The input box is anchored to the page's general count button, and count starts as the
      // present size. Cancelling returns 0 before Resize, so the list stays as it was.
      CTRL_BUTTON_CLASS* anchor = FindCtrl(m_Buttons, IDC_DB_COUNT);
      if (!InputValue(this, m_pManager, &count, 1, kMaxGroupEntries, "データ数", anchor, 1)) return 0;
      return m_CategList.Resize(count);
    }
    default: {
      // The list's handlers expect the packed form of WM_COMMAND, so id and code are joined again.
      // Slot commands and unrelated IDs land here too, and the rows are refilled only if a handler
      // accepted the command.
      WPARAM wParam = MAKEWPARAM(id, code);
      int changed = m_CategList.OnKeyCommand(wParam) || m_CategList.OnMenuCommand(wParam);
      if (changed) m_CategList.FillList();
      return changed;
    }
  }
}

int DLG_DBSKILLLIST::RunSlotCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_SKL_SLOT_LIST:
      if (code == LBN_SELCHANGE) m_SlotList.SyncSelection();
      if (code == LBN_DBLCLK) EditSlot();
      return 0;
    case IDC_SKL_SLOT_EDIT: EditSlot(); return 0;
    case IDC_SKL_SLOT_NEW: return m_SlotList.Append();
    case IDC_SKL_SLOT_CLEAR: return m_SlotList.ClearSelected();
    case IDC_SKL_SLOT_COUNT: {
      int count = m_Edit.m_Slots.count();
      CTRL_BUTTON_CLASS* anchor = FindCtrl(m_Buttons, IDC_DB_COUNT);
      if (!InputValue(this, m_pManager, &count, 1, kMaxGroupEntries, "データ数", anchor, 1)) return 0;
      return m_SlotList.Resize(count);
    }
    // Needs no refill of its own, unlike the category handler, because OnPageCommand refills the
    // slot list after every command.
    default: {
      WPARAM wParam = MAKEWPARAM(id, code);
      return m_SlotList.OnKeyCommand(wParam) || m_SlotList.OnMenuCommand(wParam);
    }
  }
}

// The category references are fixed before StoreEdit so that the stored group has them too. The
// registered windows are disabled before the new sheet is created. If Build fails, the sheet is
// deleted and the windows are enabled here; after a success that is left to the skill page's
// WM_DESTROY.
void DLG_DBSKILLLIST::OpenSkillEditor() {
  m_Edit.FixCategoryRefs();
  m_List.StoreEdit();
  if (m_pManager) m_pManager->EnableAll(false);
  SafeDeleteWnd(m_pSkillSheet);
  m_pSkillSheet = new PROP_DBSKILL(1, this, m_pManager);
  if (!m_pSkillSheet->Build()) {
    SafeDeleteWnd(m_pSkillSheet);
    if (m_pManager) m_pManager->EnableAll(true);
  }
}

bool DLG_DBSKILLLIST::OnPageCommand(WORD id, WORD code) {
  if (id == IDC_SKL_OPEN_SKILLS && code == BN_CLICKED) OpenSkillEditor();
  // Slot texts show category names, so every category command refills the slot list.
  int categChanged = RunCategCommand(id, code);
  // The two results are kept in separate variables on purpose: joining the calls with || would
  // skip the slot handler whenever the categories had changed.
  int slotChanged = RunSlotCommand(id, code);
  m_SlotList.FillList();
  if (categChanged || slotChanged) m_List.StoreEdit();
  return true;
}

// Keeps each group's number equal to its position after rows move, counting from 0: the fourth
// group gets 3.
void DLG_DBSKILLLIST::RenumberOwnIndex() {
  for (int i = 0; i < m_Work.count(); ++i) m_Work[i].m_nIndex = i;
}

// The party variable names are rebuilt first and then handed to the combo again, so that its rows
// match the new texts. The enable rules come last.
void DLG_DBSKILLLIST::OnReload() {
  LoadPartyTexts();
  if (CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_Combos, IDC_SKL_TRADE)) combo->SetItems(&m_PartyTexts, nullptr);
  UpdateEnables();
}

// The base handles the message first and its result is returned in every case. SelectAtPoint both
// tests for a hit and moves the selection, so the menu acts on the row under the cursor; the chain
// stops at the first list hit.
LRESULT DLG_DBSKILLLIST::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = DLG_DBPAGE::DialogProc(window, message, wParam, lParam);
  if (!CheckRightClick()) return result;
  POINT point{m_nMouseScreenX, m_nMouseScreenY};
  if (m_List.SelectAtPoint(point))
    ShowPopupMenu(m_hContext);
  else if (m_CategList.SelectAtPoint(point))
    ShowPopupMenu(m_hCategMenu ? GetSubMenu(m_hCategMenu, 0) : nullptr);
  else if (m_SlotList.SelectAtPoint(point))
    ShowPopupMenu(m_hSlotMenu ? GetSubMenu(m_hSlotMenu, 0) : nullptr);
  return result;
}
