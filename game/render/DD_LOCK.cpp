/*
 * Gives callers a pointer to a surface's pixels. The back buffer and surfaces that are not render
 * targets are locked directly; other render targets go through their system-memory copy. The
 * descriptor is remembered only after a successful lock, and unlocking reads it to take the
 * matching way back, so it and its texture must stay alive until then.
 */
#include "game/render/DD_LOCK.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/surface_mirror.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "shared/boxes/message_box.h"

namespace {

bool IsBackBuffer(const DD_SURFACE* sd) { return sd->szSurfaceType == "BackBuffer"; }

}  // namespace

bool DD_LOCK::DDLockSurface(DD_SURFACE* sd, int) {
  // An object holds one lock at a time; the earlier one is ended even if the new one then fails.
  DDUnlockSurface();
  ResolveMirror(sd);
  if (!sd || !sd->lpDT || !sd->lpDT->lpSurface || !lpDevice) return false;
  DD_TEXTURE& dt = *sd->lpDT;
  nBits = dt.nBits;
  nBytes = dt.nBits / 8;
  D3DLOCKED_RECT lock{};
  IDirect3DSurface9* locked = dt.lpSurface;
  if (dt.bRenderTarget && !IsBackBuffer(sd)) {
    if (!dt.lpSystemSurface ||
        FAILED(lpDevice->GetRenderTargetData(dt.lpSurface, dt.lpSystemSurface))) {
      ECSP("FAILED( lpDevice->GetRenderTargetData(lpSD->lpDT->lpSurface,lpSD->lpDT->lpSystemSurface) )");
      return false;
    }
    locked = dt.lpSystemSurface;
    if (FAILED(locked->LockRect(&lock, nullptr, 0))) {
      ECSP("FAILED( lpSD->lpDT->lpSystemSurface->LockRect(&lock, NULL, 0) )");
      return false;
    }
  } else if (FAILED(locked->LockRect(&lock, nullptr, 0))) {
    ECMSP("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
    return false;
  }
  pBits = lock.pBits;
  // Bytes become pixels: a pitch of 4096 bytes at 4 bytes per pixel gives 1024.
  nPitch = nBytes > 0 ? lock.Pitch / nBytes : 0;
  nWidth = locked->width();
  nHeight = locked->height();
  m_lpSD = sd;
  return true;
}

void DD_LOCK::DDUnlockSurface() {
  if (!m_lpSD) return;
  DD_TEXTURE& dt = *m_lpSD->lpDT;
  // Tested before bRenderTarget, in step with DDLockSurface, which locks the back buffer directly
  // whatever that flag says.
  if (IsBackBuffer(m_lpSD)) {
    if (FAILED(dt.lpSurface->UnlockRect()))
      ECSP("Back :: D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
  } else if (dt.bRenderTarget) {
    if (FAILED(dt.lpSystemSurface->UnlockRect()))
      ECSP("D3D_OK != m_lpSD->lpDT->lpSystemSurface->UnlockRect();");
    // Follows the unlock because the device cannot copy from a locked surface. The whole surface
    // goes back, even after a lock used only for reading.
    if (FAILED(lpDevice->UpdateSurface(dt.lpSystemSurface, nullptr, dt.lpSurface, nullptr)))
      ECSP("FAILED( lpDevice->UpdateSurface(m_lpSD->lpDT->lpSystemSurface, NULL, "
           "m_lpSD->lpDT->lpSurface, NULL)");
  } else if (FAILED(dt.lpSurface->UnlockRect())) {
    ECSP("D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
  }
  // Makes a second call, such as the destructor's, do nothing.
  m_lpSD = nullptr;
  pBits = nullptr;
}
