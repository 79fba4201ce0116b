/*
 * Edits one compatibility entry as the working copy m_Work, which the base class takes from the
 * opener's current entry. The constructor only binds controls to the copy; the base gets the OK
 * and cancel ids and handles them.
 */
#include "editor/database/DLG_INFL.h"

#include "editor/database/DLG_DBSKILLTYPE.h"
#include "editor/framework/name_lists.h"
#include "resources/database_media_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

DLG_INFL::DLG_INFL(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                   int anchorFlag)
    : DB_ENTRY_DIALOG(resourceId, parent, kind, registry, anchor, anchorFlag,
                      OpenerElement<DLG_DBSKILLTYPE>(parent, &DLG_DBSKILLTYPE::CurrentEntry), IDC_INFL_OK, IDC_INFL_CANCEL) {
  RegisterDatabaseMediaDialogs();
  MakeTargetNames();
  // Type 0 stands for none and is never offered.
  m_Combos = {CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_INFL_TARGET, &m_Work.m_nTarget, &m_TargetTexts, 1)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_INFL_EFFECT, &m_Work.m_nEffect, InflEffectNames)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_INFL_OPERATOR, &m_Work.m_nOperator, OperatorNames))};
  m_Values.emplace_back(EDITVAL_PARAM<int>{IDC_INFL_VALUE, &m_Work.m_nValue, -999999, 999999, IDC_INFL_VALUE_SPIN, 1});
}

void DLG_INFL::MakeTargetNames() {
  // Numbering starts at 1 with three digits, so type 7 is listed as "007" and its name. The
  // combo's base of 1 must match this start.
  MakeNameList(m_TargetTexts, ProjectDatabase().m_CompatiTypes, nullptr, 1, true, 3, 0);
}
