/*
 * Blanks a picture control's back buffer, stretches one cell of the symbol sheet into it and
 * presents the result.
 */
#include "editor/database/symbol_preview.h"

#include "editor/framework/CTRL_PICTURE_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "platform/gdi/gdi.h"

void DrawSymbolCell(CTRL_PICTURE_CLASS& picture, int symbol, int size) {
  HDC back = picture.GetBackDC();
  if (!back) return;
  BitBlt(back, 0, 0, picture.GetBackWidth(), picture.GetBackHeight(), nullptr, 0, 0, BLACKNESS);
  DIB_CLASS& sheet = EditorPicture(IMG_SYMBOL);
  int perRow = sheet.m_nWidth / 16, rows = sheet.m_nHeight / 16;
  // perRow is tested before it serves as a divisor. On a sheet 128 pixels wide, 8 cells per row,
  // symbol 10 is taken from (32, 16).
  if (sheet.m_hDC && perRow > 0 && symbol >= 0 && symbol < perRow * rows)
    StretchBlt(back, 0, 0, size, size, sheet.m_hDC, symbol % perRow * 16, symbol / perRow * 16, 16, 16, SRCCOPY);
  picture.Present();
}
