/*
 * Feeds animation records to one shared sequencer and paints single cells for the database
 * previews. The two loaders convert a record to a pattern list and replace what the sequencer
 * held, for every page that draws from it. DrawAnimCell turns a graphic number into a sheet and a
 * row, has ClipCell cut the cell to the image, composes it in the caller's back bitmap and copies
 * that to the picture.
 */
#include "editor/database/anim_preview.h"

#include "editor/database/animation_rules.h"
#include "editor/framework/CTRL_PICTURE_CLASS.h"
#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "platform/gdi/gdi.h"

#include <algorithm>

namespace {

struct CellGeometry {
  int size;
  // Graphics per sheet: each graphic is one row, with its cells running to the right.
  int perSheet;
  int firstSheet;
  int sheetCount;
};

CellGeometry GeometryOf(AnimCellKind kind) {
  if (kind == AnimCellKind::kEffect) return CellGeometry{64, 16, IMG_EFFECT, kEffectSheetCount};
  return CellGeometry{48, 20, IMG_CHARACTER, kCharacterSheetCount};
}

}  // namespace

ANIM_SEQUENCER& PreviewSequencer() {
  static ANIM_SEQUENCER sequencer;
  return sequencer;
}

void SetPreviewChara(const cCharaAnimPat& animation) { PreviewSequencer().SetPatterns(PreviewPatterns(animation)); }

void SetPreviewEffect(const cEffectAnimPat& animation) {
  PreviewSequencer().SetPatterns(PreviewPatterns(animation));
}

bool ClipCell(int sheetWidth, int sheetHeight, int x, int y, int size, CellClip* clip) {
  const long long left = std::max<long long>(x, 0), top = std::max<long long>(y, 0);
  // The sum is made in 64 bits, so x + size cannot overflow an int.
  const long long right = std::min<long long>(static_cast<long long>(x) + size, sheetWidth);
  const long long bottom = std::min<long long>(static_cast<long long>(y) + size, sheetHeight);
  if (left >= right || top >= bottom) return false;
  *clip = CellClip{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                   static_cast<int>(bottom - top)};
  return true;
}

void DrawAnimCell(CTRL_PICTURE_CLASS& picture, DIB_CLASS& back, AnimCellKind kind, int graphic, int cell) {
  const CellGeometry geometry = GeometryOf(kind);
  if (!picture.GetBackDC()) return;
  // Created only while it has no DC, so a back bitmap keeps the size of its first kind; use
  // separate ones for characters and effects.
  if (!back.m_hDC && !back.Create(geometry.size, geometry.size, 24, 0)) return;
  back.Clear(RGB(0, 0, 0));
  if (graphic > 0 && graphic / geometry.perSheet < geometry.sheetCount) {
    // Effect graphic 18 gives sheet offset 18 / 16 = 1 and row 18 % 16 = 2, so y = 128.
    const DIB_CLASS& sheet = EditorPicture(geometry.firstSheet + graphic / geometry.perSheet);
    const long long x = static_cast<long long>(cell) * geometry.size;
    const int y = (graphic % geometry.perSheet) * geometry.size;
    CellClip clip;
    // x is range-checked in 64 bits first, so a huge cell number cannot wrap when it is narrowed
    // to int.
    if (sheet.m_hDC && x >= -geometry.size && x < sheet.m_nWidth &&
        ClipCell(sheet.m_nWidth, sheet.m_nHeight, static_cast<int>(x), y, geometry.size, &clip))
      back.Blt(clip.x - static_cast<int>(x), clip.y - y, clip.width, clip.height, &sheet, clip.x, clip.y, 1);
  }
  BitBlt(picture.GetBackDC(), 0, 0, geometry.size, geometry.size, back.m_hDC, 0, 0, SRCCOPY);
  picture.Present();
}
