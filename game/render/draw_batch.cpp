/*
 * Queues sprites and fills while a batch is on and draws them at its end in runs, so that one
 * buffer fill and one state setup serve many quads. DDBlt hands over clipped rectangles through
 * AppendSprite; DDBatchEnd then cuts the list wherever the state of neighbouring entries differs
 * and gives each stretch to DrawSpriteRun. Fills take the same path with their own list. Both
 * kinds write into the same per-thread buffer pair, which is refilled for each run. A batch must
 * be begun before entries are appended, because beginning one empties its list.
 */
#include "game/render/draw_batch.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/dd_vertex.h"
#include "game/render/draw_blit.h"
#include "game/render/renderer_device.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/IDirect3DVertexBuffer9.h"
#include "shared/log/report_log.h"

#include <cstdint>
#include <algorithm>
#include <vector>

namespace {

// Colour, texture factor and stage are copied at the time of the call, because DDBltColor puts the
// context back to its defaults right after queueing. The surfaces are held as plain pointers and
// must stay alive until the batch ends.
struct SpriteEntry {
  int nSeq;
  DD_SURFACE* lpTarget;
  DD_SURFACE* lpSource;
  int x, y, w, h, sx, sy, sw, sh;
  int nKeyFlags;
  D3DCOLOR colVertex;
  D3DCOLOR colTextureFactor;
  DD_STAGE stage;
  int nReserved;

  // Compares what DrawSpriteRun reads from the first entry only, so a state field added to the
  // entry has to be compared here too. Rectangles may differ, as they are written per quad.
  bool SameRun(const SpriteEntry& o) const {
    return lpTarget == o.lpTarget && lpSource == o.lpSource && colVertex == o.colVertex &&
           colTextureFactor == o.colTextureFactor && nKeyFlags == o.nKeyFlags &&
           stage == o.stage && nReserved == o.nReserved;
  }
};

struct FillEntry {
  DD_SURFACE* lpTarget;
  int x, y, w, h;
  D3DCOLOR color;
};

struct SpriteBatch {
  bool bOn = false;
  int nSeq = 0;
  std::vector<SpriteEntry> entries;
};

struct FillBatch {
  bool bOn = false;
  std::vector<FillEntry> entries;
};

SpriteBatch gSprites;
FillBatch gFills;

// 16-bit indices address at most 16384 quads per buffer.
constexpr std::size_t kMaxRunQuads = 16384;

// The buffers the runs are drawn from: 4 vertices and 4 indices per quad. The device copies a
// run's vertices as it draws them, so one pair per thread serves every run; it grows to the
// largest run, its indices 0, 1, 2, ... written as it grows.
struct RunBuffers {
  IDirect3DVertexBuffer9* vb = nullptr;
  IDirect3DIndexBuffer9* ib = nullptr;
  std::size_t capacity = 0;  // quads
  ~RunBuffers() { Release(); }
  void Release() {
    if (vb) vb->Release();
    if (ib) ib->Release();
    vb = nullptr;
    ib = nullptr;
    capacity = 0;
  }
  // The vertices of `quads` quads to write; null when the buffers could not be made.
  DD_VERTEX* Vertices(std::size_t quads) {
    // Growth at least doubles: with room for 100 quads, a request for 120 makes 200 and one for
    // 300 makes 300. The cap could return less than was asked for, so callers must keep a run
    // within kMaxRunQuads.
    if (quads > capacity && !Grow(std::min(std::max(quads, 2 * capacity), kMaxRunQuads)))
      return nullptr;
    DD_VERTEX* v = nullptr;
    vb->Lock(0, 0, reinterpret_cast<void**>(&v), 0);
    return v;
  }
  void Unlock() { vb->Unlock(); }
  void Draw(std::size_t quads) {
    lpDevice->SetStreamSource(0, vb, 0, sizeof(DD_VERTEX));
    lpDevice->SetIndices(ib);
    lpDevice->SetFVF(kDDVertexFormat);
    // Each quad is a strip of its own, since one long strip would join neighbouring quads with
    // extra triangles. Quad 2 starts at index 8 and uses vertices 8 to 11.
    for (UINT k = 0; k < quads; ++k)
      lpDevice->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 4 * k, 4, 4 * k, 2);
    // Unbinding drops the device's references, so the pair is not kept alive by the device when
    // Grow replaces it.
    lpDevice->SetIndices(nullptr);
    lpDevice->SetStreamSource(0, nullptr, 0, 0);
  }

 private:
  bool Grow(std::size_t quads) {
    // The old vertices are not carried over; a run is written in full after its buffer is
    // obtained. The capacity stays 0 until both buffers exist, so a failed growth is tried again
    // by the next run.
    Release();
    UINT n = static_cast<UINT>(quads);
    // 112 bytes are four vertices of 28; the 8 bytes per quad below are four 16-bit indices.
    if (FAILED(lpDevice->CreateVertexBuffer(112 * n, D3DUSAGE_WRITEONLY, kDDVertexFormat,
                                            D3DPOOL_MANAGED, &vb, nullptr))) {
      vb = nullptr;
      WriteReport("CreateVertexBuffer Err");
      return false;
    }
    if (FAILED(lpDevice->CreateIndexBuffer(8 * n, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                           D3DPOOL_MANAGED, &ib, nullptr))) {
      ib = nullptr;
      // The vertex buffer goes as well, so that the pair is either complete or absent.
      Release();
      return false;
    }
    std::uint16_t* index = nullptr;
    ib->Lock(0, 0, reinterpret_cast<void**>(&index), 0);
    // At the limit of 16384 quads the last index is 65535, the highest that 16 bits hold.
    for (UINT i = 0; i < 4 * n; ++i) index[i] = static_cast<std::uint16_t>(i);
    ib->Unlock();
    capacity = quads;
    return true;
  }
};

thread_local RunBuffers tRunBuffers;

void DrawSpriteRun(const SpriteEntry* run, std::size_t n) {
  const SpriteEntry& first = run[0];
  DD_SURFACE* src = first.lpSource;
  float tw = static_cast<float>(src->nTexWidth), th = static_cast<float>(src->nTexHeight);
  DD_VERTEX* v = tRunBuffers.Vertices(n);
  if (!v) return;
  for (std::size_t i = 0; i < n; ++i) {
    const SpriteEntry& e = run[i];
    WriteQuad(v + 4 * i, e.x, e.y, e.w, e.h, e.colVertex, e.sx / tw, e.sy / th,
              (e.sx + e.sw) / tw, (e.sy + e.sh) / th);
  }
  tRunBuffers.Unlock();
  if (!DDBeginScene() || !DDSetRenderTarget(first.lpTarget)) return;
  for (std::size_t i = 0; i < n; ++i) {
    const SpriteEntry& e = run[i];
    // As in a direct DDBlt, an opaque copy of a colour-keyed image first clears the rectangle it
    // is going to cover.
    if (e.nKeyFlags == 0 && src->lpDT->bColorKey) {
      D3DRECT r{e.x, e.y, e.x + e.w, e.y + e.h};
      lpDevice->Clear(1, &r, D3DCLEAR_TARGET, KeyClearColor(e.lpTarget), 1.0f, 0);
    }
  }
  // The one-element list is kept between runs to save an allocation for each of them.
  thread_local std::vector<DD_STAGE> stage(1);
  stage[0] = first.stage;
  ApplyStageList(stage, src->lpDT->lpTexture);
  tRunBuffers.Draw(n);
  DDSetRenderTarget(lpDTCon->lpRestTarget);
}

void DrawFillRun(const FillEntry* run, std::size_t n) {
  DD_VERTEX* v = tRunBuffers.Vertices(n);
  if (!v) return;
  for (std::size_t i = 0; i < n; ++i)
    WriteQuad(v + 4 * i, run[i].x, run[i].y, run[i].w, run[i].h, run[i].color, 0, 0, 0, 0);
  tRunBuffers.Unlock();
  if (!DDBeginScene() || !DDSetRenderTarget(run[0].lpTarget)) return;
  // The second argument, the vertex colour, is passed through alone, so the zero texture
  // coordinates of the fill quads have no effect on the colour.
  lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  tRunBuffers.Draw(n);
  DDSetRenderTarget(lpDTCon->lpRestTarget);
}

}  // namespace

bool SpriteBatchOn() { return gSprites.bOn; }
bool FillBatchOn() { return gFills.bOn; }

void DDBatchBegin(int) {
  gSprites.bOn = true;
  gSprites.nSeq = 0;
  gSprites.entries.clear();
}

void AppendSprite(DD_SURFACE* target, int x, int y, int w, int h, DD_SURFACE* source, int sx,
                  int sy, int sw, int sh, int keyFlags) {
  // Needs a context with at least one stage; only the first stage is recorded, and DrawSpriteRun
  // applies only that one.
  gSprites.entries.push_back(SpriteEntry{gSprites.nSeq++, target, source, x, y, w, h, sx, sy, sw,
                                         sh, keyFlags, lpDTCon->colVertex,
                                         lpDTCon->colTextureFactor, lpDTCon->stages.front(), 0});
}

// Returns the number of queued entries, whether or not a device was there to draw them. Entries
// with states A A B A make runs of 2, 1 and 1: the last A is not pulled forward, as that would
// draw it before B.
int DDBatchEnd() {
  int drawn = static_cast<int>(gSprites.entries.size());
  if (lpDTCon && lpDevice) {
    // The runs set their own stage; the context's list is what it was before the batch.
    thread_local std::vector<DD_STAGE> saved;
    saved = lpDTCon->stages;
    const auto& list = gSprites.entries;
    for (std::size_t start = 0; start < list.size();) {
      std::size_t end = start + 1;
      while (end < list.size() && end - start < kMaxRunQuads && list[end].SameRun(list[start]))
        ++end;
      DrawSpriteRun(&list[start], end - start);
      start = end;
    }
    lpDTCon->stages = saved;
  }
  gSprites.entries.clear();
  gSprites.bOn = false;
  return drawn;
}

void DDFillBatchBegin() {
  gFills.bOn = true;
  gFills.entries.clear();
}

void AppendFill(DD_SURFACE* target, int x, int y, int w, int h, D3DCOLOR color) {
  gFills.entries.push_back(FillEntry{target, x, y, w, h, color});
}

// Only the target, or the size limit, splits fills. The colour travels in the vertices, so a red
// and a blue rectangle on one target share a run.
void DDFillBatchEnd() {
  if (lpDTCon && lpDevice) {
    const auto& list = gFills.entries;
    for (std::size_t start = 0; start < list.size();) {
      std::size_t end = start + 1;
      while (end < list.size() && end - start < kMaxRunQuads &&
             list[end].lpTarget == list[start].lpTarget)
        ++end;
      DrawFillRun(&list[start], end - start);
      start = end;
    }
  }
  // Emptied even without a device, so that old surface pointers do not linger in the list.
  gFills.entries.clear();
  gFills.bOn = false;
}
