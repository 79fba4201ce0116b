#pragma once
// The battle-AI condition dialog: whose property is compared with which value, and how. It edits
// a copy of the condition of the current row of the open entry dialog's condition list; that
// condition changes only on OK, and reaches the enemy only when the entry dialog, too, ends with
// OK.

#include "editor/database/DB_ENTRY_DIALOG.h"
#include "shared/records/cBattleAICond.h"

class DLG_BATTLEAI_COND : public DB_ENTRY_DIALOG<cBattleAICond, DLG_BATTLEAI_COND> {
 public:
  // `parent` is the battle-AI entry dialog, `anchor` its condition list.
  DLG_BATTLEAI_COND(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                    int anchorFlag);
};
