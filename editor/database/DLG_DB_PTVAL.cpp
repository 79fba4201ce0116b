/*
 * Binds the name, unit, bounds, display flags and variable number of a party variable to m_Edit.
 * The variable combo takes its rows from m_VariableTexts, a text copy of the common-variable list
 * made in the constructor. RenameVariable writes to that shared list and not to m_Edit, so it must
 * rebuild the texts and hand them to the combo again.
 */
#include "editor/database/DLG_DB_PTVAL.h"

#include "editor/framework/name_lists.h"
#include "editor/shell/editor_data.h"
#include "resources/database_media_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/project_objects.h"

namespace {

void PartyValRowText(std::string* out, int, cPtVal* record) { *out += record->m_strName; }

// Both bounds accept -999999 to 999999; nothing here compares the minimum with the maximum.
EDITVAL_PARAM<int> Bound(WORD id, int* value, WORD spin) {
  return EDITVAL_PARAM<int>{id, value, -999999, 999999, spin, 1};
}

}  // namespace

// A list shorter than its reserved entry and one variable is padded as on every record page,
// so that the page always has a record to show.
DLG_DB_PTVAL::DLG_DB_PTVAL(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_RECORD_PAGE(resourceId, parent, registry, ProjectDatabase().m_PartyVals, IDC_PTVAL_LIST, 1, PartyValRowText) {
  RegisterDatabaseMediaDialogs();
  MakeGValNameList(m_VariableTexts, CommonVariableList());
  m_EditStrs = {CTRL_EDITSTR_CLASS(LineParam(IDC_PTVAL_NAME, &m_Edit.m_strName, 12)),
                CTRL_EDITSTR_CLASS(LineParam(IDC_PTVAL_UNIT, &m_Edit.m_strUnit, 1))};
  m_EditVals = {CTRL_EDITVAL_CLASS<int>(Bound(IDC_PTVAL_MIN, &m_Edit.m_nMin, IDC_PTVAL_MIN_SPIN)),
                CTRL_EDITVAL_CLASS<int>(Bound(IDC_PTVAL_MAX, &m_Edit.m_nMax, IDC_PTVAL_MAX_SPIN))};
  m_Checks = {CTRL_CHECK_CLASS<int>(CHECK_PARAM<int>{IDC_PTVAL_SHOW_READY, &m_Edit.m_bShowReady}),
              CTRL_CHECK_CLASS<int>(CHECK_PARAM<int>{IDC_PTVAL_SHOW_SAVE, &m_Edit.m_bShowSave})};
  COMBO_PARAM<int> variable;
  variable.nID = IDC_PTVAL_GVAL;
  variable.lpValue = &m_Edit.m_nGVal;
  variable.lpItemVector = &m_VariableTexts;
  // Values start at 1 because entry 0 of the variable list is not selectable; RenameVariable uses
  // the selected value directly as an index.
  variable.nBase = 1;
  m_Combos.emplace_back(variable);
  m_Buttons.emplace_back(IDC_PTVAL_RENAME);
}

bool DLG_DB_PTVAL::OnPageCommand(WORD id, WORD code) {
  if (id == IDC_PTVAL_RENAME && code == BN_CLICKED) RenameVariable();
  return true;
}

void DLG_DB_PTVAL::RenameVariable() {
  CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_Combos, IDC_PTVAL_GVAL);
  VECTOR_CLASS<cGValInfo>& variables = CommonVariableList();
  int number = combo ? combo->GetSelValue() : 0;
  // A missing combo also ends here, as number 0, so combo is non-null below. With a count of 5,
  // numbers 1 to 4 pass.
  if (number <= 0 || number >= variables.count()) {
    MessageBeep(0);
    return;
  }
  // This is a reference into the project's list, so the input dialog edits the variable's own
  // name.
  std::string& name = variables[static_cast<std::size_t>(number)].m_strName;
  if (!InputText(this, m_pManager, &name, 12, 1, "変数名の入力", FindCtrl(m_Buttons, IDC_PTVAL_RENAME), 1)) return;
  MakeGValNameList(m_VariableTexts, variables);
  combo->SetItems(&m_VariableTexts, nullptr);
}
