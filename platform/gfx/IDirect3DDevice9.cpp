/*
 * Runs the device: it keeps the bound state, turns clears and draws into DrawCall records and
 * rasterises them in software. Each call goes through Submit, which records it in m_Frame and
 * either draws it or holds it back while the frame so far repeats m_LastFrame call by call. The
 * first difference draws the held calls in order; if none comes, Present keeps the picture already
 * in the back buffer. This relies on the back buffer's version number, which shows writes made
 * outside the device's own drawing. Present then paces, closes the record and delivers the frame.
 */
#include "platform/gfx/IDirect3DDevice9.h"

#include "platform/gfx/IDirect3D9.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "platform/gfx/IDirect3DTexture9.h"
#include "platform/gfx/IDirect3DVertexBuffer9.h"
#include "platform/gfx/present_sink.h"
#include "platform/gfx/rasterizer.h"
#include "platform/sys/clock.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace {

// Stands in for a back buffer width or height given as 0.
constexpr UINT kLogicalWidth = 640;
constexpr UINT kLogicalHeight = 480;
constexpr DWORD kVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// Reported by GetAvailableTextureMem and used as the limit for a single texture; it is not reduced
// as textures are created.
constexpr UINT kTextureMemory = 512u * 1024u * 1024u;

// Gives each device its own number, starting at 1, which goes out with its frames in FrameChange.
std::uint64_t NextFrameSource() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

bool ValidFormat(D3DFORMAT f) {
  return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8 || f == D3DFMT_R5G6B5 ||
         f == D3DFMT_A1R5G5B5;
}

}  // namespace

IDirect3DDevice9::IDirect3DDevice9(const D3DPRESENT_PARAMETERS& params)
    : m_params(params), m_nFrameSource(NextFrameSource()) {
  if (m_params.BackBufferWidth == 0) m_params.BackBufferWidth = kLogicalWidth;
  if (m_params.BackBufferHeight == 0) m_params.BackBufferHeight = kLogicalHeight;
  m_renderStates[D3DRS_ZENABLE] = FALSE;
  // ONE and ZERO make the source replace the target, which DrawStrip treats as no blending.
  m_renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  m_renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  m_renderStates[D3DRS_ALPHABLENDENABLE] = FALSE;
  m_renderStates[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  for (DWORD s = 0; s < kStageCount; ++s) {
    // Stage 0 starts by multiplying its two arguments; the later stages start disabled.
    m_stageStates[s][D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    m_stageStates[s][D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    m_stageStates[s][D3DTSS_COLORARG2] = D3DTA_CURRENT;
    m_stageStates[s][D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    m_stageStates[s][D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    m_stageStates[s][D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
  }
  CreateBackBuffer();
}

IDirect3DDevice9::~IDirect3DDevice9() {
  // Has to come first: the held calls draw into the back buffer and own texture references, both
  // of which are let go here.
  DrawHeld();
  for (auto*& t : m_textures) ReplaceRef<IDirect3DTexture9>(t, nullptr);
  ReplaceRef<IDirect3DVertexBuffer9>(m_stream, nullptr);
  ReplaceRef<IDirect3DIndexBuffer9>(m_indices, nullptr);
  ReplaceRef<IDirect3DSurface9>(m_renderTarget, nullptr);
  ReplaceRef<IDirect3DSurface9>(m_backBuffer, nullptr);
}

void IDirect3DDevice9::CreateBackBuffer() {
  auto* back = new IDirect3DSurface9(m_params.BackBufferWidth, m_params.BackBufferHeight,
                                     m_params.BackBufferFormat, D3DUSAGE_RENDERTARGET,
                                     D3DPOOL_DEFAULT,
                                     (m_params.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0);
  ReplaceRef(m_backBuffer, back);
  // The member has taken its own reference, so the one from creation is dropped and the device is
  // left as the holder.
  back->Release();
  // Drawing goes back to the back buffer, whatever target was set before.
  ReplaceRef(m_renderTarget, m_backBuffer);
  // The new surface holds none of the recorded pictures, so the next frame must be drawn in full.
  ForgetFrames();
}

HRESULT IDirect3DDevice9::GetBackBuffer(UINT swapChain, UINT index, DWORD type,
                                        IDirect3DSurface9** surface) {
  if (!surface || swapChain != 0 || index != 0 || type != D3DBACKBUFFER_TYPE_MONO)
    return D3DERR_INVALIDCALL;
  // The caller receives a reference of its own and has to release it.
  m_backBuffer->AddRef();
  *surface = m_backBuffer;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                        D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DTexture9** texture, void*) {
  // One level only; a level count of 0 is taken as well as 1.
  if (!texture || width == 0 || height == 0 || levels > 1 || format != D3DFMT_A8R8G8B8)
    return D3DERR_INVALIDCALL;
  if ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  // Multiplied in 64 bits so that large sides cannot wrap. At 4 bytes a pixel the limit is
  // 134217728 pixels, so 16384 x 8192 just fits.
  if (static_cast<unsigned long long>(width) * height > kTextureMemory / 4)
    return D3DERR_OUTOFVIDEOMEMORY;
  *texture = new IDirect3DTexture9(width, height, usage, format, pool);
  return D3D_OK;
}

// Like CreateTexture, but takes over the caller's pixels, which must number exactly width *
// height. They are handed on only after the checks, so a refused call leaves them with the caller.
HRESULT IDirect3DDevice9::CreateTextureWithPixels(UINT width, UINT height, DWORD usage,
                                                  D3DFORMAT format, D3DPOOL pool,
                                                  PixelWords& pixels,
                                                  IDirect3DTexture9** texture) {
  if (!texture || width == 0 || height == 0 || format != D3DFMT_A8R8G8B8 ||
      pixels.size() != static_cast<std::size_t>(width) * height)
    return D3DERR_INVALIDCALL;
  if ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  if (static_cast<unsigned long long>(width) * height > kTextureMemory / 4)
    return D3DERR_OUTOFVIDEOMEMORY;
  *texture = new IDirect3DTexture9(width, height, usage, format, pool, std::move(pixels));
  return D3D_OK;
}

// Usage, vertex format and pool are ignored; the format that matters is the one set by SetFVF,
// tested at draw time.
HRESULT IDirect3DDevice9::CreateVertexBuffer(UINT length, DWORD, DWORD, D3DPOOL,
                                             IDirect3DVertexBuffer9** buffer, void*) {
  if (!buffer || length == 0) return D3DERR_INVALIDCALL;
  *buffer = new IDirect3DVertexBuffer9(length);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateIndexBuffer(UINT length, DWORD, D3DFORMAT format, D3DPOOL,
                                            IDirect3DIndexBuffer9** buffer, void*) {
  // Only 16-bit indices, because DrawIndexedPrimitive reads two bytes for each.
  if (!buffer || length == 0 || format != D3DFMT_INDEX16) return D3DERR_INVALIDCALL;
  *buffer = new IDirect3DIndexBuffer9(length);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format,
                                                      D3DPOOL pool, IDirect3DSurface9** surface,
                                                      void*) {
  if (!surface || width == 0 || height == 0 || !ValidFormat(format)) return D3DERR_INVALIDCALL;
  *surface = new IDirect3DSurface9(width, height, format, 0, pool, true);
  return D3D_OK;
}

// Stores the value without judging it. DrawStrip copies the states it needs into the call, so a
// later change does not reach calls already held.
HRESULT IDirect3DDevice9::SetRenderState(DWORD state, DWORD value) {
  if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  m_renderStates[state] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderState(DWORD state, DWORD* value) const {
  if (state >= kRenderStateCount || !value) return D3DERR_INVALIDCALL;
  *value = m_renderStates[state];
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetSamplerState(DWORD sampler, DWORD type, DWORD value) {
  if (sampler >= kStageCount || type >= kSamplerStateCount) return D3DERR_INVALIDCALL;
  m_samplerStates[sampler][type] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTextureStageState(DWORD stage, DWORD type, DWORD value) {
  if (stage >= kStageCount || type >= kStageStateCount) return D3DERR_INVALIDCALL;
  m_stageStates[stage][type] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTextureStageState(DWORD stage, DWORD type, DWORD* value) const {
  if (stage >= kStageCount || type >= kStageStateCount || !value) return D3DERR_INVALIDCALL;
  *value = m_stageStates[stage][type];
  return D3D_OK;
}

// A null texture empties the stage. Held calls keep references of their own, so replacing a
// texture here does not take it from them.
HRESULT IDirect3DDevice9::SetTexture(DWORD stage, IDirect3DTexture9* texture) {
  if (stage >= kStageCount) return D3DERR_INVALIDCALL;
  ReplaceRef(m_textures[stage], texture);
  return D3D_OK;
}

// Accepts any format; the draw methods refuse those other than kVertexFormat.
HRESULT IDirect3DDevice9::SetFVF(DWORD fvf) {
  m_fvf = fvf;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer,
                                          UINT offset, UINT stride) {
  // Only stream 0 exists. Offset and stride are checked against the buffer's size when drawing,
  // not here.
  if (stream != 0) return D3DERR_INVALIDCALL;
  ReplaceRef(m_stream, buffer);
  m_streamOffset = offset;
  m_streamStride = stride;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetIndices(IDirect3DIndexBuffer9* indices) {
  ReplaceRef(m_indices, indices);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::BeginScene() {
  // Scenes do not nest. The draw methods need an open scene, while Clear and Present do not ask
  // for one.
  if (m_inScene) return D3DERR_INVALIDCALL;
  m_inScene = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::EndScene() {
  if (!m_inScene) return D3DERR_INVALIDCALL;
  m_inScene = false;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color,
                                float, DWORD) {
  // Only the colour target can be cleared, so a call for anything else succeeds without doing
  // anything.
  if (!(flags & D3DCLEAR_TARGET)) return D3D_OK;
  if (count > 0 && !rects) return D3DERR_INVALIDCALL;
  IDirect3DSurface9* t = m_renderTarget;
  D3DRECT whole{0, 0, t->width(), t->height()};
  DWORD n = count == 0 ? 1 : count;
  // Kept between calls to reuse its storage. A held clear is replayed from the copy in m_Frame,
  // not from this list.
  thread_local std::vector<D3DRECT> limited;
  limited.clear();
  for (DWORD i = 0; i < n; ++i) {
    const D3DRECT& r = count == 0 ? whole : rects[i];
    // Clips to the target and drops what is empty: on 640 x 480, {-10, 470, 50, 500} becomes {0,
    // 470, 50, 480}. Draw relies on this and does not clip again.
    LONG x1 = std::max<LONG>(r.x1, 0), y1 = std::max<LONG>(r.y1, 0);
    LONG x2 = std::min<LONG>(r.x2, t->width()), y2 = std::min<LONG>(r.y2, t->height());
    if (x1 < x2 && y1 < y2) limited.push_back(D3DRECT{x1, y1, x2, y2});
  }
  if (limited.empty()) return D3D_OK;
  DrawCall call;
  call.kind = DrawCall::Kind::kClear;
  call.state.target = t;
  call.colour = color;
  call.count = limited.size();
  Submit(call, nullptr, limited.data());
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
  // Null is refused, so m_renderTarget stays set; Clear, DrawStrip and GetRenderTarget use it
  // without a test.
  if (index != 0 || !surface || !surface->IsRenderTarget()) return D3DERR_INVALIDCALL;
  ReplaceRef(m_renderTarget, surface);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
  if (index != 0 || !surface) return D3DERR_INVALIDCALL;
  m_renderTarget->AddRef();
  *surface = m_renderTarget;
  return D3D_OK;
}

// Gathers the vertices into one packed array, in index order if there are indices, and submits
// them; it serves lists as well as strips. The callers must already have checked that each vertex
// lies within the buffer.
HRESULT IDirect3DDevice9::DrawStrip(const unsigned char* base, UINT stride,
                                    const std::uint16_t* indices, UINT vertexCount,
                                    UINT primitives, DWORD type) {
  thread_local std::vector<RasterVertex> vertices;
  vertices.resize(vertexCount);
  for (UINT i = 0; i < vertexCount; ++i)
    std::memcpy(&vertices[i], base + static_cast<std::size_t>(indices ? indices[i] : i) * stride,
                sizeof(RasterVertex));
  DrawCall call;
  call.kind = type == D3DPT_TRIANGLESTRIP ? DrawCall::Kind::kStrip : DrawCall::Kind::kList;
  RasterState& st = call.state;
  st.target = m_renderTarget;
  st.textureFactor = m_renderStates[D3DRS_TEXTUREFACTOR];
  // Blending with ONE and ZERO gives the plain source, so the rasterizer is told not to blend.
  st.blend = m_renderStates[D3DRS_ALPHABLENDENABLE] &&
             !(m_renderStates[D3DRS_SRCBLEND] == D3DBLEND_ONE &&
               m_renderStates[D3DRS_DESTBLEND] == D3DBLEND_ZERO);
  // Takes a snapshot of the stages, so the call can be compared with last frame's and drawn later
  // whatever is set in between.
  for (DWORD s = 0; s < kStageCount; ++s) {
    const DWORD* ss = m_stageStates[s];
    st.stages[s] = RasterStage{ss[D3DTSS_COLOROP],  ss[D3DTSS_COLORARG1], ss[D3DTSS_COLORARG2],
                               ss[D3DTSS_ALPHAOP],  ss[D3DTSS_ALPHAARG1], ss[D3DTSS_ALPHAARG2],
                               m_textures[s] ? m_textures[s]->surface() : nullptr};
    call.textures[s] = m_textures[s];
  }
  call.primitives = primitives;
  call.count = vertexCount;
  Submit(call, vertices.data(), nullptr);
  return D3D_OK;
}

// The single way in for clears and draws: record the call, then hold it or draw it. Calls must be
// drawn in order, so whatever is held goes out before a call that cannot be held.
void IDirect3DDevice9::Submit(const DrawCall& call, const RasterVertex* vertices, const D3DRECT* rects) {
  // A frame that also draws to another surface is not taken as repeatable.
  if (call.state.target != m_backBuffer) m_bByCallsAlone = false;
  // Once a call could not be recorded, the record stays incomplete and nothing more is added until
  // the next frame.
  if (m_bRecordWhole) {
    m_bRecordWhole = call.kind == DrawCall::Kind::kClear
                         ? m_Frame.AddClear(call.state.target, rects, call.count, call.colour)
                         : m_Frame.AddStrip(call.kind, call.state, call.textures, vertices, call.count, call.primitives);
  }
  // The count test means that all earlier calls of the frame are held too: with 4 held, this must
  // be the fifth record, index 4. A gap would break the drawing order.
  if (m_bRecordWhole && m_bHolding && m_nHeld + 1 == m_Frame.size() && RepeatsLastFrame(m_nHeld)) {
    // The caller may replace or release a texture before the call is drawn; LetGoOfHeld gives
    // these references back. The target needs none, as only calls on the back buffer are held.
    for (IDirect3DTexture9* texture : call.textures)
      if (texture) texture->AddRef();
    ++m_nHeld;
    IDirect3DSurface9::HoldDraws(this, m_backBuffer);
    return;
  }
  DrawHeld();
  Draw(call, vertices, rects);
}

// True if the call at `index` equals last frame's at the same place and the back buffer still
// holds that frame untouched. An unchanged version number proves the second part.
bool IDirect3DDevice9::RepeatsLastFrame(std::size_t index) const {
  return m_bLastRepeatable && m_bByCallsAlone && m_backBuffer->version() == m_nBackVersion &&
         index < m_LastFrame.size() && m_Frame.Repeats(index, m_LastFrame, index);
}

// Carries out one call at once. The rectangles must already be clipped and the vertices packed in
// drawing order.
void IDirect3DDevice9::Draw(const DrawCall& call, const RasterVertex* vertices, const D3DRECT* rects) {
  IDirect3DSurface9* t = call.state.target;
  const bool onBack = t == m_backBuffer;
  // A write into the back buffer since our last drawing (a lock, a copy) makes the picture more
  // than its calls.
  if (onBack && t->version() != m_nBackVersion) m_bByCallsAlone = false;
  if (call.kind == DrawCall::Kind::kClear) {
    const D3DRECT& first = rects[0];
    // A whole target's clear is written when the target is next used (one never drawn on,
    // never).
    const bool whole = call.count == 1 && first.x1 == 0 && first.y1 == 0 && first.x2 == t->width() &&
                       first.y2 == t->height();
    if (whole) t->FillLater(call.colour);
    for (std::size_t i = 0; i < call.count && !whole; ++i) {
      const D3DRECT& r = rects[i];
      // The pointer stands for the start of the surface, not of the rows asked for, so y and x are
      // added in full below.
      std::uint32_t* pixels = t->RowsToWrite(r.y1, r.y2, r.x1, r.x2);
      for (LONG y = r.y1; y < r.y2; ++y)
        std::fill(pixels + static_cast<std::size_t>(y) * t->width() + r.x1,
                  pixels + static_cast<std::size_t>(y) * t->width() + r.x2, call.colour);
    }
  } else if (call.kind == DrawCall::Kind::kStrip) {
    const RasterState& st = call.state;
    // Two triangles in a strip often form a rectangle, which has its own routine; if that
    // declines, they are drawn one by one.
    if (!(call.primitives == 2 && RasterRectangle(st, vertices)))
      for (UINT k = 0; k < call.primitives; ++k) RasterTriangle(st, vertices[k], vertices[k + 1], vertices[k + 2]);
  } else {
    // Triangles of a list share no vertices: triangle 1 uses vertices 3, 4 and 5.
    for (UINT k = 0; k < call.primitives; ++k)
      RasterTriangle(call.state, vertices[3 * k], vertices[3 * k + 1], vertices[3 * k + 2]);
  }
  // Takes in the device's own writes, so that a later difference means someone else wrote.
  if (onBack) m_nBackVersion = t->version();
}

// Draws what is held and stops holding for the rest of the frame; EndFrameRecord turns it on
// again.
void IDirect3DDevice9::DrawHeld() {
  m_bHolding = false;
  LetGoOfHeld(true);
}

// Ends the holding of calls, drawing them or, when the back buffer already shows them, only
// dropping their texture references. The calls are read from m_Frame, so it must not be cleared
// before this has run.
void IDirect3DDevice9::LetGoOfHeld(bool draw) {
  if (m_nHeld == 0) return;
  IDirect3DSurface9::StopHolding(this);
  const std::size_t held = m_nHeld;
  // Reset before the loop, so that a nested call during the drawing finds nothing held and returns
  // at once.
  m_nHeld = 0;
  for (std::size_t i = 0; i < held; ++i) {
    const DrawCall& call = m_Frame[i];
    if (draw) Draw(call, m_Frame.Vertices(call), m_Frame.Rects(call));
    for (IDirect3DTexture9* texture : call.textures)
      if (texture) texture->Release();
  }
}

// Makes the current record the last frame and starts an empty one. Nothing may be held at this
// point, since held calls live in m_Frame.
void IDirect3DDevice9::EndFrameRecord() {
  // Catches a write made after the frame's last draw, which Draw had no chance to notice.
  if (m_backBuffer->version() != m_nBackVersion) m_bByCallsAlone = false;
  // The frame must start by covering the whole target; otherwise older pixels could show through
  // and the same calls could give a different picture.
  m_bLastRepeatable = m_bRecordWhole && m_bByCallsAlone && m_Frame.StartsByCoveringTheTarget();
  // Swapping keeps both records in use instead of copying the calls.
  m_LastFrame.Swap(m_Frame);
  m_Frame.Clear();
  m_bHolding = true;
  m_bRecordWhole = true;
  m_bByCallsAlone = true;
  m_nBackVersion = m_backBuffer->version();
}

// Draws what is held, then drops both records, so that no call of the next frame can count as a
// repeat.
void IDirect3DDevice9::ForgetFrames() {
  DrawHeld();
  EndFrameRecord();
  m_LastFrame.Clear();
  m_bLastRepeatable = false;
}

HRESULT IDirect3DDevice9::DrawPrimitive(DWORD type, UINT start, UINT count) {
  if (!m_inScene || !m_stream || m_fvf != kVertexFormat || m_streamStride < sizeof(RasterVertex))
    return D3DERR_INVALIDCALL;
  if (type != D3DPT_TRIANGLESTRIP && type != D3DPT_TRIANGLELIST) return D3DERR_INVALIDCALL;
  if (count == 0) return D3D_OK;
  // Two triangles take 4 vertices as a strip and 6 as a list.
  UINT vertexCount = type == D3DPT_TRIANGLESTRIP ? count + 2 : count * 3;
  std::size_t first = m_streamOffset + static_cast<std::size_t>(start) * m_streamStride;
  // The last vertex needs only its own bytes, not a full stride: 4 vertices end at first + 3
  // strides + one vertex.
  std::size_t end = first + static_cast<std::size_t>(vertexCount - 1) * m_streamStride +
                    sizeof(RasterVertex);
  if (end > m_stream->size()) return D3DERR_INVALIDCALL;
  return DrawStrip(m_stream->data() + first, m_streamStride, nullptr, vertexCount, count, type);
}

// The two unnamed arguments, the caller's hint of the vertex range used, are ignored; each index
// is checked instead.
HRESULT IDirect3DDevice9::DrawIndexedPrimitive(DWORD type, int baseVertex, UINT, UINT,
                                               UINT startIndex, UINT count) {
  if (!m_inScene || !m_stream || !m_indices || m_fvf != kVertexFormat ||
      m_streamStride < sizeof(RasterVertex))
    return D3DERR_INVALIDCALL;
  if (type != D3DPT_TRIANGLESTRIP && type != D3DPT_TRIANGLELIST) return D3DERR_INVALIDCALL;
  if (count == 0) return D3D_OK;
  UINT indexCount = type == D3DPT_TRIANGLESTRIP ? count + 2 : count * 3;
  // Two bytes for each index: a strip of 2 triangles from index 6 needs (6 + 4) * 2 = 20 bytes.
  if ((static_cast<std::size_t>(startIndex) + indexCount) * 2 > m_indices->size())
    return D3DERR_INVALIDCALL;
  thread_local std::vector<std::uint16_t> indices;
  indices.resize(indexCount);
  std::memcpy(indices.data(), m_indices->data() + static_cast<std::size_t>(startIndex) * 2,
              static_cast<std::size_t>(indexCount) * 2);
  // Signed and 64 bits wide because baseVertex may be negative: offset 0, base -1 and stride 28
  // give -28, which is refused.
  long long base = static_cast<long long>(m_streamOffset) +
                   static_cast<long long>(baseVertex) * m_streamStride;
  if (base < 0) return D3DERR_INVALIDCALL;
  // DrawStrip copies without checking, so one index out of range refuses the whole call before
  // anything is drawn.
  for (std::uint16_t index : indices) {
    long long at = base + static_cast<long long>(index) * m_streamStride;
    if (static_cast<std::size_t>(at) + sizeof(RasterVertex) > m_stream->size())
      return D3DERR_INVALIDCALL;
  }
  return DrawStrip(m_stream->data() + base, m_streamStride, indices.data(), indexCount, count,
                   type);
}

HRESULT IDirect3DDevice9::GetRenderTargetData(IDirect3DSurface9* renderTarget,
                                              IDirect3DSurface9* system) {
  // Equal sizes are required because the pixels are copied as one run, without going row by row.
  if (!renderTarget || !system || !renderTarget->IsRenderTarget() ||
      renderTarget->width() != system->width() || renderTarget->height() != system->height())
    return D3DERR_INVALIDCALL;
  const std::uint32_t* from = static_cast<const IDirect3DSurface9*>(renderTarget)->pixels();
  std::copy(from, from + static_cast<std::size_t>(system->width()) * system->height(), system->pixels());
  return D3D_OK;
}

HRESULT IDirect3DDevice9::UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect,
                                        IDirect3DSurface9* dest, const POINT* destPoint) {
  if (!source || !dest) return D3DERR_INVALIDCALL;
  RECT r = sourceRect ? *sourceRect : RECT{0, 0, source->width(), source->height()};
  POINT p = destPoint ? *destPoint : POINT{0, 0};
  // The rectangle must lie within the source and its copy within the destination; nothing is
  // clipped. An empty rectangle passes and copies nothing.
  if (r.left < 0 || r.top < 0 || r.right > source->width() || r.bottom > source->height() ||
      r.left > r.right || r.top > r.bottom || p.x < 0 || p.y < 0 ||
      p.x + (r.right - r.left) > dest->width() || p.y + (r.bottom - r.top) > dest->height())
    return D3DERR_INVALIDCALL;
  const std::uint32_t* from = static_cast<const IDirect3DSurface9*>(source)->pixels();
  std::uint32_t* to = dest->RowsToWrite(p.y, p.y + (r.bottom - r.top), p.x, p.x + (r.right - r.left));
  // Rows are moved by the difference of the two tops: source rows 20 to 51 sent to y = 0 land on
  // rows 0 to 31.
  for (LONG y = r.top; y < r.bottom; ++y)
    std::copy(from + static_cast<std::size_t>(y) * source->width() + r.left,
              from + static_cast<std::size_t>(y) * source->width() + r.right,
              to + static_cast<std::size_t>(p.y + y - r.top) * dest->width() + p.x);
  return D3D_OK;
}

// Waits for the refresh, settles the held calls, closes the frame's record and hands the picture
// on. The rectangles and window passed in are not used.
HRESULT IDirect3DDevice9::Present(const RECT*, const RECT*, HWND, const void*) {
  if (m_lost) {
    ForgetFrames();
    return D3DERR_DEVICELOST;
  }
  // Full screen asks for its refresh rate; the display mode is never changed, so that rate paces
  // the presents. A window follows the display's own rate.
  if (m_params.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE)
    m_refresh.Wait(static_cast<int>(m_params.FullScreen_RefreshRateInHz ? m_params.FullScreen_RefreshRateInHz
                                                                          : AdapterRefreshRate()));
  // All three counts must agree: a frame that stops after 3 of last frame's 5 calls matches so far
  // but is a different picture, so its calls are drawn.
  if (m_bHolding && m_nHeld > 0 && m_nHeld == m_Frame.size() && m_nHeld == m_LastFrame.size() &&
      m_backBuffer->version() == m_nBackVersion) {
    // Every call repeated the last frame's: the back buffer holds this frame already.
    LetGoOfHeld(false);
    ++m_nFramesRepeated;
  }
  // After a repeated frame nothing is left to draw here. Otherwise this must run before
  // EndFrameRecord, which clears the calls it reads.
  DrawHeld();
  EndFrameRecord();
  // The sequence number rises for repeated frames too; the changed area is filled in next.
  FrameChange change{m_nFrameSource, ++m_nFrameSequence, 0, 0, 0, 0};
  m_backBuffer->TakeChangedRows(&change.firstRow, &change.endRow, &change.firstColumn, &change.endColumn);
  const IDirect3DSurface9* back = m_backBuffer;
  const std::uint32_t* frame = back->pixels();
  // Drawing works on 32-bit pixels whatever the format. For a 16-bit back buffer they are reduced
  // to 16 bits and widened again in a separate copy, which leaves the surface itself at full
  // precision.
  if (IDirect3DSurface9::Is16Bit(back->format())) {
    // Only the rows drawn since the last present are converted again.
    const std::size_t w = static_cast<std::size_t>(back->width());
    // On the first present, or after a change of size, there is no earlier copy to build on, so
    // the change is widened to the whole picture.
    if (m_Quantised.size() != w * static_cast<std::size_t>(back->height())) {
      m_Quantised.assign(w * static_cast<std::size_t>(back->height()), 0);
      change.firstRow = 0;
      change.endRow = back->height();
      change.firstColumn = 0;
      change.endColumn = back->width();
    }
    // Whole rows are converted, even if only some of their columns changed.
    const std::size_t end = static_cast<std::size_t>(change.endRow) * w;
    for (std::size_t i = static_cast<std::size_t>(change.firstRow) * w; i < end; ++i)
      m_Quantised[i] = IDirect3DSurface9::From16(IDirect3DSurface9::To16(frame[i] | 0xFF000000u, back->format()),
                                                 back->format());
    frame = m_Quantised.data();
  }
  DeliverFrame(frame, back->width(), back->height(), change);
  return D3D_OK;
}

// Answers -1 when presents are immediate, as they are not tied to refreshes then.
int IDirect3DDevice9::refreshesSincePresent() const {
  if (m_params.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE) return -1;
  return m_refresh.RefreshesSinceLast(SleepClockTime());
}

DWORD IDirect3DDevice9::millisToRefreshAfterPresent(int n) const {
  // Immediate presents have no refresh to wait for.
  if (m_params.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE) return 0;
  return m_refresh.MillisToRefreshAfterLast(n, SleepClockTime());
}

HRESULT IDirect3DDevice9::TestCooperativeLevel() const {
  // A lost device reports that it can be reset at once; Present answers D3DERR_DEVICELOST until
  // Reset has run.
  return m_lost ? D3DERR_DEVICENOTRESET : D3D_OK;
}

// Brings a lost device back and applies new parameters. Bound textures, buffers and states stay as
// they are; only the scene, the back buffer and the render target start afresh.
HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* params) {
  if (!params || !ValidFormat(params->BackBufferFormat)) return D3DERR_INVALIDCALL;
  m_params = *params;
  if (m_params.BackBufferWidth == 0) m_params.BackBufferWidth = kLogicalWidth;
  if (m_params.BackBufferHeight == 0) m_params.BackBufferHeight = kLogicalHeight;
  m_inScene = false;
  m_lost = false;
  // Settles the held calls while the old back buffer, their target, still exists.
  ForgetFrames();
  CreateBackBuffer();
  return D3D_OK;
}

UINT IDirect3DDevice9::GetAvailableTextureMem() const { return kTextureMemory; }
