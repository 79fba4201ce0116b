#pragma once
// System page 2: enemy stat corrections, money, hiring, revive and release costs, the skill sell
// rate and the experience formula. The record's enemy-AI flag has no control here and is left
// as the file holds it.

#include "editor/database/DB_SYSTEM_PAGE.h"

class DLG_DBSYSTEM_2 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_2> {
 public:
  DLG_DBSYSTEM_2(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);
};
