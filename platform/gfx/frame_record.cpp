/*
 * Stores a frame's clears and draws in order and compares calls between two records. Vertices and
 * rectangles are copied into pools, and each call holds a start and a count instead of a pointer,
 * so the pools may grow. Targets and textures are kept as plain pointers, but Repeats uses only
 * the ids and versions copied when the call was added.
 */
#include "platform/gfx/frame_record.h"

#include "platform/gfx/IDirect3DSurface9.h"
#include "platform/gfx/IDirect3DTexture9.h"

#include <cstring>
#include <utility>

namespace {

// Leaves out the target and texture pointers, which Repeats covers by id and version. A state that
// affects drawing but is not compared here would let a changed call pass for a repeat.
bool SameStages(const RasterState& a, const RasterState& b) {
  if (a.textureFactor != b.textureFactor || a.blend != b.blend) return false;
  for (DWORD s = 0; s < kStageCount; ++s) {
    const RasterStage& x = a.stages[s];
    const RasterStage& y = b.stages[s];
    if (x.colorOp != y.colorOp || x.colorArg1 != y.colorArg1 || x.colorArg2 != y.colorArg2 ||
        x.alphaOp != y.alphaOp || x.alphaArg1 != y.alphaArg1 || x.alphaArg2 != y.alphaArg2)
      return false;
  }
  return true;
}

}  // namespace

// The vectors keep their capacity, so the next frame can refill them without allocating afresh.
void FrameRecord::Clear() {
  m_Calls.clear();
  m_Vertices.clear();
  m_Rects.clear();
}

bool FrameRecord::AddStrip(DrawCall::Kind kind, const RasterState& state, IDirect3DTexture9* const* textures,
                           const RasterVertex* vertices, std::size_t vertexCount, UINT primitives) {
  // Both limits are checked before anything is appended, so a refusal leaves the record as it was.
  if (m_Calls.size() >= kMaxCalls || m_Vertices.size() + vertexCount > kMaxVertices) return false;
  DrawCall call;
  call.kind = kind;
  call.state = state;
  call.targetId = state.target->id();
  for (DWORD s = 0; s < kStageCount; ++s) {
    call.textures[s] = textures[s];
    if (const IDirect3DSurface9* texture = state.stages[s].texture) {
      call.textureIds[s] = texture->id();
      call.textureVersions[s] = texture->version();
    }
  }
  call.primitives = primitives;
  // Must be read before the insert: with 6 vertices stored, a strip of 4 gets first 6 and count 4.
  call.first = m_Vertices.size();
  call.count = vertexCount;
  m_Vertices.insert(m_Vertices.end(), vertices, vertices + vertexCount);
  m_Calls.push_back(call);
  return true;
}

bool FrameRecord::AddClear(IDirect3DSurface9* target, const D3DRECT* rects, std::size_t count, D3DCOLOR colour) {
  // Rectangles have their own pool but borrow the vertex limit.
  if (m_Calls.size() >= kMaxCalls || m_Rects.size() + count > kMaxVertices) return false;
  DrawCall call;
  call.kind = DrawCall::Kind::kClear;
  call.state.target = target;
  call.targetId = target->id();
  call.colour = colour;
  call.first = m_Rects.size();
  call.count = count;
  m_Rects.insert(m_Rects.end(), rects, rects + count);
  m_Calls.push_back(call);
  return true;
}

bool FrameRecord::Repeats(std::size_t i, const FrameRecord& other, std::size_t j) const {
  const DrawCall& a = m_Calls[i];
  const DrawCall& b = other.m_Calls[j];
  // Equal counts are settled first, so the memcmp calls below stay inside both pools. The indices
  // themselves are not checked.
  if (a.kind != b.kind || a.targetId != b.targetId || a.count != b.count) return false;
  if (a.kind == DrawCall::Kind::kClear)
    return a.colour == b.colour &&
           std::memcmp(Rects(a), other.Rects(b), a.count * sizeof(D3DRECT)) == 0;
  if (a.primitives != b.primitives || !SameStages(a.state, b.state)) return false;
  for (DWORD s = 0; s < kStageCount; ++s)
    if (a.textureIds[s] != b.textureIds[s] || a.textureVersions[s] != b.textureVersions[s]) return false;
  // Compares bytes, not values: 0.0 and -0.0 in a floating-point field would count as different.
  return std::memcmp(Vertices(a), other.Vertices(b), a.count * sizeof(RasterVertex)) == 0;
}

bool FrameRecord::StartsByCoveringTheTarget() const {
  if (m_Calls.empty()) return false;
  const DrawCall& call = m_Calls.front();
  const IDirect3DSurface9* target = call.state.target;
  if (call.kind == DrawCall::Kind::kClear) {
    // One rectangle must cover the target alone; two halves that cover it together give false.
    for (std::size_t r = 0; r < call.count; ++r) {
      const D3DRECT& rect = Rects(call)[r];
      if (rect.x1 == 0 && rect.y1 == 0 && rect.x2 == target->width() && rect.y2 == target->height()) return true;
    }
    return false;
  }
  // Only a four-vertex strip is considered, so the same rectangle sent as a list gives false.
  return call.kind == DrawCall::Kind::kStrip && call.primitives == 2 && call.count == 4 &&
         RectangleCoversTarget(call.state, Vertices(call));
}

// All three vectors move together, since the calls' offsets mean nothing without their own pools.
void FrameRecord::Swap(FrameRecord& other) noexcept {
  m_Calls.swap(other.m_Calls);
  m_Vertices.swap(other.m_Vertices);
  m_Rects.swap(other.m_Rects);
}
