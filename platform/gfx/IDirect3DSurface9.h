#pragma once
// A surface of the drawing device: a width x height block of pixels. Every surface keeps its
// pixels as 32-bit ARGB words, whatever its format; a 16-bit surface shows its 16-bit form only
// through a lock (converted on lock and back on unlock) and when it is presented.

#include "platform/gfx/RefCounted.h"
#include "platform/gfx/d3d_types.h"

#include <cstdint>
#include <vector>

class IDirect3DSurface9 : public RefCounted {
 public:
  IDirect3DSurface9(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool,
                    bool lockable);
  // With the given width x height ARGB words as its pixels (moved from; no copy).
  IDirect3DSurface9(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool,
                    bool lockable, std::vector<std::uint32_t>&& pixels);

  HRESULT GetDesc(D3DSURFACE_DESC* desc) const;
  // Fails for surfaces that cannot be locked (render targets of textures in the default pool).
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
  HRESULT UnlockRect();

  // Direct access of the device and of tests.
  int width() const { return static_cast<int>(m_width); }
  int height() const { return static_cast<int>(m_height); }
  D3DFORMAT format() const { return m_format; }
  std::uint32_t* pixels() { return m_pixels.data(); }
  const std::uint32_t* pixels() const { return m_pixels.data(); }
  std::uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
  bool IsRenderTarget() const { return (m_usage & D3DUSAGE_RENDERTARGET) != 0; }
  bool IsLocked() const { return m_locked; }

  // The pixels as the format stores them: 16-bit formats quantised, alpha kept otherwise.
  static std::uint16_t To16(std::uint32_t argb, D3DFORMAT format);
  static std::uint32_t From16(std::uint16_t value, D3DFORMAT format);
  static bool Is16Bit(D3DFORMAT format) { return format == D3DFMT_R5G6B5 || format == D3DFMT_A1R5G5B5; }

 private:
  UINT m_width;
  UINT m_height;
  D3DFORMAT m_format;
  DWORD m_usage;
  D3DPOOL m_pool;
  bool m_lockable;
  bool m_locked = false;
  std::vector<std::uint32_t> m_pixels;
  std::vector<std::uint16_t> m_lock16;  // the 16-bit view while a 16-bit surface is locked
};
