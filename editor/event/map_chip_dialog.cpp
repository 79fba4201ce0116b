/*
 * Ties five combos to slots 0 to 4 of a map-chip action and switches two of them by what the area
 * and scope combos show.
 */
#include "editor/event/map_chip_dialog.h"

#include "editor/event/event_page_rules.h"
#include "editor/framework/name_lists.h"
#include "resources/event_stage_action_dialogs.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

std::vector<std::string> ChipChoiceTexts() {
  std::vector<std::string> texts;
  // Records are listed from 0 and the printed number is one higher, so chip 0 reads 001 but is
  // stored as 0.
  MakeNameList(texts, LandList(), nullptr, 0, true, 3, 1);
  return texts;
}

DLG_EACT_CHANGEMAPCHIP::DLG_EACT_CHANGEMAPCHIP(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                               CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_BASE(resourceId, chooser, registry, anchor, anchorFlag) {
  // After a failed start no combo is created and no slot is bound.
  if (!StartStageActionDialog(*this)) return;
  cEventAct* a = m_lpAct;
  m_Combos.Add(IDC_CHIP_AREA, ActionSlot(a, 0), VocabularyTexts(ChipAreaNames), 0);
  m_Combos.Add(IDC_CHIP_SCOPE, ActionSlot(a, 1), VocabularyTexts(ChipScopeNames), 0);
  m_Combos.Add(IDC_CHIP_FROM, ActionSlot(a, 2), ChipChoiceTexts(), 0);
  m_Combos.Add(IDC_CHIP_TO, ActionSlot(a, 3), ChipChoiceTexts(), 0);
  // This combo counts from 1: its first item stores 1, while the first item of the others stores
  // 0.
  m_Combos.Add(IDC_CHIP_GROUP, ActionSlot(a, 4), PositionGroupTexts(ProjectStage().m_GroupPos), 1);
}

DLG_EACT_CHANGEMAPCHIP::~DLG_EACT_CHANGEMAPCHIP() = default;

void DLG_EACT_CHANGEMAPCHIP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(m_Combos.combos);
  FinishKindDialogInit(*this);
}

void DLG_EACT_CHANGEMAPCHIP::OnControlChanged() {
  // Area 6 makes the group combo usable and scope 1 the source chip combo.
  ApplyControlEnables(*this, MapChipEnables(m_Combos.Current(IDC_CHIP_AREA), m_Combos.Current(IDC_CHIP_SCOPE)));
}
