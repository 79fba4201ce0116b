/*
 * Draws a 640 x 480 background that may scroll, in one of three ways chosen by the record's
 * display type. DrawWithChip centres an oversized chip on the first call, then hands over to
 * DrawChips, DrawImage or FillColour. The two tiling methods first move the shared offsets with
 * AddWrap, so each draw is also one step of the scroll.
 */
#include "game/scenes/BACK_SCROLL.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_batch.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "shared/log/report_log.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cLand.h"
#include "shared/records/project_objects.h"

namespace {

constexpr int kMapChipImage = 47;
constexpr int kMaxTiles = 1000;

// The back buffer has a surface and no texture; images have a texture.
bool HasTexture(const DD_SURFACE* sd) {
  return sd && sd->lpDT && (sd->lpDT->lpTexture || sd->lpDT->lpSurface);
}

void FillColour(DD_SURFACE* target, const cEdBack& back) {
  D3DCOLOR colour = 0xFF000000u | (static_cast<DWORD>(back.m_nColorR) << 16) |
                    (static_cast<DWORD>(back.m_nColorG) << 8) | back.m_nColorB;
  DDFillRect(target, 0, 0, 640, 480, colour);
}

// The first visible source cell of an axis: rounded while still, modulo the size.
int StartCell(double offset, double speed, int size) {
  // A still offset of 99.6 on a size of 100 rounds to 100 and wraps to cell 0; a scrolling one is
  // cut to 99.
  int cell = static_cast<int>(speed == 0 ? offset + 0.5 : offset) % size;
  return cell < 0 ? cell + size : cell;
}

}  // namespace

double AddWrap(double& value, double add, double low, double high) {
  // The value jumps to the opposite bound and the overshoot is dropped: 0.5 - 1 with bounds 0 and
  // 99 gives 99, not 99.5.
  value += add;
  if (value < low) value = high;
  else if (value > high) value = low;
  return value;
}

void BACK_SCROLL::DrawWithChip(DD_SURFACE* target, DD_SURFACE* image, const cEdBack& back,
                               int chip) {
  if (!HasTexture(target)) return;
  if (!m_bStarted) {
    m_bStarted = 1;
    // A chip 800 wide starts at offset 80, which shows its middle. This happens once per object,
    // so a later record does not centre again.
    if (back.m_nChipWidth > 640) m_dX = (back.m_nChipWidth - 640) / 2;
    if (back.m_nChipHeight > 480) m_dY = (back.m_nChipHeight - 480) / 2;
  }
  double factor = SceneManager().m_dStep;
  switch (back.m_nDispType) {
    case 0: DrawChips(target, back, chip, factor); break;
    case 1: DrawImage(target, image, back, factor); break;
    case 2: FillColour(target, back); break;
    default: break;
  }
}

void BACK_SCROLL::DrawImage(DD_SURFACE* target, DD_SURFACE* image, const cEdBack& back,
                            double factor) {
  if (!HasTexture(image) || image->nWidth <= 0 || image->nHeight <= 0) return;
  const int w = image->nWidth, h = image->nHeight;
  // A positive speed lowers the offset, which moves the picture to the right. The factor 60 /
  // frame rate keeps the pace equal at any frame rate.
  AddWrap(m_dX, -back.m_dScrollX * factor, 0, w - 1);
  AddWrap(m_dY, -back.m_dScrollY * factor, 0, h - 1);
  const int startX = StartCell(m_dX, back.m_dScrollX, w);
  const int startY = StartCell(m_dY, back.m_dScrollY, h);
  // A batch the caller has already opened is used as it is and left open.
  bool ownBatch = !SpriteBatchOn();
  if (ownBatch) DDBatchBegin(0);
  int y = 0, sy = startY;
  for (int row = 0; y < 480 && row < kMaxTiles; ++row) {
    int x = 0, sx = startX;
    for (int col = 0; x < 640 && col < kMaxTiles; ++col) {
      // Only the first tile of a row is cut: a 256 wide image from column 100 gives 156 pixels,
      // then whole tiles at 156 and 412.
      DDBltFast(target, x, y, w - sx, h - sy, image, sx, sy, 1);
      x += w - sx;
      sx = 0;
    }
    y += h - sy;
    sy = 0;
  }
  if (ownBatch) DDBatchEnd();
}

void BACK_SCROLL::DrawChips(DD_SURFACE* target, const cEdBack& back, int chip, double factor) {
  DD_SURFACE* sheet = g_DD.lpImages && g_DD.nImageCount > kMapChipImage
                          ? &g_DD.lpImages[kMapChipImage] : nullptr;
  if (!HasTexture(sheet)) {
    FillColour(target, back);
    return;
  }
  const int cw = back.m_nChipWidth, ch = back.m_nChipHeight;
  AddWrap(m_dX, -back.m_dScrollX * factor, 0, cw);
  AddWrap(m_dY, -back.m_dScrollY * factor, 0, ch);
  // A size of 0 would never carry the loops below past the screen's edge, and the terrain number
  // must be valid before it indexes the list.
  if (cw <= 0 || ch <= 0 || chip < 0 || chip >= LandList().count()) {
    WriteReport("BACK_SCROLL chip skipped (%d x %d, terrain %d)", cw, ch, chip);
    return;
  }
  int g = LandList()[static_cast<std::size_t>(chip)].m_nChip;
  // The sheet holds eight 32 pixel chips a row: chip 19 lies at x 96, y 64.
  int sx = (g % 8) * 32, sy = (g / 8) * 32;
  bool ownBatch = !SpriteBatchOn();
  if (ownBatch) DDBatchBegin(0);
  for (int i = 0; i < kMaxTiles; ++i) {
    int y = static_cast<int>(i * ch - m_dY);
    if (i * ch - m_dY > 479) break;
    for (int j = 0; j < kMaxTiles; ++j) {
      if (j * cw - m_dX > 639) break;
      int x = static_cast<int>(j * cw - m_dX);
      DDBlt(target, x, y, cw, ch, sheet, sx, sy, 32, 32, 1);
    }
  }
  if (ownBatch) DDBatchEnd();
}
