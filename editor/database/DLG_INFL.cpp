#include "editor/database/DLG_INFL.h"

#include "editor/database/DLG_DBSKILLTYPE.h"
#include "editor/framework/name_lists.h"
#include "resources/database_media_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

namespace {

cInfl* EntryOf(DLG_CLASS* parent) {
  auto* page = dynamic_cast<DLG_DBSKILLTYPE*>(parent);
  return page ? page->CurrentEntry() : nullptr;
}

COMBO_PARAM<int> Combo(WORD id, int* value, const char* const* items) {
  COMBO_PARAM<int> param;
  param.nID = id;
  param.lpValue = value;
  param.lpItemArray = items;
  return param;
}

}  // namespace

DLG_INFL::DLG_INFL(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                   int anchorFlag)
    : DLG_CLASS(resourceId, parent, kind, registry, anchor, anchorFlag), m_pEntry(EntryOf(parent)) {
  RegisterDatabaseMediaDialogs();
  BindClass<DLG_INFL>();
  if (m_pEntry) m_Work = *m_pEntry;
  MakeTargetNames();
  COMBO_PARAM<int> target;
  target.nID = IDC_INFL_TARGET;
  target.lpValue = &m_Work.m_nTarget;
  target.lpItemVector = &m_TargetTexts;
  target.nBase = 1;  // type 0 stands for none and is never offered
  m_Combos = {CTRL_COMBO_CLASS<int>(target),
              CTRL_COMBO_CLASS<int>(Combo(IDC_INFL_EFFECT, &m_Work.m_nEffect, InflEffectNames)),
              CTRL_COMBO_CLASS<int>(Combo(IDC_INFL_OPERATOR, &m_Work.m_nOperator, OperatorNames))};
  m_Values.emplace_back(EDITVAL_PARAM<int>{IDC_INFL_VALUE, &m_Work.m_nValue, -999999, 999999, IDC_INFL_VALUE_SPIN, 1});
}

void DLG_INFL::MakeTargetNames() {
  MakeNameList(m_TargetTexts, ProjectDatabase().m_CompatiTypes, nullptr, 1, true, 3, 0);
}

void DLG_INFL::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_Values);
  AddCtrls(m_Combos);
  UpdateCtrls();
  m_bInit = 1;
}

void DLG_INFL::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(LOWORD(wParam));
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_INFL_OK:
      UpdateVars();
      if (m_pEntry) *m_pEntry = m_Work;
      Close(1);
      break;
    case IDC_INFL_CANCEL: Close(0); break;
    default: break;
  }
}

LRESULT DLG_INFL::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}
