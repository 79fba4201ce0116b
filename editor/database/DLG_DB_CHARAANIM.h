#pragma once
// The character-animation page of the database sheet: the media database's character
// animations, each a name, the character graphic the previews show and its frames (cell,
// display time, move, effect start), edited through the frame editor DLG_DB_CHARAANIM_ANIM.

#include "editor/database/DB_ANIM_PAGE.h"
#include "shared/records/cCharaAnimPat.h"

class DLG_DB_CHARAANIM_ANIM;

class DLG_DB_CHARAANIM : public DB_ANIM_PAGE<cCharaAnimPat, cCharaAnim, DLG_DB_CHARAANIM, DLG_DB_CHARAANIM_ANIM> {
 public:
  DLG_DB_CHARAANIM(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  void LoadPreview();
};
