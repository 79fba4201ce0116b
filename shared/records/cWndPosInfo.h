#pragma once
// The stored placement of one Editor window; restored at creation when valid. Held by the
// Editor's configuration.

#include "shared/files/cSerial.h"

#include <functional>

class cWndPosInfo : public cSerial {
 public:
  int m_bValid;
  int m_nX;
  int m_nY;
  int m_nWidth;
  int m_nHeight;
  int m_nReserved;  // 1 from the constructor; read by nothing

  cWndPosInfo();
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // Reads the placement, then keeps its position on the screen.
  void Load(HANDLE file) override;

  void Set(int x, int y, int width, int height);
  // Whether the placement is one to restore: stored, and of a size a window can have (a record of
  // no width or height was never a window's, and restoring it would put a window of its
  // smallest size at the stored corner).
  bool IsUsable() const { return m_bValid && m_nWidth > 0 && m_nHeight > 0; }
  // x into 0 .. the full-screen client width, y into 0 .. its height.
  void ClampToScreen();

  // The full-screen client area that ClampToScreen uses; the Editor's window layer installs the
  // real one (the default is 640 x 480).
  static void SetScreenSizeQuery(std::function<void(int& width, int& height)> query);
};
