/*
 * Passes its constructor arguments to the shared frame-editor base and fixes the cell kind to
 * effect graphics.
 */
#include "editor/database/DLG_DB_EFFECTANIM_ANIM.h"

DLG_DB_EFFECTANIM_ANIM::DLG_DB_EFFECTANIM_ANIM(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry,
                                               CTRL_CLASS* anchor, int anchorFlag)
    : DB_ANIM_FRAME_EDITOR(resourceId, parent, kind, registry, anchor, anchorFlag, AnimCellKind::kEffect) {}
