/*
 * Sets the shared frame editor to character cells and adds the effect start box.
 */
#include "editor/database/DLG_DB_CHARAANIM_ANIM.h"

DLG_DB_CHARAANIM_ANIM::DLG_DB_CHARAANIM_ANIM(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry,
                                             CTRL_CLASS* anchor, int anchorFlag)
    : DB_ANIM_FRAME_EDITOR(resourceId, parent, kind, registry, anchor, anchorFlag, AnimCellKind::kCharacter) {
  // The box keeps this address, so the edited frame must stay in place.
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_FRAME_EFFECT_START, &EditedFrame().m_bEffectStart});
}
