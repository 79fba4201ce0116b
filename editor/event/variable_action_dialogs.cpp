/*
 * Ties the controls of the two variable-changing dialogs to slots of the edited action. The
 * constructors do this through the Bind calls of DLG_EACT_VALUES, and the common-variable dialog
 * adds a name list and a rename command on top.
 */
#include "editor/event/variable_action_dialogs.h"

#include "editor/framework/name_lists.h"
#include "editor/shell/editor_data.h"
#include "resources/event_value_dialogs.h"
#include "shared/records/cGValInfo.h"
#include "shared/vocabulary/choice_lists.h"

namespace {

constexpr int kOperandLimit = 999999;

}  // namespace

DLG_EACT_CREASEEVENTVAL::DLG_EACT_CREASEEVENTVAL(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                                 CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_VALUES(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_CREASEEVENTVAL>();
  BindEdit(IDC_EACT_OPERAND, 1, -kOperandLimit, kOperandLimit, IDC_EACT_OPERAND_SPIN);
  BindCombo(IDC_EACT_OPERATOR, 0, OperatorNames, 0);
}

DLG_EACT_CREASEGVAL::DLG_EACT_CREASEGVAL(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                         CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_VALUES(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_CREASEGVAL>();
  // Fills m_VariableTexts before BindCombo below is given its address.
  RebuildVariableNames();
  BindEdit(IDC_EACT_OPERAND, 2, -kOperandLimit, kOperandLimit, IDC_EACT_OPERAND_SPIN);
  // The last argument is 1 here and 0 for the operators, in line with slot 0 numbering common
  // variables from 1.
  BindCombo(IDC_EACT_GVAL, 0, &m_VariableTexts, 1);
  BindCombo(IDC_EACT_OPERATOR, 1, OperatorNames, 0);
  BindButton(IDC_EACT_GVAL_RENAME);
}

void DLG_EACT_CREASEGVAL::RebuildVariableNames() { MakeGValNameList(m_VariableTexts, CommonVariableList()); }

void DLG_EACT_CREASEGVAL::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_VALUES::OnCommand(wParam, lParam);
  // The base class handles the command first; a rename is ignored until m_bInit is set.
  if (m_bInit && LOWORD(wParam) == IDC_EACT_GVAL_RENAME)
    RenameCommonVariable(IDC_EACT_GVAL, IDC_EACT_GVAL_RENAME, m_VariableTexts);
}
