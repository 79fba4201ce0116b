#pragma once
// Windows found on the scene harness's canvas by their frames, in the sample's window skin, and
// what a change of the screen drew.

#include "tests/support/scene_harness.h"

#include <cstdint>
#include <ostream>

namespace window_probe {

constexpr std::uint32_t kFrameColour = 0xFFFAFAFAu;  // the sample fonts' frame and text colour

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(const Rect& r) const { return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h; }
  Rect Shrunk(int m) const { return {x + m, y + m, w - 2 * m, h - 2 * m}; }
};

std::ostream& operator<<(std::ostream& out, const Rect& r);

// Frame-coloured pixels in the column through (x, y), unbroken.
int VerticalRun(int x, int y);

// The content rectangle of the window around (x, y): its left and right frames are the first
// frame-coloured columns taller than a line of text met going left and right from the point.
// Empty when no window stands there.
Rect WindowAround(int x, int y);

// The bounding box of the pixels that differ between two captures of the same rectangle.
Rect ChangedPixels(const CanvasRegion& before, const CanvasRegion& after);

}  // namespace window_probe
