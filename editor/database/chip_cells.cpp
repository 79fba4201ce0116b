/*
 * Locates a numbered cell in a sheet and paints it into a picture control. ShowSheetCell leaves
 * all range checks to SheetCellRect, so a number it refuses shows as a black picture.
 */
#include "editor/database/chip_cells.h"

#include "editor/framework/CTRL_PICTURE_CLASS.h"
#include "editor/framework/DIB_CLASS.h"
#include "platform/gdi/gdi.h"

#include <algorithm>

bool SheetCellRect(int number, int cell, int perRow, int sheetWidth, int sheetHeight, CELL_RECT* out) {
  *out = CELL_RECT{};
  if (number < 0 || cell <= 0 || perRow <= 0 || sheetWidth <= 0 || sheetHeight <= 0) return false;
  // With 16-pixel cells, 8 to a row, number 19 lies at x = 3 * 16 = 48, y = 2 * 16 = 32.
  const long long x = static_cast<long long>(number % perRow) * cell;
  const long long y = static_cast<long long>(number / perRow) * cell;
  if (x >= sheetWidth || y >= sheetHeight) return false;
  out->x = static_cast<int>(x);
  out->y = static_cast<int>(y);
  out->width = static_cast<int>(std::min<long long>(cell, sheetWidth - x));
  out->height = static_cast<int>(std::min<long long>(cell, sheetHeight - y));
  return true;
}

void ShowSheetCell(CTRL_PICTURE_CLASS& picture, const DIB_CLASS& sheet, int number, int cell, int perRow,
                   int shown) {
  HDC back = picture.GetBackDC();
  if (!back) return;
  const int size = shown > 0 ? shown : cell;
  // BLACKNESS needs no source DC; it also blackens what a clipped cell will not cover.
  BitBlt(back, 0, 0, size, size, nullptr, 0, 0, BLACKNESS);
  CELL_RECT rect;
  if (sheet.m_hDC && SheetCellRect(number, cell, perRow, sheet.m_nWidth, sheet.m_nHeight, &rect)) {
    // A clipped cell keeps the scale of a whole one: 8 of 16 pixels shown at 48 become 8 * 48 / 16
    // = 24.
    if (size == cell)
      BitBlt(back, 0, 0, rect.width, rect.height, sheet.m_hDC, rect.x, rect.y, SRCCOPY);
    else
      StretchBlt(back, 0, 0, rect.width * size / cell, rect.height * size / cell, sheet.m_hDC, rect.x, rect.y,
                 rect.width, rect.height, SRCCOPY);
  }
  picture.Present();
}
