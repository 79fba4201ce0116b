#include "editor/framework/palette_placement.h"

#include <algorithm>

namespace {

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// The main window moved to the work area's left, as wide as leaves `room` at its right (below
// its minimum when it must, never below half of it) and within the work area's height.
RECT MainGivingWay(const PaletteRequest& request, int room) {
  const RECT& work = request.work;
  const RECT& main = request.main;
  const int narrowest = std::min(request.mainMinimum.cx / 2, Width(main));
  const int width = std::max(std::min(Width(main), Width(work) - room), narrowest);
  return KeptOnWorkArea(RECT{work.left, main.top, work.left + width, main.bottom}, work, request.mainMinimum);
}

}  // namespace

PalettePlacement PlaceBesideMain(const PaletteRequest& request) {
  const RECT& work = request.work;
  const int width = std::min(request.palette.cx, Width(work));
  PalettePlacement placed{request.main, {}};
  int x = request.wanted.x;
  const bool fits = x >= work.left && x + width <= work.right && WhollyOn(request.main, work);
  if (!fits) {
    placed.main = MainGivingWay(request, width + std::max(request.wanted.x - request.main.right, 0));
    // The palette keeps its offset from the main window's right edge while that fits.
    x = std::clamp(placed.main.right + (request.wanted.x - request.main.right), work.left, work.right - width);
  }
  const int shift = placed.main.top - request.main.top;
  int y = request.wanted.y + shift;
  // Its wanted place is kept where it fits; one moved beside the main window that gave way and
  // still overlaps it stands below its menus.
  const bool overlaps = !fits && x < placed.main.right && x + width > placed.main.left;
  const int lowest = overlaps ? std::max(work.top, request.menusBottom + shift) : work.top;
  // Raised so that it ends on the work area when it fits whole; a taller one is cut instead.
  if (y + request.palette.cy > work.bottom && request.palette.cy <= work.bottom - lowest)
    y = work.bottom - request.palette.cy;
  y = std::max(y, lowest);
  const int height = std::max(std::min(request.palette.cy, work.bottom - y), 0);
  placed.palette = RECT{x, y, x + width, y + height};
  return placed;
}

RECT KeptOnWorkArea(const RECT& window, const RECT& work, SIZE minimum) {
  const int width = std::max(std::min(Width(window), Width(work)), std::min(minimum.cx, Width(window)));
  const int height = std::max(std::min(Height(window), Height(work)), std::min(minimum.cy, Height(window)));
  const int left = std::max(work.left, std::min(window.left, work.right - width));
  const int top = std::max(work.top, std::min(window.top, work.bottom - height));
  return RECT{left, top, left + width, top + height};
}

bool WhollyOn(const RECT& rect, const RECT& work) {
  return rect.left >= work.left && rect.top >= work.top && rect.right <= work.right && rect.bottom <= work.bottom;
}

bool MostlyOn(const RECT& rect, const RECT& work) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0 || rect.top < work.top || rect.top >= work.bottom) return false;
  const int shownWidth = std::min(rect.right, work.right) - std::max(rect.left, work.left);
  const int shownHeight = std::min(rect.bottom, work.bottom) - rect.top;
  return 2 * shownWidth >= width && 2 * shownHeight >= height;
}
