/*
 * Edits an action made of a target, an operator and an operand, where the target is a status or a
 * variable and the operand a constant, a random range, a status or a variable. CurrentChoice reads
 * the combos, StatusStates turns that choice into enable flags, and OnControlChanged applies them.
 * The two status combos go from OnCommand to OnStatusChanged instead, which takes the value limits
 * from the chosen left status. In an initial event, OK must first pass StatusInitialEventRefusal.
 */
#include "editor/event/DLG_EACT_STATUS.h"

#include "editor/event/DLG_EVENTACT.h"
#include "editor/framework/name_lists.h"
#include "editor/shell/editor_data.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "resources/event_value_dialogs.h"
#include "shared/boxes/message_box.h"
#include "shared/records/cGValInfo.h"
#include "shared/vocabulary/choice_lists.h"
#include "shared/vocabulary/event_action_kinds.h"

#include <iterator>

namespace {

constexpr int kLimit = 999999;
constexpr WORD kValueEdits[] = {IDC_ST_CONST, IDC_ST_RAND_LOW, IDC_ST_RAND_HIGH};

// Shows or hides the registered control with that id; nothing when none is registered.
template <class T>
void ShowCtrl(std::vector<T>& ctrls, WORD id, int show) {
  for (T& ctrl : ctrls)
    if (ctrl.m_nID == id) ctrl.Show(show);
}

}  // namespace

// Shared by all dialogs of this class and kept after one closes; -1 until a left status has been
// handled in a ready dialog.
int DLG_EACT_STATUS::s_nRememberedStatus = -1;

DLG_EACT_STATUS::DLG_EACT_STATUS(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                                 int anchorFlag)
    : DLG_EACT_VALUES(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_STATUS>();
  // These wide limits are only the starting range; OnStatusChanged replaces them with those of the
  // chosen status for the edits in use.
  BindEdit(IDC_ST_CONST, 7, -kLimit, kLimit, IDC_ST_CONST_SPIN);
  BindEdit(IDC_ST_RAND_LOW, 8, -kLimit, kLimit, IDC_ST_RAND_LOW_SPIN);
  BindEdit(IDC_ST_RAND_HIGH, 9, -kLimit, kLimit, IDC_ST_RAND_HIGH_SPIN);
  MakeGValNameList(m_VariableTexts, CommonVariableList());
  // A range without a name still adds an empty text, because the combo's value serves as the index
  // into StatusValueRanges and a skipped row would shift all later ones.
  for (const StatusValueRange& range : StatusValueRanges) m_StatusNames.push_back(range.name ? range.name : "");
  BindCombo(IDC_ST_LEFT_KIND, 0, StatusLeftNames, 0);
  BindCombo(IDC_ST_LEFT_VARKIND, 1, VariableKindNames, 0);
  BindCombo(IDC_ST_LEFT_GVAL, 2, &m_VariableTexts, 1);
  BindCombo(IDC_ST_LEFT_OWNER, 3, StatusOwnerNames, 0);
  BindCombo(IDC_ST_LEFT_STATUS, 4, &m_StatusNames, 0);
  BindCombo(IDC_EACT_OPERATOR, 5, OperatorNames, 0);
  BindCombo(IDC_ST_RIGHT_KIND, 6, OperandKindNames, 0);
  BindCombo(IDC_ST_RIGHT_VARKIND, 10, VariableKindNames, 0);
  BindCombo(IDC_ST_RIGHT_GVAL, 11, &m_VariableTexts, 1);
  BindCombo(IDC_ST_RIGHT_OWNER, 12, StatusOwnerNames, 0);
  BindCombo(IDC_ST_RIGHT_STATUS, 13, &m_StatusNames, 0);
  BindCheck(IDC_ST_PERCENT, 14);
  BindButton(IDC_ST_LEFT_RENAME);
  BindButton(IDC_ST_RIGHT_RENAME);
  m_Labels.emplace_back(IDC_ST_INITIAL_NOTE);
}

void DLG_EACT_STATUS::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  AddCtrls(m_Labels);
  DLG_EACT_VALUES::OnInitDialog(wParam, lParam);
}

void DLG_EACT_STATUS::OnCtrlsShown() {
  // Takes the same path as a choice by the user, so the loaded status sets its limits without
  // waiting for a change.
  OnStatusChanged(IDC_ST_LEFT_STATUS);
  OnStatusChanged(IDC_ST_RIGHT_STATUS);
}

bool DLG_EACT_STATUS::InInitialEvent() const { return m_lpChooser && m_lpChooser->m_bInitialEvent == 1; }

StatusChoice DLG_EACT_STATUS::CurrentChoice() {
  StatusChoice choice;
  choice.leftKind = ComboValue(IDC_ST_LEFT_KIND);
  choice.leftOwner = ComboValue(IDC_ST_LEFT_OWNER);
  choice.leftVarKind = ComboValue(IDC_ST_LEFT_VARKIND);
  choice.rightKind = ComboValue(IDC_ST_RIGHT_KIND);
  choice.rightOwner = ComboValue(IDC_ST_RIGHT_OWNER);
  choice.rightVarKind = ComboValue(IDC_ST_RIGHT_VARKIND);
  return choice;
}

void DLG_EACT_STATUS::UpdateVariablePicker(WORD list, WORD button, bool on) {
  EnableCtrl(m_Combos, list, on ? TRUE : FALSE);
  EnableCtrl(m_Buttons, button, on ? TRUE : FALSE);
  // An enabled picker is refilled from m_VariableTexts each time; a disabled one keeps the items
  // it has.
  if (!on) return;
  if (CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_Combos, list)) combo->SetItems(&m_VariableTexts, nullptr);
}

void DLG_EACT_STATUS::UpdateLeftVariablePicker() {
  UpdateVariablePicker(IDC_ST_LEFT_GVAL, IDC_ST_LEFT_RENAME, StatusStates(CurrentChoice()).leftCommon);
}

void DLG_EACT_STATUS::UpdateRightVariablePicker() {
  UpdateVariablePicker(IDC_ST_RIGHT_GVAL, IDC_ST_RIGHT_RENAME, StatusStates(CurrentChoice()).rightCommon);
}

void DLG_EACT_STATUS::RefillStatusNames(WORD list) {
  if (CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_Combos, list)) combo->SetItems(&m_StatusNames, nullptr);
}

void DLG_EACT_STATUS::OnControlChanged() {
  ShowCtrl(m_Labels, IDC_ST_INITIAL_NOTE, InInitialEvent() ? 1 : 0);
  const StatusChoice choice = CurrentChoice();
  const StatusControlStates on = StatusStates(choice);
  EnableCtrl(m_Combos, IDC_ST_LEFT_OWNER, on.leftOwner);
  EnableCtrl(m_Combos, IDC_ST_LEFT_STATUS, on.leftStatus);
  EnableCtrl(m_Combos, IDC_ST_LEFT_VARKIND, on.leftVarKind);
  UpdateLeftVariablePicker();
  if (choice.leftKind == 0 && choice.leftOwner == 0) RefillStatusNames(IDC_ST_LEFT_STATUS);
  if (choice.rightKind == 2 && choice.rightOwner == 0) RefillStatusNames(IDC_ST_RIGHT_STATUS);
  EnableCtrl(m_Edits, IDC_ST_CONST, on.constant);
  EnableCtrl(m_Edits, IDC_ST_RAND_LOW, on.random);
  EnableCtrl(m_Edits, IDC_ST_RAND_HIGH, on.random);
  EnableCtrl(m_Combos, IDC_ST_RIGHT_OWNER, on.rightStatus);
  EnableCtrl(m_Combos, IDC_ST_RIGHT_STATUS, on.rightStatus);
  EnableCtrl(m_Combos, IDC_ST_RIGHT_VARKIND, on.rightVarKind);
  UpdateRightVariablePicker();
}

void DLG_EACT_STATUS::OnStatusChanged(WORD id) {
  const StatusChoice choice = CurrentChoice();
  // The right status sets no limits and is not remembered, so this branch returns before both
  // steps.
  if (id == IDC_ST_RIGHT_STATUS) {
    if (choice.rightKind == 2) UpdateRightVariablePicker();
    return;
  }
  if (choice.leftKind != 0) return;
  const int status = ComboValue(IDC_ST_LEFT_STATUS);
  UpdateLeftVariablePicker();
  // A value outside the table, such as -1 for no selection, leaves the limits as they were.
  if (status >= 0 && status < static_cast<int>(std::size(StatusValueRanges))) {
    const StatusValueRange& range = StatusValueRanges[status];
    for (WORD edit : kValueEdits) {
      // The constant edit is in use for right kind 0 and the two random edits for right kind 1.
      // With kind 1, only the random bounds take the new range; with kind 2, none of the three
      // does.
      const bool inUse = edit == IDC_ST_CONST ? choice.rightKind == 0 : choice.rightKind == 1;
      CTRL_EDITVAL_CLASS<int>* ctrl = inUse ? FindCtrl(m_Edits, edit) : nullptr;
      if (!ctrl) continue;
      ctrl->m_Min = range.low;
      ctrl->m_Max = range.high;
    }
  }
  // Until the dialog is ready, the limits are set but no edit is told of a change and no status is
  // remembered.
  if (!m_bInit) return;
  // With 3 remembered, choosing 5 calls OnChange on all three edits, in use or not. Choosing 3
  // again calls none, and neither does the first choice while the remembered value is -1.
  if (s_nRememberedStatus >= 0 && s_nRememberedStatus != status)
    for (WORD edit : kValueEdits)
      if (CTRL_EDITVAL_CLASS<int>* ctrl = FindCtrl(m_Edits, edit)) ctrl->OnChange();
  s_nRememberedStatus = status;
}

void DLG_EACT_STATUS::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam);
  if (id == IDC_ST_LEFT_STATUS || id == IDC_ST_RIGHT_STATUS) {
    // Calling DLG_CLASS directly bypasses DLG_EACT_BASE::OnCommand, so its AcceptCommand test is
    // repeated here and its call of OnControlChanged does not follow.
    if (!AcceptCommand(id)) return;
    DLG_CLASS::OnCommand(wParam, lParam);
    return OnStatusChanged(id);
  }
  if (id == IDC_EACT_OK && InInitialEvent()) {
    // Asked before the base sees OK, because the base stores the controls and closes; a refusal
    // returns early and leaves the dialog open with nothing stored.
    if (const char* refusal = StatusInitialEventRefusal(CurrentChoice())) {
      ErrorBoxF("%s", refusal);
      return;
    }
  }
  DLG_EACT_VALUES::OnCommand(wParam, lParam);
  if (!m_bInit || (id != IDC_ST_LEFT_RENAME && id != IDC_ST_RIGHT_RENAME)) return;
  const bool left = id == IDC_ST_LEFT_RENAME;
  const WORD list = left ? IDC_ST_LEFT_GVAL : IDC_ST_RIGHT_GVAL;
  const StatusControlStates on = StatusStates(CurrentChoice());
  // A value of 0 or below is not a variable to rename and gets only a beep. A positive one is
  // renamed only if that side currently uses a common variable.
  if (ComboValue(list) <= 0)
    MessageBeep(MB_OK);
  else if (left ? on.leftCommon : on.rightCommon)
    RenameCommonVariable(list, id, m_VariableTexts);
}
