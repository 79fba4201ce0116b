#pragma once
// The effect-animation page of the database sheet: the media database's effect animations,
// each a name, the effect graphic the previews show and its frames (cell, display time, move),
// edited through the frame editor DLG_DB_EFFECTANIM_ANIM.

#include "editor/database/DB_ANIM_PAGE.h"
#include "shared/records/cEffectAnimPat.h"

class DLG_DB_EFFECTANIM_ANIM;

class DLG_DB_EFFECTANIM
    : public DB_ANIM_PAGE<cEffectAnimPat, cEffectAnim, DLG_DB_EFFECTANIM, DLG_DB_EFFECTANIM_ANIM> {
 public:
  DLG_DB_EFFECTANIM(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  void LoadPreview();
};
