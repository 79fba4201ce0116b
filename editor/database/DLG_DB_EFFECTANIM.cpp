/*
 * Fits the shared animation page to effect animations. The constructor hands DB_ANIM_PAGE the
 * project's list, two row text functions and kEffectKind, which names the controls, cell kind and
 * graphic picker.
 */
#include "editor/database/DLG_DB_EFFECTANIM.h"

#include "editor/database/DLG_DB_EFFECTANIM_ANIM.h"
#include "editor/database/animation_rules.h"
#include "editor/framework/DLG_SELECTGRAPHIC.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"

namespace {

void AnimationRowText(std::string* out, int, cEffectAnimPat* record) { *out += record->m_strName; }

void FrameRowText(std::string* out, int, cEffectAnim* frame) { *out += EffectFrameText(*frame); }

const ANIM_PAGE_KIND kEffectKind{IDC_EFFECTANIM_LIST, IDD_DB_EFFECTANIM_ANIM, 127, AnimCellKind::kEffect,
                                 SelectEffectGraphic};

}  // namespace

DLG_DB_EFFECTANIM::DLG_DB_EFFECTANIM(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_ANIM_PAGE(resourceId, parent, registry, ProjectDatabase().m_EffectAnims, kEffectKind, AnimationRowText,
                   FrameRowText) {}

// Uses m_Edit, the record being edited, and not the entry in the project's list.
void DLG_DB_EFFECTANIM::LoadPreview() { SetPreviewEffect(m_Edit); }
