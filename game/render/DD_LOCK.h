#pragma once
// Software access to a descriptor's pixels. A render-target texture is copied into its
// system-memory surface and locked there; unlocking copies it back. The lock is released when
// the object goes out of scope.

#include "game/render/DD_SURFACE.h"

class DD_LOCK {
 public:
  DD_LOCK() = default;
  ~DD_LOCK() { DDUnlockSurface(); }
  DD_LOCK(const DD_LOCK&) = delete;
  DD_LOCK& operator=(const DD_LOCK&) = delete;

  // `bits` is the screen depth the caller draws for; the pixel size is the texture's own.
  bool DDLockSurface(DD_SURFACE* sd, int bits);
  void DDUnlockSurface();

  void* pBits = nullptr;   // first pixel
  int nPitch = 0;          // pixels per row
  int nBits = 0;
  int nBytes = 0;          // bytes per pixel
  int nWidth = 0;          // size of the locked surface
  int nHeight = 0;

  unsigned* Row32(int y) const { return static_cast<unsigned*>(pBits) + static_cast<long>(y) * nPitch; }

 private:
  DD_SURFACE* m_lpSD = nullptr;
};
