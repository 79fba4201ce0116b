#pragma once
// The twin kind dialogs that change how many of one friend the friend shop offers or the party
// holds: slot 0 the friend (1 to the last), slot 1 the signed count added (-99 to 99).

#include "editor/event/DLG_EACT_VALUES.h"

#include <string>
#include <vector>

class DLG_EACT_FRIENDCOUNT : public DLG_EACT_VALUES {
 public:
  DLG_EACT_FRIENDCOUNT(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                       int anchorFlag);

  std::vector<std::string> m_FriendTexts;
};

class DLG_EACT_CHANGEFRIENDSHOP : public DLG_EACT_FRIENDCOUNT {
 public:
  DLG_EACT_CHANGEFRIENDSHOP(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                            int anchorFlag);
};

class DLG_EACT_CHANGEPARTY : public DLG_EACT_FRIENDCOUNT {
 public:
  DLG_EACT_CHANGEPARTY(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                       int anchorFlag);
};
