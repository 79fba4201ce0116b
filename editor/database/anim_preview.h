#pragma once
// The animation previews of the database sheet: the one sequencer that the animation pages and
// the skill editor share (whatever was loaded last plays in every preview that draws from it),
// its loaders, and the drawing of one cell into a picture control.

#include "shared/timing/ANIM_SEQUENCER.h"

class CTRL_PICTURE_CLASS;
class DIB_CLASS;
class cCharaAnimPat;
class cEffectAnimPat;

enum class AnimCellKind { kCharacter, kEffect };

// The part of a cell that lies inside its sheet, in sheet coordinates.
struct CellClip {
  int x = 0, y = 0, width = 0, height = 0;
};

ANIM_SEQUENCER& PreviewSequencer();

// Load the animation's frames into the sequencer and start it from its first frame.
void SetPreviewChara(const cCharaAnimPat& animation);
void SetPreviewEffect(const cEffectAnimPat& animation);

// The cell at (x, y) of `size` clipped to a sheet of sheetWidth x sheetHeight; false when
// nothing of it lies inside.
bool ClipCell(int sheetWidth, int sheetHeight, int x, int y, int size, CellClip* clip);

// Clears `back` (made at the cell size on first use) to colour 0, draws the cell of the graphic
// at (0, 0), and shows it in the picture. Graphic 0, a graphic past the last sheet or a missing
// sheet leave the cleared picture; a cell reaching past its sheet is cut at the sheet's edge,
// so nothing outside an image is read.
void DrawAnimCell(CTRL_PICTURE_CLASS& picture, DIB_CLASS& back, AnimCellKind kind, int graphic, int cell);
