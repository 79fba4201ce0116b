#pragma once
// The world-chip page of the database sheet: the world map's chip types from index 0, each a
// name, a graphic of the world-chip sheet with its preview, and the impassable flag. The save
// of the whole database renumbers them and puts them back into the world map.

#include "editor/database/DB_RECORD_PAGE.h"
#include "shared/records/cWorldChip.h"

class DLG_DBWORLDCHIP : public DB_RECORD_PAGE<cWorldChip, DLG_DBWORLDCHIP> {
 public:
  DLG_DBWORLDCHIP(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  // The cell of the number the graphic edit shows (also while it is typed) into picture 1070.
  void OnPaint() override;

 protected:
  void RenumberOwnIndex() override;
  void AfterCommand() override { OnPaint(); }
};
