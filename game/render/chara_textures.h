#pragma once
// The class textures: per class a strip of its character sheet in the class's colours (2c) and
// its mirror (2c + 1, frames flipped left to right); the window skin's tint; the dimmed copy of
// the map-character sheet.

#include "game/render/DD_SURFACE.h"
#include "shared/containers/VECTOR_CLASS.h"

// The class texture list and the table entries it was created from.
VECTOR_CLASS<DD_SURFACE>& CharaTextures();
VECTOR_CLASS<IMAGE_ENTRY>& CharaTextureEntries();

// (Re)builds the class textures from the class list.
void BuildCharaTextures();
// True when the device restore emptied the class textures (the next frame rebuilds them).
bool CharaTexturesLost();
// Releases the class textures (shut-down).
void ReleaseCharaTextures();

// Shifts hue (wrapped), saturation and value (clamped) of every non-transparent pixel of the
// rectangle; alpha stays. Only on a 16- or 32-bit screen; an unlockable surface is unchanged.
void ColorShiftRect(DD_SURFACE* sd, int x, int y, int w, int h, int hue, int saturation,
                    int value);
// The window skin (image 6) := its untinted source (image 7) shifted by hue and value, with
// `alpha` as opacity.
void TintWindowImage(int hue, int value, int alpha);
// Draws the map-character sheet (image 48) onto `target` with red, green and blue halved.
void MakeGreyMapChara(DD_SURFACE* target);
