/*
 * Fits the shared animation page to character animations. The constructor hands DB_ANIM_PAGE the
 * project's list, two row text functions and kCharaKind, which names the controls, cell kind and
 * graphic picker.
 */
#include "editor/database/DLG_DB_CHARAANIM.h"

#include "editor/database/DLG_DB_CHARAANIM_ANIM.h"
#include "editor/database/animation_rules.h"
#include "editor/framework/DLG_SELECTGRAPHIC.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"

namespace {

void AnimationRowText(std::string* out, int, cCharaAnimPat* record) { *out += record->m_strName; }

void FrameRowText(std::string* out, int, cCharaAnim* frame) { *out += CharaFrameText(*frame); }

const ANIM_PAGE_KIND kCharaKind{IDC_CHARAANIM_LIST, IDD_DB_CHARAANIM_ANIM, 159, AnimCellKind::kCharacter,
                                SelectCharaGraphic};

}  // namespace

DLG_DB_CHARAANIM::DLG_DB_CHARAANIM(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_ANIM_PAGE(resourceId, parent, registry, ProjectDatabase().m_CharaAnims, kCharaKind, AnimationRowText,
                   FrameRowText) {}

// Uses m_Edit, the record being edited, and not the entry in the project's list.
void DLG_DB_CHARAANIM::LoadPreview() { SetPreviewChara(m_Edit); }
