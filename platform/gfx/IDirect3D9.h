#pragma once
// The drawing system: one adapter (the software device), its capabilities and display mode, and
// the factory of devices. The desktop's display mode is only reported, never changed.

#include "platform/gfx/RefCounted.h"
#include "platform/gfx/d3d_types.h"

class IDirect3DDevice9;

class IDirect3D9 : public RefCounted {
 public:
  UINT GetAdapterCount() const { return 1; }
  HRESULT GetDeviceCaps(UINT adapter, DWORD deviceType, D3DCAPS9* caps) const;
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) const;
  HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* id) const;
  HRESULT CheckDeviceFormat(UINT adapter, DWORD deviceType, D3DFORMAT adapterFormat, DWORD usage,
                            DWORD resourceType, D3DFORMAT checkFormat) const;
  HRESULT CreateDevice(UINT adapter, DWORD deviceType, HWND focus, DWORD flags,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device);
};

// Answers the drawing system, or null for an SDK version other than 32.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);

// The display's refresh rate as the window layer measured it (60 until told otherwise).
void SetAdapterRefreshRate(UINT hz);
UINT AdapterRefreshRate();
