#pragma once
// System page 10: an empty page in the shared frame; it binds nothing, so its store writes
// nothing.

#include "editor/database/DB_SYSTEM_PAGE.h"

class DLG_DBSYSTEM_10 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_10> {
 public:
  DLG_DBSYSTEM_10(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
      : DB_SYSTEM_PAGE(resourceId, parent, registry) {}
};
