/*
 * Binds the skill list and the skill to the action's first two parameters, and updates the skill
 * choice through an inherited helper when a bound control changes.
 */
#include "editor/event/DLG_EACT_ACQUIRESKILL.h"

#include "resources/event_value_dialogs.h"

DLG_EACT_ACQUIRESKILL::DLG_EACT_ACQUIRESKILL(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                             CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_VALUES(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_ACQUIRESKILL>();
  BindSkillChoice(IDC_EACT_SKILL_LIST, 0, IDC_EACT_SKILL, 1);
}

void DLG_EACT_ACQUIRESKILL::OnControlChanged() { UpdateSkillChoice(); }
