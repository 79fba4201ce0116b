/*
 * Sets up the friend placement and starting position dialogs. Constructors bind combos, ticks and
 * cell edits to the action's slots, and OnInitDialog registers them with the window. In the
 * placement dialog two of the ticks also decide which controls are enabled, through
 * OnControlChanged.
 */
#include "editor/event/friend_placement_dialogs.h"

#include "editor/event/event_page_rules.h"
#include "editor/framework/name_lists.h"
#include "resources/event_stage_action_dialogs.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cFriend.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"

std::vector<std::string> FriendChoiceTexts() {
  std::vector<std::string> texts;
  // Starts at record 1, so the item at position k is friend k + 1 and the combo must be bound with
  // base 1.
  MakeNameList(texts, FriendList(), nullptr, 1, true, 3, 0);
  return texts;
}

// Friend placement.

DLG_EACT_PUTFRIEND::DLG_EACT_PUTFRIEND(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                       CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_BASE(resourceId, chooser, registry, anchor, anchorFlag) {
  if (!StartStageActionDialog(*this)) return;
  cEventAct* a = m_lpAct;
  m_Combos.Add(IDC_PUTF_FRIEND, ActionSlot(a, 0), FriendChoiceTexts(), 1);
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_PUTF_FROM_PARTY, ActionSlot(a, 1)});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_PUTF_AT_EVENT, ActionSlot(a, 2)});
  // Cell coordinates count from 0, unlike the friend numbers, hence the lower limit of 0 here.
  m_Vals.emplace_back(IntValueParam(IDC_PUTF_X, ActionSlot(a, 3), 0, kActionCellMax, IDC_PUTF_X_SPIN));
  m_Vals.emplace_back(IntValueParam(IDC_PUTF_Y, ActionSlot(a, 4), 0, kActionCellMax, IDC_PUTF_Y_SPIN));
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_PUTF_JOIN_AFTER, ActionSlot(a, 5)});
}

DLG_EACT_PUTFRIEND::~DLG_EACT_PUTFRIEND() = default;

void DLG_EACT_PUTFRIEND::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(m_Vals);
  AddCtrls(m_Checks);
  AddCtrls(m_Combos.combos);
  FinishKindDialogInit(*this);
}

// Also runs once from FinishKindDialogInit, so the enabled states match the stored ticks when the
// dialog opens.
void DLG_EACT_PUTFRIEND::OnControlChanged() {
  // IsTicked reads the check boxes themselves once they have windows, so a fresh click counts
  // before its slot is written.
  ApplyControlEnables(*this,
                      PutFriendEnables(IsTicked(m_Checks, IDC_PUTF_FROM_PARTY), IsTicked(m_Checks, IDC_PUTF_AT_EVENT)));
}

// Start positions.

DLG_EACT_CHANGESTARTPOS::DLG_EACT_CHANGESTARTPOS(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                                 CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_BASE(resourceId, chooser, registry, anchor, anchorFlag) {
  if (!StartStageActionDialog(*this)) return;
  // The choices come from the project's current stage at construction time. The first item carries
  // group 1, and a stored group number that the stage lacks keeps its own item.
  m_Combos.Add(IDC_START_GROUP, ActionSlot(m_lpAct, 0), PositionGroupTexts(ProjectStage().m_GroupPos), 1);
}

DLG_EACT_CHANGESTARTPOS::~DLG_EACT_CHANGESTARTPOS() = default;

void DLG_EACT_CHANGESTARTPOS::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(m_Combos.combos);
  FinishKindDialogInit(*this);
}
