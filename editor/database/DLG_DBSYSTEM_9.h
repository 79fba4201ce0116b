#pragma once
// System page 9: the map and battle character menus, three battle messages and the keys the
// Game looks for in "System.ini" with their defaults.

#include "editor/database/DB_SYSTEM_PAGE.h"

class DLG_DBSYSTEM_9 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_9> {
 public:
  DLG_DBSYSTEM_9(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);
};
