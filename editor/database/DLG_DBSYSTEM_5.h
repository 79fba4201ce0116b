#pragma once
// System page 5: the status entries' names, show flags and maxima, the effect forecast, skill
// terms, and the title and option menus.

#include "editor/database/DB_SYSTEM_PAGE.h"

class DLG_DBSYSTEM_5 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_5> {
 public:
  DLG_DBSYSTEM_5(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

 protected:
  void UpdateEnables() override;
};
