#pragma once
// The draw calls of one frame as the device received them: enough to draw each one later and to
// tell whether a call repeats the call at the same place in another frame. Textures count by
// their number and the count of their writes, so a call that reads a texture written since
// repeats no earlier call.

#include "platform/gfx/d3d_types.h"
#include "platform/gfx/rasterizer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class IDirect3DTexture9;

struct DrawCall {
  enum class Kind : std::uint8_t { kClear, kStrip, kList };
  Kind kind = Kind::kClear;
  RasterState state;  // a clear uses the target only
  IDirect3DTexture9* textures[kStageCount] = {};
  std::uint64_t targetId = 0;
  std::uint64_t textureIds[kStageCount] = {};  // 0: no texture
  std::uint64_t textureVersions[kStageCount] = {};
  D3DCOLOR colour = 0;  // of a clear
  UINT primitives = 0;
  std::size_t first = 0, count = 0;  // vertices, or a clear's rectangles, in the record's pools
};

class FrameRecord {
 public:
  // At most this many calls, and vertices, a frame; a frame past them is not recorded whole.
  static constexpr std::size_t kMaxCalls = 1u << 16;
  static constexpr std::size_t kMaxVertices = 1u << 20;

  void Clear();
  // False (nothing added) when the record is full.
  bool AddStrip(DrawCall::Kind kind, const RasterState& state, IDirect3DTexture9* const* textures,
                const RasterVertex* vertices, std::size_t vertexCount, UINT primitives);
  // Rectangles already limited to the target.
  bool AddClear(IDirect3DSurface9* target, const D3DRECT* rects, std::size_t count, D3DCOLOR colour);

  std::size_t size() const { return m_Calls.size(); }
  const DrawCall& operator[](std::size_t i) const { return m_Calls[i]; }
  const RasterVertex* Vertices(const DrawCall& call) const { return m_Vertices.data() + call.first; }
  const D3DRECT* Rects(const DrawCall& call) const { return m_Rects.data() + call.first; }

  // True when call `i` of this record draws what call `j` of `other` drew: the same kind, states,
  // target, textures at the same writes, and vertices or rectangles.
  bool Repeats(std::size_t i, const FrameRecord& other, std::size_t j) const;

  // True when the first call writes every pixel of its target whatever the pixels held before
  // (a whole-target clear, or a rectangle over the whole target drawn without blending or in one
  // opaque colour): then the frame's picture depends on its calls alone.
  bool StartsByCoveringTheTarget() const;

  void Swap(FrameRecord& other) noexcept;

 private:
  std::vector<DrawCall> m_Calls;
  std::vector<RasterVertex> m_Vertices;
  std::vector<D3DRECT> m_Rects;
};
