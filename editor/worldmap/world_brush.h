#pragma once
// What the world-map editor's mouse does to the brush and the map, apart from the window: the
// cell under the mouse, the block pick of the right button and the stamp of the left button.

#include "shared/records/MapPos.h"

class WORLD_EDIT;
class cWorldMap;

constexpr int kWorldCellPixels = 32;

// The cell under view pixel (x, y): the position is first clamped into the view, then divided
// by the cell size on the view (the zoom) and offset by the scroll cell. The cell may lie beyond
// the map when the view is larger than the map.
MapPos WorldCursorCell(int x, int y, int viewWidth, int viewHeight, MapPos scroll,
                       int cellPixels = kWorldCellPixels);

// Right button down: a block pick starts at `cell`; the palette shows no selection.
void BeginBlockPick(WORLD_EDIT& edit, MapPos cell);
// Right button up: the brush becomes the block between the drag start and `cell` (both
// included), clipped to the map and to the brush's 200 x 150 cells; a block wholly off the map
// leaves a 0 x 0 brush. Back to stamping; the drag ends.
void FinishBlockPick(WORLD_EDIT& edit, const cWorldMap& world, MapPos cell);
// A right press while a drag runs outside the view cancels it.
void CancelBlockPick(WORLD_EDIT& edit);

// Writes the brush with its top-left at `cursor`, clipped at the map's edges; brush cells whose
// chip type is not a chip type of the map are skipped. Answers the number of cells written.
int StampBrush(const WORLD_EDIT& edit, cWorldMap& world, MapPos cursor);

// Scrolling toward the mouse while a block is dragged outside the view: one cell per 100 ms of
// the clock on each axis where the mouse lies outside, however often it is asked.
class WorldEdgeScroll {
 public:
  static constexpr unsigned kStepMillis = 100;
  // Mouse at view pixel (x, y); answers the cells to scroll on each axis (negative: left, up).
  MapPos Step(int x, int y, int viewWidth, int viewHeight, unsigned now);
  void Reset() { m_bRunning = false; }

 private:
  bool m_bRunning = false;
  unsigned m_nLast = 0;
};
