#pragma once
// The device's pixel pipeline: transformed vertices in screen pixels (pixel centres at integer
// coordinates, left and top edges inclusive), point-sampled textures with wrapped coordinates,
// the texture-stage operations the programs use, and source-alpha blending. Axis-aligned quads
// take a direct row loop; any other triangle takes the exact general rasteriser.

#include "platform/gfx/d3d_types.h"

#include <cstdint>

class IDirect3DSurface9;

// One vertex as the device reads it from a stream (28 bytes).
struct RasterVertex {
  float x, y, z, rhw;
  DWORD diffuse;
  float u, v;
};
static_assert(sizeof(RasterVertex) == 28, "vertex layout");

struct RasterStage {
  DWORD colorOp, colorArg1, colorArg2;
  DWORD alphaOp, alphaArg1, alphaArg2;
  const IDirect3DSurface9* texture;
};

struct RasterState {
  IDirect3DSurface9* target = nullptr;
  RasterStage stages[kStageCount] = {};
  DWORD textureFactor = 0xFFFFFFFFu;
  bool blend = true;  // source alpha over inverse source alpha; false writes the colour as is
};

// Colour of one pixel from the stages: texels of stages 0 and 1 and the diffuse colour.
// Stage operations other than select and modulate act as select of argument 1.
DWORD ShadePixel(const RasterState& state, DWORD texel0, DWORD texel1, DWORD diffuse);

// Writes `source` over `*dest` by the state's blending.
void BlendPixel(std::uint32_t* dest, DWORD source, bool blend);

// Draws the quad of a 4-vertex triangle strip when it is an axis-aligned rectangle with flat
// colour; false (nothing drawn) for any other shape.
bool RasterRectangle(const RasterState& state, const RasterVertex* strip);

// True when the strip is a rectangle over every pixel of the target that writes each one
// whatever it held: drawn without blending, in one opaque colour, or as a plain copy of a
// picture whose rows are opaque.
bool RectangleCoversTarget(const RasterState& state, const RasterVertex* strip);

// Draws one triangle.
void RasterTriangle(const RasterState& state, const RasterVertex& a, const RasterVertex& b,
                    const RasterVertex& c);
