/*
 * Turns mouse positions into map cells and copies blocks of chips from the map to the brush and
 * back. A pick starts in BeginBlockPick and ends in FinishBlockPick or CancelBlockPick, with the
 * drag start and button flag kept in WORLD_EDIT between calls. Brush rows lie kBrushMaxWidth apart
 * whatever the brush's current width, so picking and stamping must use the same pitch.
 */
#include "editor/worldmap/world_brush.h"

#include "shared/editing/WORLD_EDIT.h"
#include "shared/records/cWorldMap.h"

#include <algorithm>
#include <cstddef>

namespace {

// Neither coordinate may be negative: the casts would wrap it to a huge index.
std::size_t CellIndex(const cWorldMap& world, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(world.m_nStride) + static_cast<std::size_t>(x);
}

}  // namespace

MapPos WorldCursorCell(int x, int y, int viewWidth, int viewHeight, MapPos scroll, int cellPixels) {
  // In a view 640 wide, x = 700 becomes 639, which at 32 pixels per cell is column 19 plus the
  // scroll.
  x = std::clamp(x, 0, std::max(viewWidth - 1, 0));
  y = std::clamp(y, 0, std::max(viewHeight - 1, 0));
  cellPixels = std::max(cellPixels, 1);
  return MapPos(scroll.x + x / cellPixels, scroll.y + y / cellPixels);
}

void BeginBlockPick(WORLD_EDIT& edit, MapPos cell) {
  edit.m_DragStart = cell;
  edit.m_bBrushFromMap = 1;
  edit.m_nSelected = -1;
  edit.m_bRightButton = 1;
}

void FinishBlockPick(WORLD_EDIT& edit, const cWorldMap& world, MapPos cell) {
  int left = std::max(std::min(edit.m_DragStart.x, cell.x), 0);
  int top = std::max(std::min(edit.m_DragStart.y, cell.y), 0);
  // The size limit counts from the clipped corner: a drag from x = -3 to 250 on a map 300 wide
  // gives columns 0 to 199.
  int right = std::min({std::max(edit.m_DragStart.x, cell.x), world.m_nWidth - 1,
                        left + WORLD_EDIT::kBrushMaxWidth - 1});
  int bottom = std::min({std::max(edit.m_DragStart.y, cell.y), world.m_nHeight - 1,
                         top + WORLD_EDIT::kBrushMaxHeight - 1});
  edit.m_nBrushWidth = std::max(right - left + 1, 0);
  edit.m_nBrushHeight = std::max(bottom - top + 1, 0);
  if (edit.m_nBrushWidth == 0 || edit.m_nBrushHeight == 0) edit.m_nBrushWidth = edit.m_nBrushHeight = 0;
  for (int i = 0; i < edit.m_nBrushHeight; ++i)
    for (int j = 0; j < edit.m_nBrushWidth; ++j) {
      std::size_t from = CellIndex(world, left + j, top + i);
      edit.m_Brush[i * WORLD_EDIT::kBrushMaxWidth + j] = from < world.m_Cells.size() ? world.m_Cells[from] : 0;
    }
  edit.SetTool(0);
  edit.m_bRightButton = 0;
}

void CancelBlockPick(WORLD_EDIT& edit) {
  edit.m_bRightButton = 0;
  edit.SetTool(0);
}

int StampBrush(const WORLD_EDIT& edit, cWorldMap& world, MapPos cursor) {
  int written = 0;
  int chipTypes = world.m_WorldChips.count();
  for (int i = 0; i < edit.m_nBrushHeight && cursor.y + i < world.m_nHeight; ++i) {
    // Skipped, not ended, because later rows of the brush may still reach the map.
    if (cursor.y + i < 0) continue;
    for (int j = 0; j < edit.m_nBrushWidth && cursor.x + j < world.m_nWidth; ++j) {
      if (cursor.x + j < 0) continue;
      int chip = edit.m_Brush[i * WORLD_EDIT::kBrushMaxWidth + j];
      std::size_t to = CellIndex(world, cursor.x + j, cursor.y + i);
      if (chip < 0 || chip >= chipTypes || to >= world.m_Cells.size()) continue;
      world.m_Cells[to] = chip;
      ++written;
    }
  }
  return written;
}

MapPos WorldEdgeScroll::Step(int x, int y, int viewWidth, int viewHeight, unsigned now) {
  int dx = x < 0 ? -1 : (x >= viewWidth ? 1 : 0);
  int dy = y < 0 ? -1 : (y >= viewHeight ? 1 : 0);
  if (dx == 0 && dy == 0) {
    m_bRunning = false;
    return MapPos(0, 0);
  }
  if (!m_bRunning) {
    m_bRunning = true;
    m_nLast = now;
    return MapPos(0, 0);
  }
  // Only whole steps are taken off the clock and the rest carries over: after 250 ms this scrolls
  // 2 cells and keeps 50 ms. The unsigned difference also holds when the clock wraps.
  int steps = static_cast<int>((now - m_nLast) / kStepMillis);
  m_nLast += static_cast<unsigned>(steps) * kStepMillis;
  return MapPos(dx * steps, dy * steps);
}
