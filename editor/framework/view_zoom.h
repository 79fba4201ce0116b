#pragma once
// The zoom of the Editor's map views (the stage and the world map) and the mapping it gives
// between view pixels and cells. Plain values, no window: the views hold one each, draw their
// cells at CellPixels and ask it which cell lies under a pixel. The zoom is a percentage of the
// cells' own 32 pixels, in fixed steps from 25 to 400.

constexpr int kZoomMin = 25;
constexpr int kZoomMax = 400;
constexpr int kZoomNormal = 100;
// The largest a map view grows with its window (any screen); its first size stays 640 x 480.
constexpr int kLargestMapView = 16384;

// A stored or asked-for percentage made one of the steps: the nearest step at or below it,
// clamped to 25 .. 400; anything not a percentage at all (0 or less) is 100.
int ValidZoom(int percent);
// The step `steps` steps above (or, negative, below) `percent`, held at 25 and 400.
int StepZoom(int percent, int steps);

struct ViewZoom {
  int percent = kZoomNormal;
  int cell = 32;  // a cell's pixels at 100 %

  int CellPixels() const { return cell * percent / 100; }
  // The cell under view pixel `pixel` on one axis, the first visible cell being `scroll`.
  int CellAt(int pixel, int scroll) const;
  // Whole cells that fit in `pixels` of view.
  int CellsIn(int pixels) const { return pixels / CellPixels(); }
  // The view's pixels drawn at 100 % that the zoomed view shows (rounded up).
  int UnzoomedPixels(int pixels) const { return (pixels * 100 + percent - 1) / percent; }
};

// Where a view pixel falls on a map: the cell under it, and whether that is a cell of the map at
// all. A pixel outside the view, or beside or below the map in a view larger than it, is on none;
// `cell` is then the nearest cell of the map, for a range or a frame that follows the pointer, and
// never one to paint or place on.
struct CellHit {
  int column = 0, row = 0;
  bool onCell = false;
};
// The hit of view pixel (x, y) in a view `viewWidth` x `viewHeight` showing a map of `mapWidth` x
// `mapHeight` cells from cell (scrollX, scrollY) on.
CellHit HitCell(const ViewZoom& zoom, int x, int y, int viewWidth, int viewHeight, int scrollX, int scrollY,
                int mapWidth, int mapHeight);

// The first visible cell on one axis after the zoom changes from `from` to `to` with the pointer
// at view pixel `pixel`, so that the cell under the pointer stays under it; held inside
// 0 .. maxScroll, where the map's edge leaves no other choice.
int ScrollKeepingCell(int pixel, int scroll, const ViewZoom& from, const ViewZoom& to, int maxScroll);

// The same for a view `viewPixels` wide over `mapCells` cells whose scroll bar stops where the
// last page begins.
int ScrollAfterZoom(int pixel, int scroll, const ViewZoom& from, const ViewZoom& to, int mapCells, int viewPixels);

// The first visible cell on one axis that shows `cell` in a view of `viewPixels`: `scroll` when
// the cell is visible already, else the cell in the middle, held inside 0 .. the last page.
int ScrollShowingCell(int cell, int scroll, const ViewZoom& zoom, int mapCells, int viewPixels);

// The zoom that a key pressed with Ctrl asks for from `percent`: plus a step up, minus a step
// down, 0 back to 100; 0 for any other key.
int ZoomForKey(int percent, int virtualKey);
