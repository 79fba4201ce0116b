/*
 * Binds the five parameters of a random skill draw to three number edits and two combos, and
 * leaves everything after construction to the base classes.
 */
#include "editor/event/DLG_EACT_GETRANDOMSKILL.h"

#include "editor/framework/name_lists.h"
#include "resources/event_value_dialogs.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

DLG_EACT_GETRANDOMSKILL::DLG_EACT_GETRANDOMSKILL(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                                 CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_VALUES(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_GETRANDOMSKILL>();
  BindEdit(IDC_EACT_RANK_LOW, 1, 0, 999, IDC_EACT_RANK_LOW_SPIN);
  BindEdit(IDC_EACT_RANK_HIGH, 2, 0, 999, IDC_EACT_RANK_HIGH_SPIN);
  BindEdit(IDC_EACT_DRAWS, 4, 1, 999, IDC_EACT_DRAWS_SPIN);
  // Filled before the combo is bound to its address; as a member, the list lives as long as the
  // dialog does.
  MakeNameList(m_GroupTexts, SkillLists(), nullptr, 0, true, 2, 1);
  BindCombo(IDC_EACT_SKILL_LIST, 0, &m_GroupTexts, 0);
  BindCombo(IDC_EACT_RANDOM_MODE, 3, RandomSkillModeNames, 0);
}
