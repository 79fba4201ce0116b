#pragma once
// Where a numbered cell of a picture sheet lies: cells of `cell` x `cell` pixels, `perRow` to a
// row, counted from the top left. The rectangle is clipped to the sheet, so drawing it never
// reads past the image. The pages' chip and symbol previews draw through it.

struct CELL_RECT {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// False (and an empty rectangle) for a negative number, a cell wholly outside the sheet or a
// sheet or grid without size.
bool SheetCellRect(int number, int cell, int perRow, int sheetWidth, int sheetHeight, CELL_RECT* out);

class CTRL_PICTURE_CLASS;
class DIB_CLASS;

// Clears the picture's back buffer to black, copies cell `number` of `sheet` (clipped) to its
// top left, stretched to `shown` x `shown` when that is given, and shows it. Nothing without a
// back buffer.
void ShowSheetCell(CTRL_PICTURE_CLASS& picture, const DIB_CLASS& sheet, int number, int cell, int perRow,
                   int shown = 0);
