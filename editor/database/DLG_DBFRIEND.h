#pragma once
// The friend page of the database sheet: the project's player characters with their recruiting
// switches and their learnable skills, edited in a working copy that the save-all stores with
// each friend's own number set to its position.

#include "editor/database/DB_CHARA_PAGE.h"
#include "editor/database/DLG_LEARNSKILL.h"
#include "shared/records/cFriend.h"

class DLG_DBFRIEND : public DB_CHARA_PAGE<cFriend, DLG_DBFRIEND, cLearnSkill, DLG_LEARNSKILL> {
 public:
  DLG_DBFRIEND(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);
};
