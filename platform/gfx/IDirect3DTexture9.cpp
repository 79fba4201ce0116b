/*
 * Wraps a single surface as a texture whose only level is 0. Each constructor creates the surface,
 * and the reference it is born with belongs to the texture until the destructor releases it.
 */
#include "platform/gfx/IDirect3DTexture9.h"

#include "platform/gfx/IDirect3DSurface9.h"

IDirect3DTexture9::IDirect3DTexture9(UINT width, UINT height, DWORD usage, D3DFORMAT format,
                                     D3DPOOL pool)
    : m_surface(new IDirect3DSurface9(
          width, height, format, usage, pool,
          !(pool == D3DPOOL_DEFAULT && (usage & D3DUSAGE_RENDERTARGET)))) {}

IDirect3DTexture9::IDirect3DTexture9(UINT width, UINT height, DWORD usage, D3DFORMAT format,
                                     D3DPOOL pool, PixelWords&& pixels)
    : m_surface(new IDirect3DSurface9(
          width, height, format, usage, pool,
          !(pool == D3DPOOL_DEFAULT && (usage & D3DUSAGE_RENDERTARGET)), std::move(pixels))) {}

IDirect3DTexture9::~IDirect3DTexture9() { m_surface->Release(); }

HRESULT IDirect3DTexture9::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
  if (level != 0 || !surface) return D3DERR_INVALIDCALL;
  // This reference is the caller's to release; with it the surface can outlive the texture.
  m_surface->AddRef();
  *surface = m_surface;
  return D3D_OK;
}

HRESULT IDirect3DTexture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const {
  if (level != 0) return D3DERR_INVALIDCALL;
  return m_surface->GetDesc(desc);
}
