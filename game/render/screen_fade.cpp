/*
 * Fades the screen by drawing one black quad over the back buffer per call, its alpha taken from
 * the sine of an angle. Fading out runs the angle from 90 down to 0 and fading in runs it from 0
 * up to 90. Each call draws first and advances afterwards, and an angle that reaches its end is
 * reset for the next fade.
 */
#include "game/render/screen_fade.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/dd_vertex.h"
#include "game/render/draw_blit.h"
#include "game/render/renderer_device.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/IDirect3DVertexBuffer9.h"

#include <cmath>

namespace {

double gFadeOutAngle = 90.0;
double gFadeInAngle = 0.0;

// Colour and alpha both from the vertex: black with the overlay's alpha.
constexpr DD_STAGE kOverlayStage = {D3DTA_TEXTURE,     D3DTA_DIFFUSE, D3DTOP_SELECTARG2,
                                    D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE};

// Draws black with the alpha of brightness sin(angle) over the back buffer; false when the
// scene or the target cannot be set.
bool DrawOverlay(double angle) {
  if (!lpDTCon || !lpDevice) return false;
  DD_SURFACE& back = g_DD.sdBackBuffer;
  if (!back.lpDT) return false;
  double brightness = std::sin(angle * 3.14159265358979323846 / 180.0);
  // Angle 90 gives alpha 0 and leaves the picture untouched, 30 gives 128, and 0 gives 255, full
  // black.
  DWORD alpha = static_cast<DWORD>(255 - static_cast<int>(brightness * 255)) & 0xFF;
  if (!DDBeginScene() || !DDSetRenderTarget(&back)) return false;
  DD_VERTEX* v = nullptr;
  if (back.lpDT->lpVB && SUCCEEDED(back.lpDT->lpVB->Lock(0, 0, reinterpret_cast<void**>(&v), 0))) {
    WriteQuad(v, 0, 0, back.nWidth, back.nHeight, alpha << 24, 0.0f, 0.0f, 0.0f, 0.0f);
    back.lpDT->lpVB->Unlock();
    ApplyStageList({kOverlayStage}, nullptr);
    lpDevice->SetStreamSource(0, back.lpDT->lpVB, 0, sizeof(DD_VERTEX));
    lpDevice->SetFVF(kDDVertexFormat);
    lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  }
  DDSetRenderTarget(lpDTCon->lpRestTarget);
  return true;
}

}  // namespace

bool DDFadeOut(int step) {
  // When nothing could be drawn the angle stays, so the fade does not advance unseen.
  if (!DrawOverlay(gFadeOutAngle)) return false;
  if (gFadeOutAngle <= 0) {
    gFadeOutAngle = 90.0;
    return true;
  }
  gFadeOutAngle -= step;
  // Stopping at exactly 0 ensures a fully black frame for any positive step: 40 gives 90, 50, 10,
  // 0, and the fourth call returns true.
  if (gFadeOutAngle < 0) gFadeOutAngle = 0;
  return false;
}

bool DDFadeIn(int step) {
  if (!DrawOverlay(gFadeInAngle)) return false;
  // Tested after drawing, so true means the undarkened frame is already on the back buffer.
  if (gFadeInAngle >= 90) {
    gFadeInAngle = 0.0;
    return true;
  }
  gFadeInAngle += step;
  if (gFadeInAngle > 90) gFadeInAngle = 90;
  return false;
}
