/*
 * Builds the controls of three action dialogs in two stages. Each constructor describes its
 * controls and points them at slots of the action; OnInitDialog then hands the filled vectors to
 * AddCtrls and ends with FinishKindDialogInit. The map-cursor dialog also sets which controls are
 * enabled from its target selection.
 */
#include "editor/event/wait_cursor_warp_dialogs.h"

#include "editor/event/event_page_rules.h"
#include "resources/event_stage_action_dialogs.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

// Wait.

DLG_EACT_WAIT::DLG_EACT_WAIT(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                             int anchorFlag)
    : DLG_EACT_BASE(resourceId, chooser, registry, anchor, anchorFlag) {
  // When the start fails the constructor leaves before m_lpAct is used, so m_Vals stays empty and
  // OnInitDialog has no controls of its own to add.
  if (!StartStageActionDialog(*this)) return;
  m_Vals.emplace_back(IntValueParam(IDC_WAIT_TIME, ActionSlot(m_lpAct, 0), 0, 999, IDC_WAIT_TIME_SPIN));
}

DLG_EACT_WAIT::~DLG_EACT_WAIT() = default;

void DLG_EACT_WAIT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(m_Vals);
  FinishKindDialogInit(*this);
}

// Map cursor.

DLG_EACT_SETMAPCURSOR::DLG_EACT_SETMAPCURSOR(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                             CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_BASE(resourceId, chooser, registry, anchor, anchorFlag) {
  if (!StartStageActionDialog(*this)) return;
  cEventAct* a = m_lpAct;
  m_Combos.Add(IDC_MOVE_TARGET, ActionSlot(a, 0), VocabularyTexts(CursorTargetNames), 0);
  // The group list is added with 1 as its last argument where the target list above has 0.
  m_Combos.Add(IDC_MOVE_GROUP, ActionSlot(a, 1), PositionGroupTexts(ProjectStage().m_GroupPos), 1);
  m_Vals.emplace_back(IntValueParam(IDC_MOVE_X, ActionSlot(a, 2), 0, kActionCellMax, IDC_MOVE_X_SPIN));
  m_Vals.emplace_back(IntValueParam(IDC_MOVE_Y, ActionSlot(a, 3), 0, kActionCellMax, IDC_MOVE_Y_SPIN));
}

DLG_EACT_SETMAPCURSOR::~DLG_EACT_SETMAPCURSOR() = default;

void DLG_EACT_SETMAPCURSOR::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(m_Vals);
  // Values and combos are both added before FinishKindDialogInit, which therefore runs with the
  // full set of controls.
  AddCtrls(m_Combos.combos);
  FinishKindDialogInit(*this);
}

void DLG_EACT_SETMAPCURSOR::OnControlChanged() {
  // The enabled controls are worked out afresh from the current target on each call, so no earlier
  // state has to be undone.
  ApplyControlEnables(*this, MapCursorEnables(m_Combos.Current(IDC_MOVE_TARGET)));
}

// Warp.

DLG_EACT_WARP::DLG_EACT_WARP(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                             int anchorFlag)
    : DLG_EACT_BASE(resourceId, chooser, registry, anchor, anchorFlag) {
  if (!StartStageActionDialog(*this)) return;
  cEventAct* a = m_lpAct;
  m_Combos.Add(IDC_MOVE_TARGET, ActionSlot(a, 0), VocabularyTexts(WarpTargetNames), 0);
  // Warp has no group slot, so X and Y sit in slots 1 and 2, one lower than in the map-cursor
  // dialog, and slot 3 holds the check box.
  m_Vals.emplace_back(IntValueParam(IDC_MOVE_X, ActionSlot(a, 1), 0, kActionCellMax, IDC_MOVE_X_SPIN));
  m_Vals.emplace_back(IntValueParam(IDC_MOVE_Y, ActionSlot(a, 2), 0, kActionCellMax, IDC_MOVE_Y_SPIN));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_WARP_FAIL_OCCUPIED, ActionSlot(a, 3)});
}

DLG_EACT_WARP::~DLG_EACT_WARP() = default;

void DLG_EACT_WARP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(m_Vals);
  AddCtrls(m_Checks);
  AddCtrls(m_Combos.combos);
  FinishKindDialogInit(*this);
}
