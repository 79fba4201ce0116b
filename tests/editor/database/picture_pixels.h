#pragma once
// Pixels of a picture control's back buffer and of an image sheet, to compare a preview with
// the cell it should show.

#include "editor/database/chip_cells.h"
#include "editor/framework/CTRL_PICTURE_CLASS.h"
#include "editor/framework/DIB_CLASS.h"

#include <cstdint>

// Pixel (x, y) of the picture's 32-bit bottom-up back buffer as 0xRRGGBB.
inline std::uint32_t PicturePixel(const CTRL_PICTURE_CLASS& picture, int x, int y) {
  const BYTE* row = picture.GetBackBits() + (picture.GetBackHeight() - 1 - y) * picture.GetBackWidth() * 4;
  return row[x * 4] | row[x * 4 + 1] << 8 | row[x * 4 + 2] << 16;
}

inline std::uint32_t SheetPixel(const DIB_CLASS& sheet, int x, int y) {
  const BYTE* p = sheet.m_pBits + y * sheet.m_Info.bmWidthBytes + x * (sheet.m_nDepth / 8);
  return p[0] | p[1] << 8 | p[2] << 16;
}

// How many pixels of the preview differ from cell `number` of the sheet (-1: no such cell).
inline int CellMismatches(const CTRL_PICTURE_CLASS& picture, const DIB_CLASS& sheet, int number, int cell,
                          int perRow) {
  CELL_RECT rect;
  if (!SheetCellRect(number, cell, perRow, sheet.m_nWidth, sheet.m_nHeight, &rect)) return -1;
  int differing = 0;
  for (int y = 0; y < rect.height; ++y)
    for (int x = 0; x < rect.width; ++x)
      if (PicturePixel(picture, x, y) != SheetPixel(sheet, rect.x + x, rect.y + y)) ++differing;
  return differing;
}

// Pixels of the picture's top-left `size` x `size` square that are not black.
inline int LitPixels(const CTRL_PICTURE_CLASS& picture, int size) {
  int lit = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) lit += PicturePixel(picture, x, y) != 0;
  return lit;
}
