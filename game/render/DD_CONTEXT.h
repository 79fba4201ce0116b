#pragma once
// The renderer's device context and global state: created by DDInit, released by DDUnInit.
// Every renderer operation does nothing while the context is missing.

#include "game/render/DD_STAGE.h"
#include "game/render/DD_SURFACE.h"
#include "platform/gfx/d3d_types.h"

#include <string>
#include <vector>

class IDirect3D9;
class IDirect3DDevice9;

struct DD_RGB {
  BYTE rgbtBlue = 0;
  BYTE rgbtGreen = 0;
  BYTE rgbtRed = 0;
};

struct DD_CONTEXT {
  D3DFORMAT fmtBackBuffer = D3DFMT_X8R8G8B8;
  D3DFORMAT fmtTexture = D3DFMT_A8R8G8B8;
  D3DPRESENT_PARAMETERS d3dpp = {};
  UINT nAdapter = 0;
  DWORD dwDevType = D3DDEVTYPE_HAL;
  D3DFORMAT fmtAdapter = D3DFMT_X8R8G8B8;
  D3DCAPS9 caps = {};
  bool bTexPow2 = false;
  bool bTexSquareOnly = false;
  bool bDynamicTextures = false;
  DD_SURFACE* lpRestTarget = nullptr;  // the render target between drawing operations
  DD_RGB rgbTransmit;
  D3DCOLOR colClear = 0;           // clear value of textures (transparent)
  D3DCOLOR colKey = 0xFF000000u;   // the transparent colour, opaque
  bool bInScene = false;
  D3DCOLOR colVertex = 0xFFFFFFFFu;
  D3DCOLOR colTextureFactor = 0xFFFFFFFFu;
  std::vector<DD_STAGE> stages{kDefaultStage};
  int nNextSurfaceId = 1;
  int nNextFontId = 0;
  std::string strTextureFailure;
};

// A channel of the screen format: mask width and shift.
struct DD_CHANNEL {
  int nBits = 8;
  int nShift = 0;
};

// The renderer's state besides the context.
struct DD_RENDERER {
  IDirect3D9* lpD3D = nullptr;
  HWND hWnd = nullptr;
  int nWidth = 0;
  int nHeight = 0;
  int nColorBits = 32;
  bool bWindowed = true;
  bool bVSync = false;
  DD_SURFACE* lpImages = nullptr;
  const IMAGE_ENTRY* lpImageTable = nullptr;
  int nImageCount = 0;
  bool bInitOnce = false;
  DD_SURFACE sdBackBuffer;
  DD_SURFACE sdVirBackBuffer;
  DD_SURFACE sdWorkSD;
  DD_CHANNEL chAlpha{8, 24}, chRed{8, 16}, chGreen{8, 8}, chBlue{8, 0};
  DWORD dwFrameStart = 0;
  DWORD dwFrameTime = 0;
  bool bSecondStarted = false;
  DWORD dwSecondStart = 0;
  int nFrameIndex = 0;
};

extern DD_CONTEXT* lpDTCon;
extern IDirect3DDevice9* lpDevice;
extern DD_RENDERER g_DD;

// Packs 8-bit channels into a pixel of the screen format (channel x mask / 255, shifted).
DWORD PackScreenColor(DWORD argb);
