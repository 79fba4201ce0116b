/*
 * Connects a dialog's controls to the integer slots of one event action. The Bind helpers create
 * control objects that point at their slots, and OnInitDialog later registers those objects and
 * shows the slot values, so a control bound after that point is not registered here. While the
 * window is open, ComboValue and IsChecked report what the controls show. The skill lists and the
 * common-variable names are text vectors that the combos point at and that are rebuilt when their
 * source changes.
 */
#include "editor/event/DLG_EACT_VALUES.h"

#include "editor/event/value_action_rules.h"
#include "editor/framework/input_dialogs.h"
#include "editor/framework/name_lists.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/record_choice_lists.h"
#include "editor/worldmap/dialog_params.h"
#include "platform/core/message_queue.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "resources/event_value_dialogs.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cGValInfo.h"

DLG_EACT_VALUES::DLG_EACT_VALUES(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                                 int anchorFlag)
    : DLG_EACT_BASE(resourceId, chooser, registry, anchor, anchorFlag) {
  RegisterEventValueDialogs();
  // This runs before the body of a derived constructor, so a new action already holds its defaults
  // when BindSkillChoice reads a slot at binding time.
  if (m_lpAct && IsNewAction()) WriteNewActionDefaults(*m_lpAct);
}

DLG_EACT_VALUES::~DLG_EACT_VALUES() = default;

void DLG_EACT_VALUES::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(m_Edits);
  AddCtrls(m_Combos);
  AddCtrls(m_Checks);
  AddCtrls(m_Buttons);
  // The hooks need filled controls, so UpdateCtrls comes first. m_bInit is set last, which makes
  // UpdateSkillChoice do nothing during this first OnControlChanged.
  UpdateCtrls();
  OnCtrlsShown();
  OnControlChanged();
  m_bInit = 1;
}

// The result is never null: with 16 slots, -1 and 16 both give m_nSpare, which all such bindings
// share. Controls keep the address, so the action's list must not be resized while they are bound.
int* DLG_EACT_VALUES::Slot(int i) {
  if (m_lpAct && i >= 0 && i < m_lpAct->m_Params.count()) return &m_lpAct->m_Params[static_cast<std::size_t>(i)];
  return &m_nSpare;
}

// An id that was not bound gives -1, the same answer as a list of base 0 with nothing chosen.
int DLG_EACT_VALUES::ComboValue(WORD id) {
  CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_Combos, id);
  return combo ? combo->GetSelValue() : -1;
}

// This asks the window and not the slot, so it sees a tick that has not been stored yet.
bool DLG_EACT_VALUES::IsChecked(WORD id) {
  CTRL_CHECK_CLASS<int>* check = FindCtrl(m_Checks, id);
  return check && SendMessageA(check->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DLG_EACT_VALUES::BindEdit(WORD id, int slot, int min, int max, WORD spin) {
  m_Edits.emplace_back(IntValueParam(id, Slot(slot), min, max, spin));
}

void DLG_EACT_VALUES::BindCombo(WORD id, int slot, const char* const* items, int base) {
  BindComboItems(id, slot, items, nullptr, base);
}

void DLG_EACT_VALUES::BindCombo(WORD id, int slot, const std::vector<std::string>* items, int base) {
  BindComboItems(id, slot, nullptr, items, base);
}

// Each BindCombo overload passes one item source and null for the other. The vector goes in by
// address, so it has to outlive the combo.
void DLG_EACT_VALUES::BindComboItems(WORD id, int slot, const char* const* array,
                                     const std::vector<std::string>* vector, int base) {
  COMBO_PARAM<int> param;
  param.nID = id;
  param.lpValue = Slot(slot);
  param.lpItemArray = array;
  param.lpItemVector = vector;
  param.nBase = base;
  param.bKeepStored = 1;  // a value from the file that no item carries shows as "?" and stays
  m_Combos.emplace_back(param);
}

void DLG_EACT_VALUES::BindCheck(WORD id, int slot) {
  CHECK_PARAM<int> param;
  param.nID = id;
  param.lpValue = Slot(slot);
  m_Checks.emplace_back(param);
}

void DLG_EACT_VALUES::BindButton(WORD id) { m_Buttons.emplace_back(id); }

void DLG_EACT_VALUES::RenameCommonVariable(WORD comboId, WORD buttonId, std::vector<std::string>& texts) {
  CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_Combos, comboId);
  VECTOR_CLASS<cGValInfo>& variables = CommonVariableList();
  int number = combo ? combo->GetSelValue() : 0;
  // Entry 0 cannot be renamed: with 10 entries, 1 to 9 pass.
  if (number <= 0 || number >= variables.count()) {
    MessageBeep(MB_OK);
    return;
  }
  // A reference into the project's list, so the input box works on the real name.
  std::string& name = variables[static_cast<std::size_t>(number)].m_strName;
  if (!InputText(this, m_pManager, &name, 12, 1, "変数名の入力", FindCtrl(m_Buttons, buttonId), 1)) return;
  MakeGValNameList(texts, variables);
  // The combo cannot be null here, since a missing one gave number 0 and returned above.
  combo->SetItems(&texts, nullptr);
}

void DLG_EACT_VALUES::BindSkillChoice(WORD listId, int listSlot, WORD skillId, int skillSlot) {
  m_wSkillListId = listId;
  m_wSkillId = skillId;
  MakeSkillNameLists(m_SkillListTexts, m_SkillTexts, *Slot(listSlot), this, m_Combos, skillId);
  BindCombo(listId, listSlot, &m_SkillListTexts, 0);
  BindCombo(skillId, skillSlot, &m_SkillTexts, 1);
}

// Before the dialog is ready the texts are still those of the list in the slot, which the
// combo was filled from: nothing to do.
void DLG_EACT_VALUES::UpdateSkillChoice() {
  // A list id of 0 means BindSkillChoice was not called.
  if (!m_bInit || !m_wSkillListId) return;
  UpdateSkillNameList(m_SkillTexts, this, m_Combos, m_wSkillListId, m_wSkillId);
}
