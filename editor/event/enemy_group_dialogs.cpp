/*
 * Binds two dialogs to the action being edited in two stages. The constructors tie control ids to
 * parameter slots while no window exists yet, and OnInitDialog registers those same controls after
 * the base has set up the window. With no action to edit, the constructors stop early and the
 * control lists stay empty.
 */
#include "editor/event/enemy_group_dialogs.h"

#include "resources/event_stage_action_dialogs.h"
#include "shared/records/cEventAct.h"

// Enemy group on or off.

DLG_EACT_CREASEENEMYGROUP::DLG_EACT_CREASEENEMYGROUP(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                                     CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_BASE(resourceId, chooser, registry, anchor, anchorFlag) {
  if (!StartStageActionDialog(*this)) return;
  cEventAct* a = m_lpAct;
  m_Vals.emplace_back(IntValueParam(IDC_EGRP_GROUP, ActionSlot(a, 0), 1, kActionEnemyGroupMax, IDC_EGRP_GROUP_SPIN));
  // The item position is the stored value, since the base is 0: OFF stores 0 and ON stores 1. A
  // stored value outside these, such as 2, keeps an item of its own.
  m_Combos.Add(IDC_EGRP_SWITCH, ActionSlot(a, 1), {"OFF", "ON"}, 0);
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_EGRP_NOT_ON_UNIT, ActionSlot(a, 2)});
}

DLG_EACT_CREASEENEMYGROUP::~DLG_EACT_CREASEENEMYGROUP() = default;

void DLG_EACT_CREASEENEMYGROUP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(m_Vals);
  AddCtrls(m_Checks);
  AddCtrls(m_Combos.combos);
  // Comes last because it shows values in the controls registered above and then runs the enabling
  // rules.
  FinishKindDialogInit(*this);
}

// Enemy copy.

DLG_EACT_COPYENEMY::DLG_EACT_COPYENEMY(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                       CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_BASE(resourceId, chooser, registry, anchor, anchorFlag) {
  if (!StartStageActionDialog(*this)) return;
  cEventAct* a = m_lpAct;
  m_Vals.emplace_back(IntValueParam(IDC_ECPY_GROUP, ActionSlot(a, 0), 1, kActionEnemyGroupMax, IDC_ECPY_GROUP_SPIN));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_ECPY_FAIL, ActionSlot(a, 1)});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_ECPY_STATE, ActionSlot(a, 2)});
}

DLG_EACT_COPYENEMY::~DLG_EACT_COPYENEMY() = default;

void DLG_EACT_COPYENEMY::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(m_Vals);
  AddCtrls(m_Checks);
  FinishKindDialogInit(*this);
}
