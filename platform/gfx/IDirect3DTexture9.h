#pragma once
// A texture of the drawing device: one level, whose surface holds the pixels. Textures are
// sampled by point with wrapped coordinates; a render-target texture can also be drawn into.

#include "platform/gfx/RefCounted.h"
#include "platform/gfx/d3d_types.h"

#include <cstdint>
#include <vector>

#include "platform/gfx/pixel_words.h"

class IDirect3DSurface9;

class IDirect3DTexture9 : public RefCounted {
 public:
  IDirect3DTexture9(UINT width, UINT height, DWORD usage, D3DFORMAT format, D3DPOOL pool);
  // With the given width x height ARGB words as its level's pixels (moved from).
  IDirect3DTexture9(UINT width, UINT height, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                    PixelWords&& pixels);

  // Level 0 only; the caller receives a reference.
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface);
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const;
  DWORD GetLevelCount() const { return 1; }

  IDirect3DSurface9* surface() const { return m_surface; }

 protected:
  ~IDirect3DTexture9() override;

 private:
  IDirect3DSurface9* m_surface;
};
