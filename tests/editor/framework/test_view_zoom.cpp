// The zoom of the map views: the steps, the clamps at 25 % and 400 %, a stored value made a
// step, and the scroll that keeps the cell under the pointer where it is.

#include "editor/framework/view_zoom.h"

#include <gtest/gtest.h>

namespace {

ViewZoom At(int percent) {
  ViewZoom zoom;
  zoom.percent = percent;
  return zoom;
}

TEST(ViewZoom, StepsGoUpAndDownTheScaleAndHoldAtItsEnds) {
  struct Case {
    int percent, steps, expected;
  } cases[] = {
      {100, 1, 150}, {150, 1, 200}, {200, 1, 300}, {300, 1, 400}, {400, 1, 400}, {400, 5, 400},
      {100, -1, 75}, {75, -1, 50},  {50, -1, 25},  {25, -1, 25},  {25, -9, 25},  {100, 3, 300},
      {100, 0, 100}, {120, 1, 150},  // a value between steps counts as the step below it
  };
  for (const Case& c : cases) EXPECT_EQ(StepZoom(c.percent, c.steps), c.expected) << c.percent << " " << c.steps;
}

TEST(ViewZoom, AStoredValueBecomesAStepInsideTheScale) {
  struct Case {
    int stored, expected;
  } cases[] = {{100, 100}, {25, 25}, {400, 400}, {24, 25}, {1, 25}, {401, 400}, {100000, 400},
               {0, 100},   {-50, 100}, {199, 150}, {60, 50}};
  for (const Case& c : cases) EXPECT_EQ(ValidZoom(c.stored), c.expected) << c.stored;
}

TEST(ViewZoom, CellPixelsAndTheCellUnderAPixel) {
  struct Case {
    int percent, cellPixels, pixel, scroll, cell;
  } cases[] = {
      {25, 8, 7, 0, 0},    {25, 8, 8, 0, 1},     {50, 16, 100, 3, 9},  {75, 24, 47, 0, 1},   {100, 32, 31, 2, 2},
      {100, 32, 32, 2, 3}, {150, 48, 95, 0, 1},  {200, 64, 130, 1, 3}, {300, 96, 96, 0, 1},  {400, 128, 127, 5, 5},
      {200, 64, -1, 4, 3},  // left of the view: the cell before the first
  };
  for (const Case& c : cases) {
    ViewZoom zoom = At(c.percent);
    EXPECT_EQ(zoom.CellPixels(), c.cellPixels) << c.percent;
    EXPECT_EQ(zoom.CellAt(c.pixel, c.scroll), c.cell) << c.percent << " " << c.pixel;
  }
}

// A 20 x 15 map in a 640 x 480 view: at 75 % (24 pixels a cell) its right and bottom are
// empty view; scrolled at 200 % the map fills the view. Off the map's cells the hit is on none,
// its cell the nearest one of the map.
TEST(ViewZoom, APixelBesideOrBelowTheMapIsOnNoCell) {
  struct Case {
    int percent, x, y, scrollX, scrollY;
    int column, row;
    bool onCell;
  } cases[] = {
      {75, 12, 12, 0, 0, 0, 0, true},        {75, 479, 359, 0, 0, 19, 14, true},
      {75, 480, 100, 0, 0, 19, 4, false},    // beside the map
      {75, 100, 360, 0, 0, 4, 14, false},    // below it
      {75, 639, 479, 0, 0, 19, 14, false},   // the view's far corner
      {100, 639, 479, 0, 0, 19, 14, true},   // 100 %: the map fills the view
      {200, 300, 200, 10, 10, 14, 13, true}, // scrolled
      {200, 640, 200, 10, 10, 19, 13, false},  // right of the view (a drag held past its edge)
      {100, -1, -1, 0, 0, 0, 0, false},      // above and left of it
  };
  for (const Case& c : cases) {
    const CellHit hit = HitCell(At(c.percent), c.x, c.y, 640, 480, c.scrollX, c.scrollY, 20, 15);
    EXPECT_EQ(hit.onCell, c.onCell) << c.percent << "% " << c.x << "," << c.y;
    EXPECT_EQ(hit.column, c.column) << c.percent << "% " << c.x << "," << c.y;
    EXPECT_EQ(hit.row, c.row) << c.percent << "% " << c.x << "," << c.y;
  }
}

// At every step up and down the scale, on a map large enough to scroll, the cell under the
// pointer is the same before and after.
TEST(ViewZoom, TheCellUnderThePointerStaysAtEveryStep) {
  const int pixels[] = {0, 5, 33, 200, 317, 639};
  for (int from : {25, 50, 75, 100, 150, 200, 300}) {
    const int to = StepZoom(from, 1);
    for (int pixel : pixels) {
      const int scroll = 200;  // far from both edges of a 1000-cell map
      const int up = ScrollKeepingCell(pixel, scroll, At(from), At(to), 999);
      EXPECT_EQ(At(to).CellAt(pixel, up), At(from).CellAt(pixel, scroll)) << from << "->" << to << " at " << pixel;
      const int down = ScrollKeepingCell(pixel, scroll, At(to), At(from), 999);
      EXPECT_EQ(At(from).CellAt(pixel, down), At(to).CellAt(pixel, scroll)) << to << "->" << from << " at " << pixel;
    }
  }
}

// Where the map's edge leaves no room, the scroll stays inside it.
TEST(ViewZoom, TheScrollStaysInsideTheMapAtItsEdges) {
  struct Case {
    int pixel, scroll, from, to, maxScroll, expected;
  } cases[] = {
      {300, 0, 400, 25, 63, 0},    // zooming out at the left edge: cell 2 cannot stay at pixel 300
      {300, 60, 100, 400, 63, 63}, // zooming in near the right edge: held at the last cell
      {320, 10, 100, 200, 63, 15}, // inside: cell 20 stays under pixel 320
      {320, 10, 100, 50, 63, 0},   // cell 20 at 16 pixels a cell would need scroll 0
      {0, 5, 100, 25, -1, 0},      // an empty map
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollKeepingCell(c.pixel, c.scroll, At(c.from), At(c.to), c.maxScroll), c.expected) << c.pixel;
}

// A cell brought into sight (a finding's place): a view that shows it keeps its scroll, else the
// cell comes to the middle, held inside the map. At 200 % a 640-pixel view shows 10 cells.
TEST(ViewZoom, ACellOutOfSightIsScrolledToTheMiddle) {
  struct Case {
    int cell, scroll, mapCells, expected;
  } cases[] = {
      {7, 0, 20, 0},    // in sight: the view stays
      {9, 0, 20, 0},    // the last cell in sight
      {10, 0, 20, 5},   // one past: the cell to the middle
      {2, 8, 20, 0},    // left of the view, near the map's edge: held at 0
      {19, 0, 20, 10},  // the last cell: held at the last page
      {3, 0, 4, 0},     // a map smaller than the view
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollShowingCell(c.cell, c.scroll, At(200), c.mapCells, 640), c.expected) << c.cell << " " << c.scroll;
}

TEST(ViewZoom, TheUnzoomedViewCoversTheZoomedOne) {
  EXPECT_EQ(At(100).UnzoomedPixels(640), 640);
  EXPECT_EQ(At(25).UnzoomedPixels(640), 2560);
  EXPECT_EQ(At(300).UnzoomedPixels(640), 214);  // rounded up: the last column is drawn whole
  EXPECT_EQ(At(200).CellsIn(640), 10);
  EXPECT_EQ(At(50).CellsIn(640), 40);
}

}  // namespace
