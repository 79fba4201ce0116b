#pragma once
// System page 1: the game's name, random growth and random sense increase with the scout power,
// the stat rates, random stat change and the growth timing, all fields of the system record.

#include "editor/database/DB_SYSTEM_PAGE.h"

class DLG_DBSYSTEM : public DB_SYSTEM_PAGE<DLG_DBSYSTEM> {
 public:
  DLG_DBSYSTEM(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

 protected:
  void UpdateEnables() override;
};
