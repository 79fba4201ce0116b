#pragma once
// An image of the Game: a picture loaded from a file, a work surface that scenes draw into, or
// one of the renderer's own screens. The descriptor is a plain record owned by its array or
// list; its texture record is created by the creation calls and freed by DDReleaseSurface.
// A mirror descriptor has no texture and stands for its source with every frame flipped.

#include "platform/gfx/d3d_types.h"

#include <string>

class IDirect3DSurface9;
class IDirect3DTexture9;
class IDirect3DVertexBuffer9;

// Memory kinds of textures.
constexpr int DTMEMORYTYPE_VIDEO_RT = 0;
constexpr int DTMEMORYTYPE_SYSTEM = 1;
constexpr int DTMEMORYTYPE_VIDEO_NORT = 2;

struct DD_TEXTURE {
  int nId = 0;
  IDirect3DSurface9* lpSurface = nullptr;
  IDirect3DSurface9* lpSystemSurface = nullptr;
  IDirect3DVertexBuffer9* lpVB = nullptr;  // 4 vertices, for drawing into this descriptor
  IDirect3DTexture9* lpTexture = nullptr;
  int nBits = 32;
  D3DSURFACE_DESC desc = {};
  int nMemoryType = DTMEMORYTYPE_VIDEO_RT;
  bool bColorKey = false;
  bool bRenderTarget = false;
  int nPalette = 0;  // palette information: always empty
};

struct DD_SURFACE {
  DD_TEXTURE* lpDT = nullptr;
  std::string szSurfaceType;
  int nWidth = 0;
  int nHeight = 0;
  int nTexWidth = 0;
  int nTexHeight = 0;
  std::string szFileName;
  int nKind = 0;
  int nFrameWidth = 0;
  int nFrameHeight = 0;
  DD_SURFACE* lpMirror = nullptr;  // mirror source
  unsigned char bContentLost = 0;
};

// One row of the Game's image table: how to load an image. "E" names an empty surface of the
// entry's size; a name ending in ".*" is tried as PNG, then as BMP.
struct IMAGE_ENTRY {
  std::string szFileName;
  int nColorKey = 0;
  int nKind = 0;
  int nMemoryType = 0;
  int nSizeOnly = 0;
  int nPalette = 0;
  int nOptional = 0;
  int nFrameWidth = 0;
  int nFrameHeight = 0;
  int nWidth = 0;
  int nHeight = 0;
};
