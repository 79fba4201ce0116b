/*
 * Draws a rectangle of one surface onto another by one of two routes. DDBlt first replaces mirrors
 * by the surfaces behind them; it then copies pixels on the processor when the target is no render
 * target or the source lies in system memory, and otherwise clips the rectangles and queues or
 * draws a textured quad. The quad takes its colour and stages from the shared context, which
 * DDBltColor sets around a single call; the pixel copy uses neither. DDBltFast is the unscaled
 * form, and the effects and the sprite batch build on these functions.
 */
#include "game/render/draw_blit.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/DD_LOCK.h"
#include "game/render/dd_vertex.h"
#include "game/render/draw_batch.h"
#include "game/render/draw_fill.h"
#include "game/render/renderer_device.h"
#include "game/render/surface_mirror.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "platform/gfx/IDirect3DVertexBuffer9.h"

#include <algorithm>
#include <cstdint>

namespace {

// Either object is enough. Device textures have neither between a lost device and its rebuild, so
// blits with them then draw nothing.
bool HasTexture(const DD_SURFACE* sd) {
  return sd && sd->lpDT && (sd->lpDT->lpTexture || sd->lpDT->lpSurface);
}

std::uint16_t Pack16(std::uint32_t argb) { return static_cast<std::uint16_t>(PackScreenColor(argb)); }

// One source index per destination step; -1 where the step reads outside the source.
int SourceIndex(int i, int len, int s, int slen, int limit) {
  // Picks the nearest source pixel by truncation: with 4 pixels over 8 steps, step 5 reads offset
  // 5 * 4 / 8 = 2. A negative length runs leftwards from the exclusive right edge: with s = 4 and
  // slen = -4, step 0 reads pixel 3 and step 7 reads pixel 0. The product is 64-bit so that large
  // sizes cannot overflow it.
  long long n = static_cast<long long>(i) * slen / len;
  long long at = slen > 0 ? s + n : s + n - 1;
  if (slen > 0 && n >= slen) return -1;
  if (slen < 0 && !(slen < n && n <= 0)) return -1;
  return (at < 0 || at >= limit) ? -1 : static_cast<int>(at);
}

int SoftwareBlt(DD_SURFACE* target, int x, int y, int w, int h, DD_SURFACE* source, int sx,
                int sy, int sw, int sh, int keyFlags) {
  if (w <= 0 || h <= 0 || sw == 0 || sh == 0) return 0;
  DD_LOCK dst, srcLock;
  if (!dst.DDLockSurface(target, g_DD.nColorBits)) return 0;
  // A copy within one surface reads through the lock it writes with, instead of locking the
  // surface a second time.
  const DD_LOCK* src = &dst;
  if (source != target) {
    if (!srcLock.DDLockSurface(source, g_DD.nColorBits)) return 0;
    src = &srcLock;
  }
  // The source must have four bytes per pixel; the target may have four, or two, in which case the
  // colour is packed on writing.
  if (src->nBytes != 4) return 0;
  // The surface's size and the locked size can differ, so the smaller one bounds each access.
  int srcW = std::min(source->nWidth, src->nWidth), srcH = std::min(source->nHeight, src->nHeight);
  int dstW = std::min(target->nWidth, dst.nWidth), dstH = std::min(target->nHeight, dst.nHeight);
  for (int j = 0; j < h; ++j) {
    int ty = y + j;
    if (ty < 0 || ty >= dstH) continue;
    int row = SourceIndex(j, h, sy, sh, srcH);
    if (row < 0) continue;
    const std::uint32_t* s = src->Row32(row);
    for (int i = 0; i < w; ++i) {
      int tx = x + i;
      if (tx < 0 || tx >= dstW) continue;
      int col = SourceIndex(i, w, sx, sw, srcW);
      if (col < 0) continue;
      std::uint32_t c = s[col];
      // There is no blending on this route: a keyed copy drops pixels with alpha 0, and a pixel
      // with any other alpha replaces the target pixel whole.
      if (keyFlags == 1 && (c >> 24) == 0) continue;
      if (dst.nBytes == 4) dst.Row32(ty)[tx] = c;
      else if (dst.nBytes == 2)
        static_cast<std::uint16_t*>(dst.pBits)[static_cast<long>(ty) * dst.nPitch + tx] = Pack16(c);
    }
  }
  return 1;
}

}  // namespace

D3DCOLOR KeyClearColor(const DD_SURFACE* target) {
  return target->szSurfaceType == "BackBuffer" ? lpDTCon->colKey : lpDTCon->colClear;
}

void ApplyStageList(const std::vector<DD_STAGE>& stages, IDirect3DTexture9* texture) {
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const DD_STAGE& s = stages[i];
    DWORD stage = static_cast<DWORD>(i);
    // The texture factor is one value for the whole device, so it is set only when a stage reads
    // it.
    if (s.dwColorArg1 == D3DTA_TFACTOR || s.dwColorArg2 == D3DTA_TFACTOR)
      lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, lpDTCon->colTextureFactor);
    lpDevice->SetTextureStageState(stage, D3DTSS_COLORARG1, s.dwColorArg1);
    lpDevice->SetTextureStageState(stage, D3DTSS_COLORARG2, s.dwColorArg2);
    lpDevice->SetTextureStageState(stage, D3DTSS_COLOROP, s.dwColorOp);
    lpDevice->SetTextureStageState(stage, D3DTSS_ALPHAOP, s.dwAlphaOp);
    lpDevice->SetTextureStageState(stage, D3DTSS_ALPHAARG1, s.dwAlphaArg1);
    lpDevice->SetTextureStageState(stage, D3DTSS_ALPHAARG2, s.dwAlphaArg2);
    lpDevice->SetTexture(stage, texture);
  }
}

bool DDClipRects(DD_SURFACE* target, int& x, int& y, int& w, int& h, DD_SURFACE* source, int& sx,
                 int& sy, int& sw, int& sh) {
  if (!target || !source || w <= 0 || h <= 0 || sw == 0 || sh == 0) return false;
  // The signs are kept because clipping can push a length past zero: a 32-wide image at x = 700 on
  // a 640-wide target gets sw = 640 - 700 = -60. The final test sees the changed sign and rejects
  // it, rather than taking it for a mirrored blit.
  bool positiveW = sw > 0, positiveH = sh > 0;
  if (sw == w && sh == h) {
    if (sx < 0) sw += sx, sx = 0;
    if (sy < 0) sh += sy, sy = 0;
    if (sx + sw > source->nWidth) sw = source->nWidth - sx;
    if (sy + sh > source->nHeight) sh = source->nHeight - sy;
    // What hangs over the left edge is skipped in the source too: x = -10 with sx = 0 and 32
    // pixels becomes x = 0, sx = 10 and 22 pixels.
    if (x < 0) sx -= x, sw += x, x = 0;
    else if (x + sw > target->nWidth) sw = target->nWidth - x;
    if (y < 0) sy -= y, sh += y, y = 0;
    else if (y + sh > target->nHeight) sh = target->nHeight - y;
    w = sw;
    h = sh;
  } else {
    // Scaled: only the source is clipped; the destination keeps the fraction that remains.
    auto clip = [](int& s, int& len, int limit, int& dlen) {
      int lo = len > 0 ? s : s + len, hi = len > 0 ? s + len : s;
      int oldSpan = hi - lo;
      lo = std::max(lo, 0);
      hi = std::min(hi, limit);
      int span = hi - lo;
      if (span <= 0) {
        len = 0;
        return;
      }
      // A source of 64 starting at -16 keeps 48 pixels, so a destination of 128 shrinks to 128 *
      // 48 / 64 = 96.
      dlen = static_cast<int>(static_cast<long long>(dlen) * span / oldSpan);
      // A mirrored rectangle is described by its right edge and a negative length, so its start
      // becomes the clipped upper end.
      if (len > 0) s = lo, len = span;
      else s = hi, len = -span;
    };
    clip(sx, sw, source->nWidth, w);
    clip(sy, sh, source->nHeight, h);
  }
  return (sw > 0) == positiveW && sw != 0 && (sh > 0) == positiveH && sh != 0 && w > 0 && h > 0;
}

int DDBlt(DD_SURFACE* target, int x, int y, int w, int h, DD_SURFACE* source, int sx, int sy,
          int sw, int sh, int keyFlags) {
  if (!lpDTCon || !lpDevice) return 0;
  // Has to come before ResolveMirror, while `source` still points to the mirror whose rectangle is
  // being converted.
  MirrorSourceRect(source, sx, sy, sw, sh);
  if (!target || !source) return 0;
  ResolveMirror(target);
  ResolveMirror(source);
  if (!HasTexture(target) || !HasTexture(source)) return 0;
  // This route copies at once, even while a sprite batch is on, and does its own bounds checks
  // pixel by pixel.
  if (!target->lpDT->bRenderTarget || source->lpDT->nMemoryType == DTMEMORYTYPE_SYSTEM)
    return SoftwareBlt(target, x, y, w, h, source, sx, sy, sw, sh, keyFlags);
  if (!source->lpDT->lpTexture || !source->lpDT->lpVB) return 0;
  if (!DDClipRects(target, x, y, w, h, source, sx, sy, sw, sh)) return 0;
  if (SpriteBatchOn()) {
    AppendSprite(target, x, y, w, h, source, sx, sy, sw, sh, keyFlags);
    return 1;
  }
  DD_VERTEX* v = nullptr;
  // A direct draw rewrites the vertex buffer that belongs to the source; queued sprites use the
  // batch's buffers instead.
  if (FAILED(source->lpDT->lpVB->Lock(0, 0, reinterpret_cast<void**>(&v), 0))) return 0;
  // Coordinates are fractions of the texture's size, not the image's: pixel 100 of a 128-wide
  // texture is 0.78125. With a negative sw the right edge gets the smaller value, which flips the
  // picture.
  float tw = static_cast<float>(source->nTexWidth), th = static_cast<float>(source->nTexHeight);
  WriteQuad(v, x, y, w, h, lpDTCon->colVertex, sx / tw, sy / th, (sx + sw) / tw, (sy + sh) / th);
  source->lpDT->lpVB->Unlock();
  if (!DDBeginScene() || !DDSetRenderTarget(target)) return 0;
  // Transparent pixels of the quad would let the old picture show through, so an opaque copy wipes
  // its rectangle first.
  if (keyFlags == 0 && source->lpDT->bColorKey) {
    D3DRECT r{x, y, x + w, y + h};
    lpDevice->Clear(1, &r, D3DCLEAR_TARGET, KeyClearColor(target), 1.0f, 0);
  }
  ApplyStageList(lpDTCon->stages, source->lpDT->lpTexture);
  lpDevice->SetStreamSource(0, source->lpDT->lpVB, 0, sizeof(DD_VERTEX));
  lpDevice->SetFVF(kDDVertexFormat);
  lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  DDSetRenderTarget(lpDTCon->lpRestTarget);
  return 1;
}

// Passing the destination size as the source size selects the unscaled branch of DDClipRects.
int DDBltFast(DD_SURFACE* target, int x, int y, int w, int h, DD_SURFACE* source, int sx, int sy,
              int keyFlags) {
  return DDBlt(target, x, y, w, h, source, sx, sy, w, h, keyFlags);
}

int DDBltColor(DD_SURFACE* target, int x, int y, int w, int h, DD_SURFACE* source, int sx,
               int sy, int keyFlags, const DD_BLEND& blend) {
  if (!lpDTCon) return 0;
  // The blit reads these from the context, either while drawing or while queueing, so they can be
  // changed back straight after it. They go back to opaque white and the default stage, not to
  // what the caller had set before.
  lpDTCon->colVertex = blend.dwColor;
  lpDTCon->stages.assign(1, blend.stage);
  int result = DDBltFast(target, x, y, w, h, source, sx, sy, keyFlags);
  lpDTCon->colVertex = 0xFFFFFFFFu;
  lpDTCon->stages.assign(1, kDefaultStage);
  return result;
}
