/*
 * Converts between view pixels and map cells at a zoom taken from a fixed table of steps.
 * Percentages are first brought onto a step, and cells are then found by dividing pixels by the
 * zoomed cell size. The scroll functions build on the same division and clamp their result to the
 * map.
 */
#include "editor/framework/view_zoom.h"

#include "platform/core/win_types.h"
#include "platform/ui/key_codes.h"

#include <algorithm>

namespace {

// Must stay ascending, since StepIndex stops at the first larger step; 120 gives index 3, which is
// 100.
constexpr int kSteps[] = {25, 50, 75, 100, 150, 200, 300, 400};
constexpr int kStepCount = static_cast<int>(sizeof kSteps / sizeof kSteps[0]);

int StepIndex(int percent) {
  int index = 0;
  while (index + 1 < kStepCount && kSteps[index + 1] <= percent) ++index;
  return index;
}

// Rounds down for negative pixels too: -1 over 32 is -1, where plain division would give 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int ValidZoom(int percent) {
  if (percent <= 0) return kZoomNormal;
  return kSteps[StepIndex(percent)];
}

int StepZoom(int percent, int steps) {
  const int index = std::clamp(StepIndex(ValidZoom(percent)) + steps, 0, kStepCount - 1);
  return kSteps[index];
}

int ViewZoom::CellAt(int pixel, int scroll) const { return scroll + FloorDiv(pixel, CellPixels()); }

CellHit HitCell(const ViewZoom& zoom, int x, int y, int viewWidth, int viewHeight, int scrollX, int scrollY,
                int mapWidth, int mapHeight) {
  CellHit hit;
  const bool inView = x >= 0 && x < viewWidth && y >= 0 && y < viewHeight;
  // Clamping the pixel first makes a pointer dragged outside the view give the cell at its edge.
  const int column = zoom.CellAt(std::clamp(x, 0, std::max(viewWidth - 1, 0)), scrollX);
  const int row = zoom.CellAt(std::clamp(y, 0, std::max(viewHeight - 1, 0)), scrollY);
  hit.onCell = inView && column >= 0 && column < mapWidth && row >= 0 && row < mapHeight;
  hit.column = std::clamp(column, 0, std::max(mapWidth - 1, 0));
  hit.row = std::clamp(row, 0, std::max(mapHeight - 1, 0));
  return hit;
}

// Pixel 100 at scroll 10 lies on cell 13 at 100 %; at 200 % one whole cell precedes that pixel, so
// the new scroll is 12.
int ScrollKeepingCell(int pixel, int scroll, const ViewZoom& from, const ViewZoom& to, int maxScroll) {
  const int under = from.CellAt(pixel, scroll);
  return std::clamp(under - FloorDiv(pixel, to.CellPixels()), 0, std::max(maxScroll, 0));
}

int ScrollAfterZoom(int pixel, int scroll, const ViewZoom& from, const ViewZoom& to, int mapCells, int viewPixels) {
  return ScrollKeepingCell(pixel, scroll, from, to, mapCells - std::max(to.CellsIn(viewPixels), 1));
}

int ScrollShowingCell(int cell, int scroll, const ViewZoom& zoom, int mapCells, int viewPixels) {
  const int shown = std::max(zoom.CellsIn(viewPixels), 1);
  if (cell >= scroll && cell < scroll + shown) return scroll;
  // For cell 50 with 20 cells shown, the view starts at 40.
  return std::clamp(cell - shown / 2, 0, std::max(mapCells - shown, 0));
}

int ZoomForKey(int percent, int virtualKey) {
  if (virtualKey == VK_ADD || virtualKey == VK_OEM_PLUS) return StepZoom(percent, 1);
  if (virtualKey == VK_SUBTRACT) return StepZoom(percent, -1);
  if (virtualKey == '0') return kZoomNormal;
  return 0;
}
