#pragma once
// The Game window's placement, kept in "user_data\Window.dat": screen position, client size
// and whether it was maximised. Read at start-up and written when the window closes.

#include "shared/files/cSerial.h"

#include <functional>

class cWindowInfo : public cSerial {
 public:
  int m_nX;
  int m_nY;
  int m_nWidth;
  int m_nHeight;
  int m_bZoomed;

  cWindowInfo();
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // Reads the placement, then keeps x in 0 .. the screen width and y in 0 .. its height.
  void Load(HANDLE file) override;
  // Keeps the client size in minWidth .. maxWidth and minHeight .. maxHeight; where a largest
  // size is below the smallest, the smallest holds.
  void ClampClientSize(int minWidth, int minHeight, int maxWidth, int maxHeight);

  // The primary display's size; the window layer installs the real one (default 640 x 480).
  static void SetScreenSizeQuery(std::function<void(int& width, int& height)> query);
};
