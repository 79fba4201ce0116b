/*
 * Finds windows on the harness's canvas by their frame colour and measures what changed between
 * two captures. WindowAround walks outwards from a point and uses VerticalRun to tell a window's
 * side frames from text of the same colour, then follows the left frame to its ends.
 */
#include "tests/game/scenes/window_probe.h"

#include <algorithm>
#include <cstddef>

namespace window_probe {

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
}

int VerticalRun(int x, int y) {
  if (SceneHarness::Pixel(x, y) != kFrameColour) return 0;
  int top = y, bottom = y;
  while (top > 0 && SceneHarness::Pixel(x, top - 1) == kFrameColour) --top;
  while (bottom < 479 && SceneHarness::Pixel(x, bottom + 1) == kFrameColour) ++bottom;
  return bottom - top + 1;
}

Rect WindowAround(int x, int y) {
  constexpr int kTallerThanText = 18;
  int left = x, right = x;
  while (left >= 0 && VerticalRun(left, y) < kTallerThanText) --left;
  while (right < 640 && VerticalRun(right, y) < kTallerThanText) ++right;
  // The scan ran off the canvas on one side, so no window encloses the point.
  if (left < 0 || right >= 640) return {};
  int top = y, bottom = y;
  while (top > 0 && SceneHarness::Pixel(left, top - 1) == kFrameColour) --top;
  while (bottom < 479 && SceneHarness::Pixel(left, bottom + 1) == kFrameColour) ++bottom;
  // The frame is left out: sides at 10 and 50 give x = 11 and a width of 39.
  return {left + 1, top + 1, right - left - 1, bottom - top - 1};
}

Rect ChangedPixels(const CanvasRegion& before, const CanvasRegion& after) {
  int x0 = before.w, y0 = before.h, x1 = -1, y1 = -1;
  for (int y = 0; y < before.h; ++y)
    for (int x = 0; x < before.w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * before.w + x);
      if (before.pixels[i] == after.pixels[i]) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  // x1 is still -1 when no pixel differed.
  if (x1 < 0) return {};
  return {before.x + x0, before.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace window_probe
