#pragma once
// The kind dialog of skills drawn at random: slot 0 the skill list, slots 1 and 2 the lowest
// and highest rank (stored as typed, even when the lowest is above the highest), slot 3 what
// a drawn skill gives, slot 4 the number of draws.

#include "editor/event/DLG_EACT_VALUES.h"

#include <string>
#include <vector>

class DLG_EACT_GETRANDOMSKILL : public DLG_EACT_VALUES {
 public:
  DLG_EACT_GETRANDOMSKILL(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                          int anchorFlag);

  std::vector<std::string> m_GroupTexts;
};
