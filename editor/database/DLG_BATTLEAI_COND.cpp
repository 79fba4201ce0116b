#include "editor/database/DLG_BATTLEAI_COND.h"

#include "editor/database/DLG_BATTLEAI.h"
#include "editor/database/entry_dialogs.h"
#include "resources/character_dialogs.h"
#include "shared/vocabulary/choice_lists.h"

namespace {

cBattleAICond* CondOf(DLG_CLASS* parent) {
  auto* entry = dynamic_cast<DLG_BATTLEAI*>(parent);
  return entry ? entry->CurrentCond() : nullptr;
}


}  // namespace

DLG_BATTLEAI_COND::DLG_BATTLEAI_COND(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry,
                                     CTRL_CLASS* anchor, int anchorFlag)
    : DLG_CLASS(resourceId, parent, kind, registry, anchor, anchorFlag), m_pCond(CondOf(parent)) {
  RegisterCharacterDialogs();
  BindClass<DLG_BATTLEAI_COND>();
  if (m_pCond) m_Work = *m_pCond;
  m_Values.emplace_back(EDITVAL_PARAM<int>{IDC_COND_VALUE, &m_Work.m_nValue, 0, 999999, IDC_COND_VALUE_SPIN, 1});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_COND_PERCENT, &m_Work.m_bPercent});
  m_Combos.emplace_back(ChoiceParam(IDC_COND_SUBJECT, &m_Work.m_nSubject, BattleAISubjectNames));
  m_Combos.emplace_back(ChoiceParam(IDC_COND_PARAM, &m_Work.m_nProperty, StatusConditionNames));
  m_Combos.emplace_back(ChoiceParam(IDC_COND_COMPARE, &m_Work.m_nCompare, ComparisonNames));
}

void DLG_BATTLEAI_COND::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_Values);
  AddCtrls(m_Checks);
  AddCtrls(m_Combos);
  UpdateCtrls();
  m_bInit = 1;
}

void DLG_BATTLEAI_COND::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AcceptCommand(LOWORD(wParam))) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == IDC_ENTRY_OK) {
    UpdateVars();
    if (m_pCond) *m_pCond = m_Work;
    Close(1);
  } else if (LOWORD(wParam) == IDC_ENTRY_CANCEL) {
    Close(0);
  }
}

LRESULT DLG_BATTLEAI_COND::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return EntryDialogProc(*this, window, message, wParam, lParam);
}
