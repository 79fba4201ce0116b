#pragma once
// System page 8: the map's overall menu and test menu, the rule display, terrain information
// and the terms of the test commands.

#include "editor/database/DB_SYSTEM_PAGE.h"

class DLG_DBSYSTEM_8 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_8> {
 public:
  DLG_DBSYSTEM_8(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);
};
