/*
 * Answers queries about the one software adapter and creates devices for it. An adapter index
 * other than 0 fails with D3DERR_INVALIDCALL, and results are written only after the arguments
 * pass. The refresh rate is the one piece of shared state: it lives outside the objects, is set
 * through SetAdapterRefreshRate and comes back in the display mode.
 */
#include "platform/gfx/IDirect3D9.h"

#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/image_decode.h"

#include <atomic>
#include <cstdio>

namespace {

// Atomic, so one thread may set the rate while another reads it.
std::atomic<UINT> gRefreshRate{60};

constexpr DWORD kMaxTextureSize = kMaxImageSide;

}  // namespace

IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
  if (sdkVersion != D3D_SDK_VERSION) return nullptr;
  return new IDirect3D9();
}

void SetAdapterRefreshRate(UINT hz) { gRefreshRate = hz; }
UINT AdapterRefreshRate() { return gRefreshRate.load(); }

HRESULT IDirect3D9::GetDeviceCaps(UINT adapter, DWORD deviceType, D3DCAPS9* caps) const {
  if (adapter != 0 || deviceType != D3DDEVTYPE_HAL || !caps) return D3DERR_INVALIDCALL;
  *caps = D3DCAPS9{D3DDEVTYPE_HAL, 0, D3DCAPS2_DYNAMICTEXTURES,
                   D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD, 0, kMaxTextureSize,
                   kMaxTextureSize, kStageCount, kStageCount};
  return D3D_OK;
}

// The size and format are fixed; only the refresh rate follows what was set.
HRESULT IDirect3D9::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) const {
  if (adapter != 0 || !mode) return D3DERR_INVALIDCALL;
  *mode = D3DDISPLAYMODE{640, 480, gRefreshRate.load(), D3DFMT_X8R8G8B8};
  return D3D_OK;
}

HRESULT IDirect3D9::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9* id) const {
  if (adapter != 0 || !id) return D3DERR_INVALIDCALL;
  *id = D3DADAPTER_IDENTIFIER9{};
  std::snprintf(id->Driver, sizeof id->Driver, "%s", "gfx-software");
  std::snprintf(id->Description, sizeof id->Description, "%s", "Software ARGB canvas");
  id->DriverVersion = 1;
  return D3D_OK;
}

// Textures and surfaces of the screen formats can be render targets or dynamic; buffer usages
// are not resource usages of images, and depth, mipmap generation and displacement maps do not
// exist on this device.
HRESULT IDirect3D9::CheckDeviceFormat(UINT adapter, DWORD deviceType, D3DFORMAT, DWORD usage,
                                      DWORD resourceType, D3DFORMAT checkFormat) const {
  // Malformed queries are refused before unsupported ones: a depth-stencil usage combined with
  // D3DUSAGE_WRITEONLY answers D3DERR_INVALIDCALL, and depth-stencil alone D3DERR_NOTAVAILABLE.
  // The adapter format plays no part.
  if (adapter != 0 || deviceType != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
  if (resourceType != D3DRTYPE_SURFACE && resourceType != D3DRTYPE_TEXTURE)
    return D3DERR_INVALIDCALL;
  const DWORD bufferUsages = D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING |
                             D3DUSAGE_DONOTCLIP | D3DUSAGE_POINTS | D3DUSAGE_RTPATCHES |
                             D3DUSAGE_NPATCHES;
  if (usage & bufferUsages) return D3DERR_INVALIDCALL;
  if (usage & (D3DUSAGE_DEPTHSTENCIL | D3DUSAGE_AUTOGENMIPMAP | D3DUSAGE_DMAP))
    return D3DERR_NOTAVAILABLE;
  if (checkFormat != D3DFMT_A8R8G8B8 && checkFormat != D3DFMT_X8R8G8B8 &&
      checkFormat != D3DFMT_R5G6B5 && checkFormat != D3DFMT_A1R5G5B5)
    return D3DERR_NOTAVAILABLE;
  return D3D_OK;
}

HRESULT IDirect3D9::CreateDevice(UINT adapter, DWORD deviceType, HWND, DWORD,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) {
  if (adapter != 0 || deviceType != D3DDEVTYPE_HAL || !params || !device)
    return D3DERR_INVALIDCALL;
  // The back buffer takes the same four formats that CheckDeviceFormat accepts. On failure
  // `*device` is left as it was.
  D3DFORMAT f = params->BackBufferFormat;
  if (f != D3DFMT_X8R8G8B8 && f != D3DFMT_A8R8G8B8 && f != D3DFMT_R5G6B5 && f != D3DFMT_A1R5G5B5)
    return D3DERR_NOTAVAILABLE;
  *device = new IDirect3DDevice9(*params);
  return D3D_OK;
}
