#pragma once
// The kind dialog of a skill the event's subject learns: slot 0 the skill list, slot 1 the
// skill within it; a change of list refills the skills.

#include "editor/event/DLG_EACT_VALUES.h"

class DLG_EACT_ACQUIRESKILL : public DLG_EACT_VALUES {
 public:
  DLG_EACT_ACQUIRESKILL(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                        int anchorFlag);
  void OnControlChanged() override;
};
