/*
 * Brings a lost drawing device back in a fixed order: whatever holds device memory is let go, the
 * device is reset, then render states, back buffer, surfaces and fonts are set up on it again. The
 * restore registry drives both the release and the rebuild of surfaces, so a surface that is not
 * in it takes part in neither. When a reset is not possible yet, the work stops with the textures
 * already released, and a later call starts again from the top.
 */
#include "game/render/device_restore.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/renderer_device.h"
#include "game/render/surface_create.h"
#include "game/text/Font.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "platform/gfx/IDirect3DTexture9.h"
#include "shared/boxes/message_box.h"
#include "shared/containers/format_string.h"
#include "shared/log/report_log.h"

#include <cstdarg>
#include <string>

namespace {

std::function<void()> gShowWindow;

void ReleaseDeviceTextures() {
  for (DD_SURFACE* sd : RestoreRegistry()) {
    DD_TEXTURE* dt = sd->lpDT;
    // System-memory textures live through a Direct3D 9 reset and keep their objects; default-pool
    // resources must be gone before it.
    if (!dt || dt->nMemoryType == DTMEMORYTYPE_SYSTEM) continue;
    if (dt->lpTexture) dt->lpTexture->Release();
    if (dt->lpSurface) dt->lpSurface->Release();
    // The nulls keep a repeated attempt from releasing the same object twice when the last one
    // stopped before the rebuild.
    dt->lpTexture = nullptr;
    dt->lpSurface = nullptr;
  }
}

void RecreateSurfaces() {
  auto& registry = RestoreRegistry();
  // Copy: re-creation must not walk a registry that it changes.
  std::vector<DD_SURFACE*> list = registry;
  int i = 0;
  for (DD_SURFACE* sd : list) {
    ECSP("i = %d lpSD->szSurfaceType = %s lpSD->szFileName = %s Size = (%d,%d)", i++,
                  sd->szSurfaceType.c_str(), sd->szFileName.c_str(), sd->nWidth, sd->nHeight);
    DD_TEXTURE* dt = sd->lpDT;
    if (!dt) continue;
    // Nothing is created for a mirror; it only takes over the size of the surface it points to.
    if (sd->lpMirror) {
      sd->nWidth = sd->lpMirror->nWidth;
      sd->nHeight = sd->lpMirror->nHeight;
      continue;
    }
    bool ok;
    // The file name "E" marks a surface with no file to load: it is created empty at its present
    // size and flagged, since its pixels are gone.
    if (sd->szFileName != "E") {
      ok = DDCreateSurfaceFromFile(sd, sd->szFileName, dt->bColorKey ? 1 : 0, g_DD.nColorBits,
                                   sd->nKind, dt->nMemoryType, 0, 0, sd->nFrameWidth,
                                   sd->nFrameHeight, 1) == 0;
    } else {
      ok = DDCreateSurface(sd, sd->nWidth, sd->nHeight, dt->bColorKey ? 1 : 0, sd->nKind,
                           dt->nMemoryType, 0, 1);
      sd->bContentLost = 1;
    }
    if (!ok) ECSP("Err");
  }
}

}  // namespace

void SetRestoreShowHook(std::function<void()> show) { gShowWindow = std::move(show); }

bool DDRestoreDevice() {
  if (!lpDTCon || !lpDevice) return false;
  ECSP("Restore In");
  ReleaseDeviceTextures();
  int i = 0;
  for (Font* font : FontList()) {
    ECSP("Font i = %d", i++);
    font->OnLostDevice();
  }
  // Reset fails while a reference to the back buffer is still held.
  DD_SURFACE& back = g_DD.sdBackBuffer;
  if (back.lpDT && back.lpDT->lpSurface) {
    back.lpDT->lpSurface->Release();
    back.lpDT->lpSurface = nullptr;
  }
  ECSP("a-");
  if (lpDevice->TestCooperativeLevel() != D3DERR_DEVICENOTRESET) {
    ECSP("復旧失敗…リセット可能な状態ではありません…");
    return false;
  }
  ECSP("a");
  if (FAILED(lpDevice->Reset(&lpDTCon->d3dpp))) return false;
  // A reset returns the device's render states to their defaults, so they have to be set before
  // anything draws.
  DDSetRenderStates();
  if (back.lpDT) lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back.lpDT->lpSurface);
  lpDTCon->bInScene = false;
  RecreateSurfaces();
  for (Font* font : FontList()) font->OnResetDevice();
  if (!g_DD.bWindowed && gShowWindow) gShowWindow();
  ECSP("Restore Out");
  return true;
}

void CloseOnError(HWND window, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  FormatStringV(text, format, args);
  va_end(args);
  if (IsECEnabled()) WriteEC(text.c_str());
  PostCloseWindow(window);
}
