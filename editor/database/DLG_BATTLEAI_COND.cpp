/*
 * Binds the controls of the condition dialog to the fields of a working copy, and hands the base
 * class the condition to edit and the ids of its OK and Cancel buttons.
 */
#include "editor/database/DLG_BATTLEAI_COND.h"

#include "editor/database/DLG_BATTLEAI.h"
#include "resources/character_dialogs.h"
#include "shared/vocabulary/choice_lists.h"

DLG_BATTLEAI_COND::DLG_BATTLEAI_COND(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry,
                                     CTRL_CLASS* anchor, int anchorFlag)
    : DB_ENTRY_DIALOG(resourceId, parent, kind, registry, anchor, anchorFlag,
                      OpenerElement<DLG_BATTLEAI>(parent, &DLG_BATTLEAI::CurrentCond), IDC_ENTRY_OK, IDC_ENTRY_CANCEL) {
  RegisterCharacterDialogs();
  // The range stays 0 to 999999 whether or not the percent box is ticked.
  m_Values.emplace_back(EDITVAL_PARAM<int>{IDC_COND_VALUE, &m_Work.m_nValue, 0, 999999, IDC_COND_VALUE_SPIN, 1});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_COND_PERCENT, &m_Work.m_bPercent});
  m_Combos.emplace_back(ChoiceParam(IDC_COND_SUBJECT, &m_Work.m_nSubject, BattleAISubjectNames));
  m_Combos.emplace_back(ChoiceParam(IDC_COND_PARAM, &m_Work.m_nProperty, StatusConditionNames));
  m_Combos.emplace_back(ChoiceParam(IDC_COND_COMPARE, &m_Work.m_nCompare, ComparisonNames));
}
