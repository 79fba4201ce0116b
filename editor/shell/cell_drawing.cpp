/*
 * Cuts single cells out of the Editor's picture sheets and copies them to a caller's surface. A
 * graphic number is split by division: the quotient picks the sheet, or the column for events, and
 * the remainder picks the row. The character, effect and event functions blit only after the range
 * checks pass. The recolouring functions hand a whole row to DrawRecoloredRow, which copies it and
 * then rewrites its pixels through ShiftColour and WrapHue. The strip functions blit directly from
 * two prepared surfaces.
 */
#include "editor/shell/cell_drawing.h"

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "shared/log/report_log.h"
#include "shared/util/color_util.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kCharaCell = 48;
constexpr int kCharasPerSheet = 20;
constexpr int kEffectCell = 64;
constexpr int kEffectsPerSheet = 16;
constexpr int kEventCell = 32;
constexpr int kEventsPerColumn = 32;
// Columns start 64 pixels apart although a cell is 32 wide, so sx steps by this while the blit
// takes only 32.
constexpr int kEventColumnWidth = 64;

// The sheet of a graphic number, or null (with a report line) when the number lies past the
// last sheet of its kind.
const DIB_CLASS* SheetOf(const char* kind, int graphic, int perSheet, int firstSheet, int sheetCount) {
  // The sign is tested apart because -5 / 20 is 0 in C++ and would pass as the first sheet.
  if (graphic < 0 || graphic / perSheet >= sheetCount) {
    WriteReport("%s graphic %d is past the last sheet; not drawn", kind, graphic);
    return nullptr;
  }
  return &EditorPicture(firstSheet + graphic / perSheet);
}

// True when the cell lies wholly inside a loaded sheet; a cell past its edge is reported.
bool CellInside(const char* kind, int graphic, const DIB_CLASS& sheet, int x, int y, int width, int height) {
  if (!sheet.m_hDC) return false;  // an optional sheet that the project lacks
  if (x >= 0 && y >= 0 && x + width <= sheet.m_nWidth && y + height <= sheet.m_nHeight) return true;
  WriteReport("%s graphic %d: cell (%d, %d) lies outside its %d x %d sheet; not drawn", kind, graphic, x, y,
              sheet.m_nWidth, sheet.m_nHeight);
  return false;
}

// Blue, green and red of a pixel of a 24-bit (top-down) or 32-bit (bottom-up) surface.
std::uint8_t* PixelAt(DIB_CLASS& surface, int x, int y) {
  if (!surface.m_pBits || x < 0 || y < 0 || x >= surface.m_nWidth || y >= surface.m_nHeight) return nullptr;
  const std::size_t stride = static_cast<std::size_t>(surface.m_Info.bmWidthBytes);
  // Row 0 is stored last here: with a height of 48, y = 0 reads stored row 47.
  if (surface.m_nDepth == 32)
    return surface.m_pBits + stride * static_cast<std::size_t>(surface.m_nHeight - 1 - y) + 4 * static_cast<std::size_t>(x);
  if (surface.m_nDepth == 24) return surface.m_pBits + stride * static_cast<std::size_t>(y) + 3 * static_cast<std::size_t>(x);
  return nullptr;
}

bool IsTransparent(const std::uint8_t* bgr, std::uint32_t trans) {
  return bgr[0] == static_cast<std::uint8_t>(trans) && bgr[1] == static_cast<std::uint8_t>(trans >> 8) &&
         bgr[2] == static_cast<std::uint8_t>(trans >> 16);
}

// Writes only three bytes to `bgr`, so the fourth byte of a 32-bit pixel keeps its value. Sums are
// clamped as int before they narrow: saturation 200 shifted by 100 gives 255.
void ShiftColour(std::uint8_t* bgr, const std::uint8_t* from, int dh, int ds, int dv) {
  std::int16_t hue = 0, saturation = 0, value = 0;
  RgbToHsv(from[2], from[1], from[0], hue, saturation, value);
  auto clamp = [](int v) { return static_cast<std::int16_t>(std::clamp(v, 0, 255)); };
  std::uint8_t red = from[2], green = from[1], blue = from[0];
  HsvToRgb(static_cast<std::int16_t>(WrapHue(hue, dh)), clamp(saturation + ds), clamp(value + dv), red, green, blue);
  bgr[0] = blue;
  bgr[1] = green;
  bgr[2] = red;
}

// The recolouring shared by characters and effects: `sheet` row `top` (cell high) to (0, 0),
// colours from `colours`.
void DrawRecoloredRow(DIB_CLASS* surface, DIB_CLASS& sheet, DIB_CLASS& colours, int top, int cell, int dh, int ds,
                      int dv) {
  const std::uint32_t trans = GetTransColor();
  // RGB() puts red in the low byte, while GetTransColor's number has blue there, so the parts are
  // taken out and reordered.
  surface->Clear(RGB(static_cast<BYTE>(trans >> 16), static_cast<BYTE>(trans >> 8), static_cast<BYTE>(trans)));
  surface->Blt(0, 0, sheet.m_nWidth, cell, &sheet, 0, top, 1);
  // A colour sheet that ends above this row gives a negative count and the loop is skipped: height
  // 480 with top 912 gives -432. The copied row then keeps its own colours.
  const int rows = std::min(cell, colours.m_nHeight - top);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < colours.m_nWidth; ++x) {
      const std::uint8_t* from = PixelAt(colours, x, top + y);
      std::uint8_t* to = PixelAt(*surface, x, y);
      if (!from || !to || IsTransparent(from, trans)) continue;
      // The new colour is computed from the `colours` pixel, not from the one already copied, so a
      // mask's colour replaces the sheet's even when the shifts are 0.
      ShiftColour(to, from, dh, ds, dv);
    }
  }
}

}  // namespace

// One correction covers shifts up to a full turn: 350 + 30 gives 20, and 10 - 30 gives 340.
int WrapHue(int hue, int shift) {
  int sum = hue + shift;
  if (sum < 0) sum += 360;
  if (sum >= 360) sum -= 360;
  // Shifts beyond one turn come only from damaged values; keep the hue a valid angle.
  return ((sum % 360) + 360) % 360;
}

void DrawCharacterCell(DIB_CLASS* surface, int x, int y, int graphic, int frame) {
  if (!surface || graphic == 0) return;
  const DIB_CLASS* sheet = SheetOf("character", graphic, kCharasPerSheet, IMG_CHARACTER, kCharacterSheetCount);
  if (!sheet) return;
  const int sx = frame * kCharaCell, sy = (graphic % kCharasPerSheet) * kCharaCell;
  if (!CellInside("character", graphic, *sheet, sx, sy, kCharaCell, kCharaCell)) return;
  surface->Blt(x, y, kCharaCell, kCharaCell, sheet, sx, sy, 0);
}

void DrawEffectCell(DIB_CLASS* surface, int x, int y, int graphic, int frame) {
  if (!surface || graphic == 0) return;
  const DIB_CLASS* sheet = SheetOf("effect", graphic, kEffectsPerSheet, IMG_EFFECT, kEffectSheetCount);
  if (!sheet) return;
  const int sx = frame * kEffectCell, sy = (graphic % kEffectsPerSheet) * kEffectCell;
  if (!CellInside("effect", graphic, *sheet, sx, sy, kEffectCell, kEffectCell)) return;
  surface->Blt(x, y, kEffectCell, kEffectCell, sheet, sx, sy, 0);
}

void DrawEventCell(DIB_CLASS* surface, int x, int y, int graphic, int small) {
  if (!surface || graphic == 0) return;
  const DIB_CLASS& sheet = EditorPicture(IMG_EVENT);
  // Graphic 40 lies in column 1, row 8: sx = 64, sy = 256. All events share one sheet, so a number
  // too large gives an sx past its width, which CellInside refuses.
  const int sx = (graphic / kEventsPerColumn) * kEventColumnWidth, sy = (graphic % kEventsPerColumn) * kEventCell;
  if (graphic < 0 || !CellInside("event", graphic, sheet, sx, sy, kEventCell, kEventCell)) return;
  if (small)
    surface->StretchBlt(x, y, 16, 16, &sheet, sx, sy, kEventCell, kEventCell, 1);
  else
    surface->Blt(x, y, kEventCell, kEventCell, &sheet, sx, sy, 0);
}

void DrawRecoloredCharacter(DIB_CLASS* surface, int graphic, int hueShift, int saturationShift, int valueShift) {
  if (!surface || graphic == 0) return;
  // Only the range check is wanted here; the sheet is fetched again below because DrawRecoloredRow
  // takes non-const surfaces.
  if (!SheetOf("character", graphic, kCharasPerSheet, IMG_CHARACTER, kCharacterSheetCount)) return;
  DIB_CLASS& sheet = EditorPicture(IMG_CHARACTER + graphic / kCharasPerSheet);
  DIB_CLASS& mask = EditorPicture(IMG_CHARACTER_COLOR + graphic / kCharasPerSheet);
  const int top = (graphic % kCharasPerSheet) * kCharaCell;
  if (!CellInside("character", graphic, sheet, 0, top, sheet.m_nWidth, kCharaCell)) return;
  // Without a loaded mask the sheet supplies its own colours, so every pixel that is not
  // transparent is shifted.
  DrawRecoloredRow(surface, sheet, mask.m_pBits ? mask : sheet, top, kCharaCell, hueShift, saturationShift,
                   valueShift);
}

void DrawRecoloredEffect(DIB_CLASS* surface, int graphic, int hueShift, int saturationShift, int valueShift) {
  if (!surface || graphic == 0) return;
  if (!SheetOf("effect", graphic, kEffectsPerSheet, IMG_EFFECT, kEffectSheetCount)) return;
  DIB_CLASS& sheet = EditorPicture(IMG_EFFECT + graphic / kEffectsPerSheet);
  const int top = (graphic % kEffectsPerSheet) * kEffectCell;
  if (!CellInside("effect", graphic, sheet, 0, top, sheet.m_nWidth, kEffectCell)) return;
  DrawRecoloredRow(surface, sheet, sheet, top, kEffectCell, hueShift, saturationShift, valueShift);
}

void DrawCharacterStrip(DIB_CLASS* surface, int x, int y, int first, int count) {
  if (!surface) return;
  // The strip is 960 pixels wide, which is 20 frames, so first + count up to 20 stays inside it.
  surface->Blt(x, y, count * kCharaCell, kCharaCell, &EditorPicture(IMG_CHARA_STRIP), first * kCharaCell, 0, 0);
}

void DrawEffectStrip(DIB_CLASS* surface, int x, int y, int frame) {
  if (!surface) return;
  surface->Blt(x, y, kEffectCell, kEffectCell, &EditorPicture(IMG_EFFECT_STRIP), frame * kEffectCell, 0, 0);
}

int AddWrap(int* value, int delta, int min, int max) {
  int result = *value + delta;
  // The overshoot is dropped, not carried: with the range 0 to 10, 9 + 5 gives 0 and 2 - 5 gives
  // 10.
  if (result < min) result = max;
  if (result > max) result = min;
  *value = result;
  return result;
}
