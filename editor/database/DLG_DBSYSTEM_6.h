#pragma once
// System page 6: the formation menu and its sub-menus (scout, revive, release, config, shop),
// the config options' initial values, and the terms of the shop, saving, quitting and the skill
// lists.

#include "editor/database/DB_SYSTEM_PAGE.h"

class DLG_DBSYSTEM_6 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_6> {
 public:
  DLG_DBSYSTEM_6(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);
};
