#pragma once
// A block of vertex or index data that the caller fills through a lock and the device reads
// when it draws.

#include "platform/gfx/RefCounted.h"
#include "platform/gfx/d3d_types.h"

#include <cstdint>
#include <vector>

class IDirect3DVertexBuffer9 : public RefCounted {
 public:
  explicit IDirect3DVertexBuffer9(UINT length) : m_bytes(length, 0) {}

  // A size of 0 locks from the offset to the end.
  HRESULT Lock(UINT offset, UINT size, void** data, DWORD) {
    if (!data || offset > m_bytes.size() || (size && offset + size > m_bytes.size()))
      return D3DERR_INVALIDCALL;
    *data = m_bytes.data() + offset;
    return D3D_OK;
  }
  HRESULT Unlock() { return D3D_OK; }

  const std::uint8_t* data() const { return m_bytes.data(); }
  std::size_t size() const { return m_bytes.size(); }

 private:
  std::vector<std::uint8_t> m_bytes;
};

// Index data has the same shape; 16-bit indices are the only kind the device reads.
class IDirect3DIndexBuffer9 : public IDirect3DVertexBuffer9 {
 public:
  using IDirect3DVertexBuffer9::IDirect3DVertexBuffer9;
};
