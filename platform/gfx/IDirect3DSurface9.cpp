#include "platform/gfx/IDirect3DSurface9.h"

IDirect3DSurface9::IDirect3DSurface9(UINT width, UINT height, D3DFORMAT format, DWORD usage,
                                     D3DPOOL pool, bool lockable)
    : m_width(width),
      m_height(height),
      m_format(format),
      m_usage(usage),
      m_pool(pool),
      m_lockable(lockable),
      m_pixels(static_cast<std::size_t>(width) * height, 0u) {}

IDirect3DSurface9::IDirect3DSurface9(UINT width, UINT height, D3DFORMAT format, DWORD usage,
                                     D3DPOOL pool, bool lockable, std::vector<std::uint32_t>&& pixels)
    : m_width(width),
      m_height(height),
      m_format(format),
      m_usage(usage),
      m_pool(pool),
      m_lockable(lockable),
      m_pixels(std::move(pixels)) {}

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* desc) const {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = D3DSURFACE_DESC{m_format, D3DRTYPE_SURFACE, m_usage, m_pool, 0, 0, m_width, m_height};
  return D3D_OK;
}

HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD) {
  if (!locked || !m_lockable || m_locked) return D3DERR_INVALIDCALL;
  int left = 0, top = 0;
  if (rect) {
    if (rect->left < 0 || rect->top < 0 || rect->right > static_cast<LONG>(m_width) ||
        rect->bottom > static_cast<LONG>(m_height) || rect->left > rect->right ||
        rect->top > rect->bottom)
      return D3DERR_INVALIDCALL;
    left = rect->left;
    top = rect->top;
  }
  std::size_t offset = static_cast<std::size_t>(top) * m_width + left;
  if (Is16Bit(m_format)) {
    m_lock16.resize(m_pixels.size());
    for (std::size_t i = 0; i < m_pixels.size(); ++i) m_lock16[i] = To16(m_pixels[i], m_format);
    locked->pBits = m_lock16.data() + offset;
    locked->Pitch = static_cast<int>(m_width * 2);
  } else {
    locked->pBits = m_pixels.data() + offset;
    locked->Pitch = static_cast<int>(m_width * 4);
  }
  m_locked = true;
  return D3D_OK;
}

HRESULT IDirect3DSurface9::UnlockRect() {
  if (!m_locked) return D3DERR_INVALIDCALL;
  if (Is16Bit(m_format)) {
    for (std::size_t i = 0; i < m_pixels.size(); ++i) m_pixels[i] = From16(m_lock16[i], m_format);
    std::vector<std::uint16_t>().swap(m_lock16);
  }
  m_locked = false;
  return D3D_OK;
}

std::uint16_t IDirect3DSurface9::To16(std::uint32_t c, D3DFORMAT format) {
  DWORD r = ChannelR(c), g = ChannelG(c), b = ChannelB(c);
  if (format == D3DFMT_R5G6B5)
    return static_cast<std::uint16_t>(((r * 31 / 255) << 11) | ((g * 63 / 255) << 5) | (b * 31 / 255));
  DWORD a = ChannelA(c) / 255;
  return static_cast<std::uint16_t>((a << 15) | ((r * 31 / 255) << 10) | ((g * 31 / 255) << 5) |
                                    (b * 31 / 255));
}

std::uint32_t IDirect3DSurface9::From16(std::uint16_t v, D3DFORMAT format) {
  DWORD r, g, b, a = 0xFF;
  if (format == D3DFMT_R5G6B5) {
    r = (v >> 11) & 31;
    g = (v >> 5) & 63;
    b = v & 31;
    g = (g * 255 + 31) / 63;
  } else {
    a = (v & 0x8000) ? 0xFF : 0;
    r = (v >> 10) & 31;
    g = (v >> 5) & 31;
    b = v & 31;
    g = (g * 255 + 15) / 31;
  }
  r = (r * 255 + 15) / 31;
  b = (b * 255 + 15) / 31;
  return (a << 24) | (r << 16) | (g << 8) | b;
}
