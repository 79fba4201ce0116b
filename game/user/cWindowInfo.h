#pragma once
// The Game window's placement, kept in "user_data\Window.dat": the outer corner of the window's
// frame on the screen, the client size and whether it was maximised (a maximised window keeps
// the place and size it is restored to, in the same five values). Read at start-up and
// written when the window closes.

#include "shared/files/cSerial.h"

#include <cstdint>
#include <functional>
#include <string>

class cWindowInfo : public cSerial {
 public:
  int m_nX;
  int m_nY;
  int m_nWidth;
  int m_nHeight;
  int m_bZoomed;

  // The file: a version word and five ints. Anything larger is not read.
  static constexpr std::uint64_t kFileBytes = 6 * 4;

  cWindowInfo();
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // LoadFile with the file's own bound.
  BOOL LoadPlacement(const std::string& path);
  // Reads the placement, then keeps x in 0 .. the screen width and y in 0 .. its height.
  void Load(HANDLE file) override;
  // Keeps the client size in minWidth .. maxWidth and minHeight .. maxHeight; where a largest
  // size is below the smallest, the smallest holds.
  void ClampClientSize(int minWidth, int minHeight, int maxWidth, int maxHeight);
  // Where the frame's outer corner goes for a window of the stored client size whose frame is
  // `frame` thick on each side (left, top, right, bottom): the stored corner, moved the least so
  // that the whole window stands on `area`; a window wider or taller than the area keeps its
  // left or top edge on the area's.
  POINT PlaceOnArea(const RECT& frame, const RECT& area) const;

  // The primary display's size; the window layer installs the real one (default 640 x 480).
  static void SetScreenSizeQuery(std::function<void(int& width, int& height)> query);
};
