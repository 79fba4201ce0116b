#pragma once
// Rectangle fills, frames, windows drawn from a skin, and numbers drawn from a digit strip.

#include "game/render/DD_SURFACE.h"
#include "platform/gfx/d3d_types.h"

// Fills are blended on render targets (alpha 255 replaces, less tints) and written as they are
// into other textures. Answers 1 when something was drawn or queued.
int DDFillRect(DD_SURFACE* target, int x, int y, int w, int h, D3DCOLOR color);
int DDClear(DD_SURFACE* target, D3DCOLOR color);
int DDFillRectRgb(DD_SURFACE* target, int x, int y, int w, int h, int red, int green, int blue);
void DDFrameRect(DD_SURFACE* target, int x, int y, int w, int h, int thickness, D3DCOLOR color);
void DDDrawWindow(DD_SURFACE* target, int x, int y, int w, int h, DD_SURFACE* skin,
                  int thickness, D3DCOLOR frameColor);
// Draws a value of 0 or more; a negative value draws nothing. Answers the digits drawn.
int DDDrawNumber(DD_SURFACE* target, int x, int y, int digitWidth, int digitHeight,
                 DD_SURFACE* sheet, int sx, int sy, int keyFlags, int value, int minDigits,
                 int centre);

// Sets a render target's rectangle to the exact colour, unblended.
bool ClearRect(DD_SURFACE* target, int x, int y, int w, int h, D3DCOLOR color);
