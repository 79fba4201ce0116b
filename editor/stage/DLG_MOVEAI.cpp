/*
 * Binds the dialog's controls to the fields of a working copy, m_Work, and keeps the skill choices
 * and the enabled controls in step with what the user picks. The constructor takes the copy and
 * prepares texts and control parameters, OnInitDialog creates the controls from them, and
 * OnCommand answers later changes. On OK the controls are read back into m_Work, which then
 * replaces the entry; cancel and WM_CLOSE close with 0 and leave the entry alone. Renaming a
 * variable is the exception, since it changes the shared variable list at once.
 */
#include "editor/stage/DLG_MOVEAI.h"

#include "editor/framework/input_dialogs.h"
#include "editor/framework/name_lists.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/DLG_ENEMY_SET.h"
#include "editor/stage/enemy_texts.h"
#include "editor/worldmap/dialog_params.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/enemy_dialogs.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

namespace {

COMBO_PARAM<int> Combo(WORD id, int* value, const char* const* items) {
  COMBO_PARAM<int> param;
  param.nID = id;
  param.lpValue = value;
  param.lpItemArray = items;
  return param;
}

// For texts made at run time. The parameter holds addresses, so the value, the texts and the table
// must outlive the combo; the constructor passes members of the dialog.
COMBO_PARAM<int> Combo(WORD id, int* value, const std::vector<std::string>* items, int base,
                       const std::vector<int>* table) {
  COMBO_PARAM<int> param;
  param.nID = id;
  param.lpValue = value;
  param.lpItemVector = items;
  param.nBase = base;
  param.lpIndexTable = table;
  return param;
}

// The cast gives null for a parent of another class, so m_pEntry can be null and is tested before
// it is read or written.
cMoveAI* EntryOf(DLG_CLASS* parent) {
  auto* placed = dynamic_cast<DLG_ENEMY_SET*>(parent);
  return placed ? placed->SelectedEntry() : nullptr;
}

}  // namespace

DLG_MOVEAI::DLG_MOVEAI(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                       int anchorFlag)
    : DLG_CLASS(resourceId, parent, kind, registry, anchor, anchorFlag), m_pEntry(EntryOf(parent)) {
  RegisterEnemyDialogs();
  BindClass<DLG_MOVEAI>();
  // Copied before the lists are made, because BuildSkillChoices needs the entry's own skill group.
  // Without an entry m_Work keeps its defaults.
  if (m_pEntry) m_Work = *m_pEntry;
  MakeNameList(m_GroupTexts, SkillLists(), nullptr, 0, true, 2, 1);
  MakeGValNameList(m_VariableTexts, CommonVariableList());
  BuildSkillChoices(m_Work.m_nList);
  m_Destinations = DestinationChoices(ProjectStage().m_GroupPos);
  m_Combos.emplace_back(Combo(IDC_MAI_RANGE, &m_Work.m_nRange, MoveAIRangeNames));
  m_Combos.emplace_back(Combo(IDC_MAI_TARGET, &m_Work.m_nTarget, MoveAITargetNames));
  m_Combos.emplace_back(Combo(IDC_MAI_ACTION, &m_Work.m_nAction, MoveAIActionNames));
  m_Combos.emplace_back(Combo(IDC_MAI_SKILL_GROUP, &m_Work.m_nList, &m_GroupTexts, 0, nullptr));
  m_Combos.emplace_back(Combo(IDC_MAI_SKILL, &m_Work.m_nSkill, &m_Skills.texts, 0, &m_Skills.values));
  m_Combos.emplace_back(Combo(IDC_MAI_DEST, &m_Work.m_nDestGroup, &m_Destinations.texts, 0, &m_Destinations.values));
  m_Combos.emplace_back(Combo(IDC_MAI_STATUS_KIND, &m_Work.m_nStatusProperty, MoveAIStatusNames));
  m_Combos.emplace_back(Combo(IDC_MAI_STATUS_COMPARE, &m_Work.m_nStatusCompare, kMoveAICompares));
  m_Combos.emplace_back(Combo(IDC_MAI_VARIABLE_NUMBER, &m_Work.m_nVariable, &m_VariableTexts, 1, nullptr));
  m_Combos.emplace_back(Combo(IDC_MAI_VARIABLE_COMPARE, &m_Work.m_nVariableCompare, kMoveAICompares));
  m_Combos.emplace_back(Combo(IDC_MAI_JUDGE, &m_Work.m_nJudge, kMoveAIJudges));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MAI_HAS_CONDS, &m_Work.m_bHasConds});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MAI_MOVED, &m_Work.m_bCondMoved});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MAI_GROUP_RANGE, &m_Work.m_bCondGroupRange});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MAI_STATUS, &m_Work.m_bCondStatus});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MAI_STATUS_PERCENT, &m_Work.m_bStatusPercent});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MAI_VARIABLE, &m_Work.m_bCondVariable});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_MAI_LATCH, &m_Work.m_bCondLatch});
  m_Values.emplace_back(IntValueParam(IDC_MAI_STATUS_VALUE, &m_Work.m_nStatusValue, 0, 999999, IDC_MAI_STATUS_SPIN));
  m_Values.emplace_back(
      IntValueParam(IDC_MAI_VARIABLE_VALUE, &m_Work.m_nVariableValue, -999999, 999999, IDC_MAI_VARIABLE_SPIN));
  m_Buttons.emplace_back(IDC_MAI_VARIABLE_RENAME);
}

// A group outside the project's skill lists gives an empty choice: with 3 lists, 0 to 2 are
// accepted, -1 and 3 are not. m_Skills is assigned in place, so the addresses of its texts and
// values given to the skill combo stay the same.
void DLG_MOVEAI::BuildSkillChoices(int group) {
  const VECTOR_CLASS<cSkillList>& lists = SkillLists();
  m_Skills = group >= 0 && group < lists.count() ? RecoverySkillChoices(lists[static_cast<std::size_t>(group)])
                                                 : MoveAIChoices();
}

void DLG_MOVEAI::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  AddCtrls(m_Combos);
  AddCtrls(m_Checks);
  AddCtrls(m_Values);
  AddCtrls(m_Buttons);
  UpdateCtrls();
  UpdateEnabling();
  // Set last, because OnCommand goes no further than the base class until then: notifications sent
  // while the controls are created and filled must not reach handlers that look those controls up.
  m_bInit = 1;
}

// Judges by what the controls show now, not by m_Work, which may still hold older values until
// UpdateVars. The screen's values go into a copy, so m_Work is not changed by the question.
void DLG_MOVEAI::UpdateEnabling() {
  cMoveAI shown = m_Work;
  for (auto& combo : m_Combos)
    if (combo.m_nID == IDC_MAI_TARGET) shown.m_nTarget = combo.GetSelValue();
    else if (combo.m_nID == IDC_MAI_ACTION) shown.m_nAction = combo.GetSelValue();
  auto ticked = [this](WORD id) { return SendMessageA(GetDlgItem(m_hWnd, id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
  shown.m_bHasConds = ticked(IDC_MAI_HAS_CONDS);
  shown.m_bCondStatus = ticked(IDC_MAI_STATUS);
  shown.m_bCondVariable = ticked(IDC_MAI_VARIABLE);
  MoveAIEnabling on = MoveAIEnablingOf(shown);
  auto enable = [this](WORD id, bool value) { EnableWindow(GetDlgItem(m_hWnd, id), value ? TRUE : FALSE); };
  enable(IDC_MAI_DEST, on.destination);
  enable(IDC_MAI_SKILL_GROUP, on.skill);
  enable(IDC_MAI_SKILL, on.skill);
  for (WORD id : {IDC_MAI_MOVED, IDC_MAI_GROUP_RANGE, IDC_MAI_STATUS, IDC_MAI_VARIABLE, IDC_MAI_JUDGE, IDC_MAI_LATCH})
    enable(id, on.conditions);
  // The spin goes with its value field, so that its arrows are not live beside a greyed number.
  for (WORD id : {IDC_MAI_STATUS_KIND, IDC_MAI_STATUS_VALUE, IDC_MAI_STATUS_SPIN, IDC_MAI_STATUS_COMPARE,
                  IDC_MAI_STATUS_PERCENT})
    enable(id, on.status);
  for (WORD id : {IDC_MAI_VARIABLE_NUMBER, IDC_MAI_VARIABLE_RENAME, IDC_MAI_VARIABLE_VALUE, IDC_MAI_VARIABLE_SPIN,
                  IDC_MAI_VARIABLE_COMPARE})
    enable(id, on.variable);
}

// The name changes in the project's variable list as soon as the input is confirmed, as in the
// event editor; the list is written when the Editor shuts down.
void DLG_MOVEAI::RenameVariable() {
  CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_Combos, IDC_MAI_VARIABLE_NUMBER);
  // CB_GETCURSEL is negative when no row is selected. That case and a missing combo both become
  // -1, which the range check below turns away with a beep.
  int number = combo && SendMessageA(combo->m_hWnd, CB_GETCURSEL, 0, 0) >= 0 ? combo->GetSelValue() : -1;
  VECTOR_CLASS<cGValInfo>& variables = CommonVariableList();
  // Number 0 is refused as well: with 10 variables, 1 to 9 can be renamed.
  if (number <= 0 || number >= variables.count()) {
    MessageBeep(0);
    return;
  }
  // A reference into the project's list, so the confirmed input lands there directly and does not
  // wait for this dialog's OK.
  std::string& name = variables[static_cast<std::size_t>(number)].m_strName;
  if (!InputText(this, m_pManager, &name, 12, 0, "変数名の入力", FindCtrl(m_Buttons, IDC_MAI_VARIABLE_RENAME), 1))
    return;
  // The combo's texts are a separate copy of the names, so they are made again and handed over.
  // The combo cannot be null here, since a null one gave -1 above.
  MakeGValNameList(m_VariableTexts, variables);
  combo->SetItems(&m_VariableTexts, nullptr);
}

void DLG_MOVEAI::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit) return;
  switch (id) {
    case IDC_ENEMY_OK:
      // UpdateVars comes first: it brings the controls' values into m_Work, which is then copied
      // whole over the entry. In the other order the entry would miss what was still on the
      // screen. OK and cancel both return, so UpdateEnabling does not run after the close.
      UpdateVars();
      if (m_pEntry) *m_pEntry = m_Work;
      Close(IDOK);
      return;
    case IDC_ENEMY_CANCEL: Close(0); return;
    case IDC_MAI_SKILL_GROUP:
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        CTRL_COMBO_CLASS<int>* skill = FindCtrl(m_Combos, IDC_MAI_SKILL);
        // The group is taken from the combo, as m_Work may still hold the former one. The skill
        // choices depend on it and are replaced together with their values.
        BuildSkillChoices(FindCtrl(m_Combos, IDC_MAI_SKILL_GROUP)->GetSelValue());
        skill->SetItems(&m_Skills.texts, &m_Skills.values);
        // If the new list leaves no row selected, its first row is taken, so that the skill combo
        // does not stand empty while it has choices.
        if (SendMessageA(skill->m_hWnd, CB_GETCURSEL, 0, 0) < 0) SendMessageA(skill->m_hWnd, CB_SETCURSEL, 0, 0);
      }
      break;
    case IDC_MAI_VARIABLE_RENAME: RenameVariable(); break;
    default: break;
  }
  UpdateEnabling();
}

// OnMessage sees each message first, WM_CLOSE included; closing the window then counts as cancel,
// with the result 0.
LRESULT DLG_MOVEAI::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}
