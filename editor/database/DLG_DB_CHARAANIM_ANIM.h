#pragma once
// The frame editor of the character-animation page: a frame's cell, moves, display time, the
// instant-move box and the box that starts the effect at this frame.

#include "editor/database/DB_ANIM_FRAME_EDITOR.h"
#include "editor/database/DLG_DB_CHARAANIM.h"

class DLG_DB_CHARAANIM_ANIM : public DB_ANIM_FRAME_EDITOR<cCharaAnim, DLG_DB_CHARAANIM, DLG_DB_CHARAANIM_ANIM> {
 public:
  DLG_DB_CHARAANIM_ANIM(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                        int anchorFlag);
};
