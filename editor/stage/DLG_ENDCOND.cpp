/*
 * Edits one condition record through a working copy. The constructor copies the record selected in
 * the parent and binds the controls to fields of that copy, OnInitDialog attaches and fills the
 * controls, and OK writes the copy back. The kind chosen in the target combo decides which other
 * controls are enabled. The dialog ends with 1 after OK and with 0 otherwise.
 */
#include "editor/stage/DLG_ENDCOND.h"

#include "editor/framework/name_lists.h"
#include "editor/stage/DLG_STAGE.h"
#include "editor/stage/end_cond_rules.h"
#include "editor/stage/stage_dialog_params.h"
#include "editor/worldmap/dialog_params.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/stage_settings_dialogs.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

namespace {

// The cast yields null for a parent that is not a stage settings dialog; the dialog then works on
// a default m_Work, which OK stores nowhere.
cEndCond* RecordOf(DLG_CLASS* parent) {
  auto* stage = dynamic_cast<DLG_STAGE*>(parent);
  return stage ? stage->SelectedCondition() : nullptr;
}

}  // namespace

DLG_ENDCOND::DLG_ENDCOND(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                         int anchorFlag)
    : DLG_CLASS(resourceId, parent, kind, registry, anchor, anchorFlag), m_pRecord(RecordOf(parent)) {
  RegisterStageSettingsDialogs();
  BindClass<DLG_ENDCOND>();
  if (m_pRecord) m_Work = *m_pRecord;
  const VECTOR_CLASS<cGroupPos>& groups = ProjectStage().m_GroupPos;
  MakeNameList(m_GroupTexts, groups, nullptr, 1, true, 2, 0);
  MakeNameList(m_ShowGroupTexts, groups, "表示しない", 0, true, 2, 0);
  m_Texts.emplace_back(TextLineParam(IDC_EC_TEXT, &m_Work.m_strText, kEndCondMaxText));
  COMBO_PARAM<int> target;
  target.nID = IDC_EC_TARGET;
  target.lpValue = &m_Work.m_nTarget;
  target.lpItemArray = EndCondTargetNames;
  m_Combos.emplace_back(target);
  m_Combos.emplace_back(ItemComboParam(IDC_EC_GROUP, &m_Work.m_nGroupPosNum, &m_GroupTexts, 1));
  m_Combos.emplace_back(ItemComboParam(IDC_EC_SHOW_GROUP, &m_Work.m_nShowGroupPosNum, &m_ShowGroupTexts, 0));
  m_Values.emplace_back(IntValueParam(IDC_EC_CHARA, &m_Work.m_nCharaID, 1, kEndCondMaxChara, IDC_EC_CHARA_SPIN));
  m_Values.emplace_back(IntValueParam(IDC_EC_X, &m_Work.m_Pos.x, 0, kEndCondMaxCell, IDC_EC_X_SPIN));
  m_Values.emplace_back(IntValueParam(IDC_EC_Y, &m_Work.m_Pos.y, 0, kEndCondMaxCell, IDC_EC_Y_SPIN));
}

void DLG_ENDCOND::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  AddCtrls(m_Values);
  AddCtrls(m_Combos);
  AddCtrls(m_Texts);
  UpdateCtrls();
  UpdateEnabling();
  m_bInit = 1;
}

void DLG_ENDCOND::UpdateEnabling() {
  // Asks the combo itself, because m_Work.m_nTarget may still hold the old kind until UpdateVars
  // runs on OK. The index is -1 when nothing is selected.
  int kind = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_EC_TARGET), CB_GETCURSEL, 0, 0));
  EndCondEnabling on = EndCondEnablingOf(kind);
  EnableCtrl(m_Values, IDC_EC_CHARA, on.charaID);
  EnableCtrl(m_Combos, IDC_EC_GROUP, on.group);
  EnableCtrl(m_Values, IDC_EC_X, on.cell);
  EnableCtrl(m_Values, IDC_EC_Y, on.cell);
}

void DLG_ENDCOND::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  // Filling the controls can send notifications while OnInitDialog is still running; they are
  // ignored until it sets m_bInit.
  if (!m_bInit) return;
  switch (LOWORD(wParam)) {
    case IDC_STG_OK:
      // UpdateVars brings the controls' values into m_Work, so it has to run before the copy to
      // the record.
      UpdateVars();
      if (m_pRecord) *m_pRecord = m_Work;
      Close(1);
      return;
    case IDC_STG_CANCEL: Close(0); return;
    default: break;
  }
  UpdateEnabling();
}

LRESULT DLG_ENDCOND::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}
