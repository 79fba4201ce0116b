/*
 * Rectangles are filled in one of two ways: a render target gets a quad drawn through its own
 * vertex buffer, or queued while the fill batch is on, and other textures are locked and written
 * by the processor. DDFillRect makes that choice after resolving mirrors, and the clears, colour
 * fills and frames here go through it. Windows and numbers add blits on top. The direct drawing
 * paths switch the device to their target and then put lpRestTarget back.
 */
#include "game/render/draw_fill.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/DD_LOCK.h"
#include "game/render/dd_vertex.h"
#include "game/render/draw_batch.h"
#include "game/render/draw_blit.h"
#include "game/render/renderer_device.h"
#include "game/render/surface_mirror.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/IDirect3DVertexBuffer9.h"

#include <algorithm>
#include <cstdint>

bool ClearRect(DD_SURFACE* target, int x, int y, int w, int h, D3DCOLOR color) {
  if (!lpDTCon || !lpDevice || !DDBeginScene() || !DDSetRenderTarget(target)) return false;
  // D3DRECT takes corners, not a size: x 10 with w 20 becomes 10 to 30, the right edge excluded.
  D3DRECT r{x, y, x + w, y + h};
  lpDevice->Clear(1, &r, D3DCLEAR_TARGET, color, 1.0f, 0);
  DDSetRenderTarget(lpDTCon->lpRestTarget);
  return true;
}

namespace {

int FillRenderTarget(DD_SURFACE* target, int x, int y, int w, int h, D3DCOLOR color) {
  // A fill with the context's key colour on a keyed target skips both batch and blending, so its
  // pixels take exactly the value KeyClearColor gives.
  if (target->lpDT->bColorKey && color == lpDTCon->colKey)
    return ClearRect(target, x, y, w, h, KeyClearColor(target)) ? 1 : 0;
  if (FillBatchOn()) {
    AppendFill(target, x, y, w, h, color);
    return 1;
  }
  IDirect3DVertexBuffer9* vb = target->lpDT->lpVB;
  DD_VERTEX* v = nullptr;
  if (!vb || FAILED(vb->Lock(0, 0, reinterpret_cast<void**>(&v), 0))) return 0;
  WriteQuad(v, x, y, w, h, color, 0, 0, 0, 0);
  vb->Unlock();
  if (!DDBeginScene() || !DDSetRenderTarget(target)) return 0;
  lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, color);
  // Both stages select their second argument, the constant factor, so neither a bound texture nor
  // the vertex colour shows in the fill.
  lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  lpDevice->SetStreamSource(0, vb, 0, sizeof(DD_VERTEX));
  lpDevice->SetFVF(kDDVertexFormat);
  lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  DDSetRenderTarget(lpDTCon->lpRestTarget);
  return 1;
}

int FillSoftware(DD_SURFACE* target, int x, int y, int w, int h, D3DCOLOR color) {
  DD_LOCK lock;
  // The loop below writes 32-bit pixels, so any other pixel size is refused.
  if (!lock.DDLockSurface(target, g_DD.nColorBits) || lock.nBytes != 4) return 0;
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min({x + w, target->nWidth, lock.nWidth});
  int y1 = std::min({y + h, target->nHeight, lock.nHeight});
  // With x -5 and w 20, columns 0 to 14 are written. The max turns a rectangle wholly off the
  // surface into an empty range instead of a reversed one.
  for (int j = y0; j < y1; ++j) std::fill(lock.Row32(j) + x0, lock.Row32(j) + std::max(x0, x1), color);
  return 1;
}

}  // namespace

int DDFillRect(DD_SURFACE* target, int x, int y, int w, int h, D3DCOLOR color) {
  if (!target || !lpDTCon || !lpDevice) return 0;
  ResolveMirror(target);
  if (!target->lpDT || !target->lpDT->lpSurface) return 0;
  if (target->lpDT->bRenderTarget) return FillRenderTarget(target, x, y, w, h, color);
  return FillSoftware(target, x, y, w, h, color);
}

int DDClear(DD_SURFACE* target, D3DCOLOR color) {
  if (!target) return 0;
  // Only the size is read from the resolved surface; DDFillRect resolves the target again itself.
  DD_SURFACE* resolved = target;
  ResolveMirror(resolved);
  return DDFillRect(target, 0, 0, resolved->nWidth, resolved->nHeight, color);
}

int DDFillRectRgb(DD_SURFACE* target, int x, int y, int w, int h, int red, int green, int blue) {
  // Each component keeps its low 8 bits and is not clamped: 256 becomes 0 and -1 becomes 255.
  D3DCOLOR color = 0xFF000000u | ((static_cast<DWORD>(red) & 0xFF) << 16) |
                   ((static_cast<DWORD>(green) & 0xFF) << 8) | (static_cast<DWORD>(blue) & 0xFF);
  return DDFillRect(target, x, y, w, h, color);
}

void DDFrameRect(DD_SURFACE* target, int x, int y, int w, int h, int t, D3DCOLOR color) {
  DDFillBatchBegin();
  DDFillRect(target, x, y, w, t, color);
  DDFillRect(target, x, y + h - t, w, t, color);
  DDFillRect(target, x, y, t, h, color);
  // The bars lie inside the rectangle: x 0, w 100 and t 2 put this one on columns 98 and 99.
  DDFillRect(target, x + w - t, y, t, h, color);
  DDFillBatchEnd();
}

void DDDrawWindow(DD_SURFACE* target, int x, int y, int w, int h, DD_SURFACE* skin, int t,
                  D3DCOLOR frameColor) {
  DDBltFast(target, x, y, w, h, skin, 0, 0, 1);
  // The frame lies outside the window area: w 100 with t 2 gives a frame 104 wide, starting at x -
  // 2.
  DDFrameRect(target, x - t, y - t, w + 2 * t, h + 2 * t, t, frameColor);
}

int DDDrawNumber(DD_SURFACE* target, int x, int y, int dw, int dh, DD_SURFACE* sheet, int sx,
                 int sy, int keyFlags, int value, int minDigits, int centre) {
  if (value < 0) return 0;
  char digits[16];
  int count = 0;
  // Digits are stored lowest first, and the do loop gives 0 its one digit.
  do {
    digits[count++] = static_cast<char>(value % 10);
    value /= 10;
  } while (value > 0);
  int shift = 0;
  if (count < minDigits) {
    // Missing digits leave a gap, not zeros: 42 with minDigits 4 and dw 8 starts 16 pixels in, or
    // 8 when centred.
    shift = (minDigits - count) * dw;
    if (centre) shift /= 2;
  }
  for (int i = 0; i < count; ++i) {
    int d = digits[count - 1 - i];
    DDBltFast(target, x + shift + i * dw, y, dw, dh, sheet, sx + dw * d, sy, keyFlags);
  }
  return count;
}
