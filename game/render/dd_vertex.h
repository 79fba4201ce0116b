#pragma once
// The renderer's vertex (28 bytes: position with rhw, diffuse colour, one texture coordinate)
// and the quad of a rectangle, placed half a pixel up and left so that texels meet pixels.

#include "platform/gfx/d3d_types.h"

struct DD_VERTEX {
  float x, y, z, rhw;
  D3DCOLOR diffuse;
  float u, v;
};
static_assert(sizeof(DD_VERTEX) == 28, "vertex layout");

constexpr DWORD kDDVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr UINT kDDQuadBytes = 4 * sizeof(DD_VERTEX);

// Writes the triangle strip of (x, y, w, h): top left, bottom left, top right, bottom right.
inline void WriteQuad(DD_VERTEX* v, int x, int y, int w, int h, D3DCOLOR diffuse, float u0,
                      float v0, float u1, float v1) {
  float left = x - 0.5f, top = y - 0.5f, right = x + w - 0.5f, bottom = y + h - 0.5f;
  v[0] = DD_VERTEX{left, top, 0.0f, 1.0f, diffuse, u0, v0};
  v[1] = DD_VERTEX{left, bottom, 0.0f, 1.0f, diffuse, u0, v1};
  v[2] = DD_VERTEX{right, top, 0.0f, 1.0f, diffuse, u1, v0};
  v[3] = DD_VERTEX{right, bottom, 0.0f, 1.0f, diffuse, u1, v1};
}
