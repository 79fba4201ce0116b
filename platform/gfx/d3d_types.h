/*
 * Supplies the result codes, formats, flags, state numbers and plain structs the drawing code
 * shares, along with small inline helpers that test a result or split a colour. It holds no state
 * and calls nothing. Success or failure travels in the sign of HRESULT, flags are combined by
 * or-ing, and the count constants size arrays, as kStageCount does for the textures of a DrawCall.
 */
#pragma once
// Types and numbers of the drawing device. The programs' renderer is written against a
// Direct3D-9-shaped interface; these are our own definitions of the names and values it uses.

#include "platform/core/win_types.h"

#include <cstdint>

using HRESULT = std::int32_t;
using D3DCOLOR = DWORD;
using D3DFORMAT = DWORD;
using D3DPOOL = DWORD;

// The error codes have their top bit set and so do not fit a positive 32-bit signed value. The
// explicit cast keeps the bit pattern and makes them negative, which FAILED relies on: 0x80004005
// becomes -2147467259.
constexpr HRESULT MakeD3DError(DWORD code) { return static_cast<HRESULT>(code); }

constexpr HRESULT D3D_OK = 0;
constexpr HRESULT E_FAIL = MakeD3DError(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = MakeD3DError(0x8007000Eu);
constexpr HRESULT D3DERR_DEVICELOST = MakeD3DError(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = MakeD3DError(0x88760869u);
constexpr HRESULT D3DERR_NOTAVAILABLE = MakeD3DError(0x8876086Au);
constexpr HRESULT D3DERR_INVALIDCALL = MakeD3DError(0x8876086Cu);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = MakeD3DError(0x8876017Cu);
// The file could not be read or decoded.
constexpr HRESULT D3DXERR_INVALIDDATA = MakeD3DError(0x88760B59u);

// Looks at the sign alone, so a positive non-zero result still counts as success. Comparing with
// D3D_OK would be a stricter test.
inline bool FAILED(HRESULT hr) { return hr < 0; }
inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }

constexpr UINT D3D_SDK_VERSION = 32;

// Formats.
constexpr D3DFORMAT D3DFMT_UNKNOWN = 0;
// Names list the channels from the top bits down: A8R8G8B8 is a 0xAARRGGBB word, the order the
// Channel helpers below unpack.
constexpr D3DFORMAT D3DFMT_A8R8G8B8 = 21;
constexpr D3DFORMAT D3DFMT_X8R8G8B8 = 22;
constexpr D3DFORMAT D3DFMT_R5G6B5 = 23;
constexpr D3DFORMAT D3DFMT_A1R5G5B5 = 25;
constexpr D3DFORMAT D3DFMT_A4R4G4B4 = 26;
constexpr D3DFORMAT D3DFMT_INDEX16 = 101;

// Pools.
constexpr D3DPOOL D3DPOOL_DEFAULT = 0;
constexpr D3DPOOL D3DPOOL_MANAGED = 1;
constexpr D3DPOOL D3DPOOL_SYSTEMMEM = 2;

// Usages.
constexpr DWORD D3DUSAGE_RENDERTARGET = 0x1;
constexpr DWORD D3DUSAGE_DEPTHSTENCIL = 0x2;
// Each usage is a bit of its own, so usages may be or-ed: write-only and dynamic together are 0x8
// | 0x200 = 0x208. Pools and formats are plain numbers and must not be combined this way.
constexpr DWORD D3DUSAGE_WRITEONLY = 0x8;
constexpr DWORD D3DUSAGE_SOFTWAREPROCESSING = 0x10;
constexpr DWORD D3DUSAGE_DONOTCLIP = 0x20;
constexpr DWORD D3DUSAGE_POINTS = 0x40;
constexpr DWORD D3DUSAGE_RTPATCHES = 0x80;
constexpr DWORD D3DUSAGE_NPATCHES = 0x100;
constexpr DWORD D3DUSAGE_DYNAMIC = 0x200;
constexpr DWORD D3DUSAGE_AUTOGENMIPMAP = 0x400;
constexpr DWORD D3DUSAGE_DMAP = 0x4000;

// Resource types, device types, back buffers.
constexpr DWORD D3DRTYPE_SURFACE = 1;
constexpr DWORD D3DRTYPE_TEXTURE = 3;
constexpr DWORD D3DDEVTYPE_HAL = 1;
constexpr DWORD D3DBACKBUFFER_TYPE_MONO = 0;

// Vertex format: positions already transformed, one diffuse colour, one texture coordinate pair.
constexpr DWORD D3DFVF_XYZRHW = 0x004;
// The vertex format is the or of its parts; all three give 0x004 | 0x040 | 0x100 = 0x144.
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
constexpr DWORD D3DFVF_TEX1 = 0x100;

// Primitives.
constexpr DWORD D3DPT_TRIANGLELIST = 4;
// A strip of n triangles takes n + 2 vertices where a list takes 3n, so a rectangle is 2 triangles
// from 4 vertices as a strip and from 6 as a list.
constexpr DWORD D3DPT_TRIANGLESTRIP = 5;

// Render states.
constexpr DWORD D3DRS_ZENABLE = 7;
constexpr DWORD D3DRS_SRCBLEND = 19;
constexpr DWORD D3DRS_DESTBLEND = 20;
constexpr DWORD D3DRS_CULLMODE = 22;
constexpr DWORD D3DRS_ALPHABLENDENABLE = 27;
constexpr DWORD D3DRS_TEXTUREFACTOR = 60;
constexpr DWORD D3DRS_COLORVERTEX = 141;
constexpr DWORD D3DRS_DIFFUSEMATERIALSOURCE = 145;
// A length, not a state: an array of this size can be indexed directly by the render states above,
// the highest being 145.
constexpr DWORD kRenderStateCount = 256;

constexpr DWORD D3DBLEND_ZERO = 1;
constexpr DWORD D3DBLEND_ONE = 2;
constexpr DWORD D3DBLEND_SRCALPHA = 5;
constexpr DWORD D3DBLEND_INVSRCALPHA = 6;
constexpr DWORD D3DCULL_NONE = 1;
constexpr DWORD D3DMCS_COLOR1 = 1;

// Texture stage states, operations and arguments.
constexpr DWORD D3DTSS_COLOROP = 1;
constexpr DWORD D3DTSS_COLORARG1 = 2;
constexpr DWORD D3DTSS_COLORARG2 = 3;
constexpr DWORD D3DTSS_ALPHAOP = 4;
constexpr DWORD D3DTSS_ALPHAARG1 = 5;
constexpr DWORD D3DTSS_ALPHAARG2 = 6;
// Also a length, well above the highest stage state named here, 6.
constexpr DWORD kStageStateCount = 33;

constexpr DWORD D3DTOP_DISABLE = 1;
constexpr DWORD D3DTOP_SELECTARG1 = 2;
constexpr DWORD D3DTOP_SELECTARG2 = 3;
constexpr DWORD D3DTOP_MODULATE = 4;

constexpr DWORD D3DTA_DIFFUSE = 0;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;
constexpr DWORD D3DTA_TFACTOR = 3;

// Sampler states.
constexpr DWORD D3DSAMP_ADDRESSU = 1;
constexpr DWORD D3DSAMP_ADDRESSV = 2;
constexpr DWORD D3DSAMP_MAGFILTER = 5;
constexpr DWORD D3DSAMP_MINFILTER = 6;
constexpr DWORD kSamplerStateCount = 14;
constexpr DWORD D3DTADDRESS_WRAP = 1;
constexpr DWORD D3DTEXF_POINT = 1;

// Texture stages the device has.
constexpr DWORD kStageCount = 2;

// Clears.
constexpr DWORD D3DCLEAR_TARGET = 1;

// Presentation and creation.
constexpr DWORD D3DSWAPEFFECT_DISCARD = 1;
constexpr DWORD D3DSWAPEFFECT_COPY = 3;
constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;
constexpr DWORD D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 1;
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;

// Capabilities.
constexpr DWORD D3DPTEXTURECAPS_POW2 = 0x2;
constexpr DWORD D3DPTEXTURECAPS_SQUAREONLY = 0x20;
constexpr DWORD D3DCAPS2_DYNAMICTEXTURES = 0x20000000u;
constexpr DWORD D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD = 0x20;

// Lock flags (accepted and ignored: every lock reads and writes the live pixels).
constexpr DWORD D3DLOCK_DISCARD = 0x2000;

// Texture loader.
constexpr DWORD D3DX_DEFAULT = 0xFFFFFFFFu;
// The file loader in d3dx9.cpp leaves its filter arguments unnamed, so the filter passed has no
// effect: pixels are copied one to one, never scaled.
constexpr DWORD D3DX_FILTER_NONE = 1;

// The right and bottom edges are exclusive: a whole 640 by 480 target is {0, 0, 640, 480}.
// FrameRecord compares rectangles with memcmp, so a new member must not bring in padding bytes.
struct D3DRECT {
  LONG x1, y1, x2, y2;
};

// Row y starts y * Pitch bytes after pBits, so step with a byte pointer; adding Pitch to a pointer
// to 32-bit pixels would go four times too far.
struct D3DLOCKED_RECT {
  int Pitch;  // bytes
  void* pBits;
};

struct D3DSURFACE_DESC {
  D3DFORMAT Format;
  DWORD Type;
  DWORD Usage;
  D3DPOOL Pool;
  DWORD MultiSampleType;
  DWORD MultiSampleQuality;
  UINT Width;
  UINT Height;
};

struct D3DPRESENT_PARAMETERS {
  UINT BackBufferWidth;
  UINT BackBufferHeight;
  D3DFORMAT BackBufferFormat;
  UINT BackBufferCount;
  DWORD MultiSampleType;
  DWORD MultiSampleQuality;
  DWORD SwapEffect;
  HWND hDeviceWindow;
  BOOL Windowed;
  BOOL EnableAutoDepthStencil;
  D3DFORMAT AutoDepthStencilFormat;
  DWORD Flags;
  UINT FullScreen_RefreshRateInHz;
  UINT PresentationInterval;
};

// The capability fields the programs read.
struct D3DCAPS9 {
  DWORD DeviceType;
  UINT AdapterOrdinal;
  DWORD Caps2;
  DWORD Caps3;
  // A set of D3DPTEXTURECAPS_ bits, to be tested with & and not with ==.
  DWORD TextureCaps;
  DWORD MaxTextureWidth;
  DWORD MaxTextureHeight;
  DWORD MaxTextureBlendStages;
  DWORD MaxSimultaneousTextures;
};

struct D3DDISPLAYMODE {
  UINT Width;
  UINT Height;
  UINT RefreshRate;
  D3DFORMAT Format;
};

struct D3DADAPTER_IDENTIFIER9 {
  // Room for 511 characters and the terminating zero.
  char Driver[512];
  char Description[512];
  std::int64_t DriverVersion;
};

// ARGB channel helpers.
inline DWORD ChannelA(DWORD c) { return c >> 24; }
// The mask drops the alpha bits that the shift leaves above red; ChannelA needs none because
// nothing lies above it. 0x80FF4020 splits into 0x80, 0xFF, 0x40 and 0x20.
inline DWORD ChannelR(DWORD c) { return (c >> 16) & 0xFF; }
inline DWORD ChannelG(DWORD c) { return (c >> 8) & 0xFF; }
inline DWORD ChannelB(DWORD c) { return c & 0xFF; }
