#pragma once
// The frame editor of the effect-animation page: a frame's cell, moves, display time and the
// instant-move box (an effect frame has no effect-start box).

#include "editor/database/DB_ANIM_FRAME_EDITOR.h"
#include "editor/database/DLG_DB_EFFECTANIM.h"

class DLG_DB_EFFECTANIM_ANIM
    : public DB_ANIM_FRAME_EDITOR<cEffectAnim, DLG_DB_EFFECTANIM, DLG_DB_EFFECTANIM_ANIM> {
 public:
  DLG_DB_EFFECTANIM_ANIM(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                         int anchorFlag);
};
