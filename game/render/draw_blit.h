#pragma once
// Image blits: scaled, mirrored (negative source sizes), opaque or keyed, tinted by a vertex
// colour. Render targets are drawn by the device as blended quads; system-memory textures are
// copied pixel by pixel.

#include "game/render/DD_STAGE.h"
#include "game/render/DD_SURFACE.h"

#include <vector>

class IDirect3DTexture9;

// Key flags: 0 opaque copy, 1 transparent blit. The answer is 1 when something was drawn or
// queued, 0 when nothing was.
int DDBlt(DD_SURFACE* target, int x, int y, int w, int h, DD_SURFACE* source, int sx, int sy,
          int sw, int sh, int keyFlags);
int DDBltFast(DD_SURFACE* target, int x, int y, int w, int h, DD_SURFACE* source, int sx, int sy,
              int keyFlags);
int DDBltColor(DD_SURFACE* target, int x, int y, int w, int h, DD_SURFACE* source, int sx,
               int sy, int keyFlags, const DD_BLEND& blend);

// Clips a render-target blit to its source and target; false when nothing is left.
bool DDClipRects(DD_SURFACE* target, int& x, int& y, int& w, int& h, DD_SURFACE* source, int& sx,
                 int& sy, int& sw, int& sh);

// Sets the stage records on the device's stages, with `texture` on each.
void ApplyStageList(const std::vector<DD_STAGE>& stages, IDirect3DTexture9* texture);

// The clear before an opaque copy of a colour-keyed image: the transparent colour on the
// screen, transparent pixels in a texture.
D3DCOLOR KeyClearColor(const DD_SURFACE* target);
