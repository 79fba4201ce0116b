#pragma once
// Drawing of single graphic cells from the Editor's image set: characters (48 x 48, 20 rows a
// sheet, frames side by side), effects (64 x 64, 16 rows a sheet), event graphics (32 x 32 in
// 64-pixel columns of 32), recoloured previews and the two strip surfaces; and AddWrap. Graphic
// 0 means none and draws nothing. A graphic number past the last sheet, or a cell that does not
// lie wholly inside its sheet, is refused with a report line: nothing is drawn.

class DIB_CLASS;

void DrawCharacterCell(DIB_CLASS* surface, int x, int y, int graphic, int frame);
void DrawEffectCell(DIB_CLASS* surface, int x, int y, int graphic, int frame);
// Full size through the event sheet's mask, or with `small` shrunk to an opaque 16 x 16 icon.
void DrawEventCell(DIB_CLASS* surface, int x, int y, int graphic, int small);

// Fills the surface with the transparent colour and copies the whole row of the character (or
// effect) to (0, 0), then shifts the colours of its pixels: hue wraps into 0-359, saturation
// and value are clamped to 0-255. A character's colour mask sheet, when loaded, decides which
// pixels change; pixels of the transparent colour stay.
void DrawRecoloredCharacter(DIB_CLASS* surface, int graphic, int hueShift, int saturationShift, int valueShift);
void DrawRecoloredEffect(DIB_CLASS* surface, int graphic, int hueShift, int saturationShift, int valueShift);

// `count` frames of 48 x 48 from the character strip surface, from frame `first`.
void DrawCharacterStrip(DIB_CLASS* surface, int x, int y, int first, int count);
// One 64 x 64 frame of the effect strip surface.
void DrawEffectStrip(DIB_CLASS* surface, int x, int y, int frame);

// Adds delta to *value; a result below min becomes max, one above max becomes min. Stores and
// answers it.
int AddWrap(int* value, int delta, int min, int max);

// The hue after a shift, wrapped into 0-359.
int WrapHue(int hue, int shift);
