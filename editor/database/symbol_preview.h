#pragma once
// The symbol sheet's 16 x 16 cells as the database dialogs preview them.

class CTRL_PICTURE_CLASS;

// Clears the picture's back buffer and draws cell `symbol` of the symbol sheet (numbered row by
// row) stretched to `size` x `size` at (0, 0), then shows it. A number outside the sheet draws
// nothing but the cleared buffer.
void DrawSymbolCell(CTRL_PICTURE_CLASS& picture, int symbol, int size);
