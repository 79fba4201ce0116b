#pragma once
// System page 7: the training menus, the world map's play confirmation and the pre-stage
// preparation menu, with their terms.

#include "editor/database/DB_SYSTEM_PAGE.h"

class DLG_DBSYSTEM_7 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_7> {
 public:
  DLG_DBSYSTEM_7(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);
};
