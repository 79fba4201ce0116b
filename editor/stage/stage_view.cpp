/*
 * Draws the visible part of a stage, at any zoom, into an off-screen surface. DrawStageView works
 * out a Visible from the scroll position and the cell size, and the layer functions use it to skip
 * what is out of sight and to turn cells into pixels. The order matters, since later layers cover
 * earlier ones: chips, enemies, events, start cells, grid, and the cursor on top. Records or
 * sheets missing for a chip or an enemy lead to a placeholder, so a stage with stale numbers can
 * still be shown.
 */
#include "editor/stage/stage_view.h"

#include "editor/framework/DIB_CLASS.h"
#include "editor/shell/cell_drawing.h"
#include "editor/stage/stage_pens.h"
#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEventPage.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kCell = kStageCellPixels;

// Gives null for a missing list or an index out of range, so callers can pass record numbers
// unchecked and test only the pointer. The pointer leads into the list itself and holds only while
// the list is not changed.
template <class T>
const T* Entry(const VECTOR_CLASS<T>* list, int index) {
  if (!list || index < 0 || index >= list->count()) return nullptr;
  return &(*list)[static_cast<std::size_t>(index)];
}

// The visible cells: the first column and row and how many of each, drawn `cell` pixels wide.
struct Visible {
  int column, row, columns, rows, cell;
  bool Holds(int x, int y) const { return x >= column && x < column + columns && y >= row && y < row + rows; }
  // With column 10 scrolled to the left edge and cells 16 pixels wide, column 12 starts at pixel
  // 32.
  int PixelX(int x) const { return (x - column) * cell; }
  int PixelY(int y) const { return (y - row) * cell; }
  // A length of the cells' own 32 pixels at the view's zoom.
  int Scaled(int pixels) const { return pixels * cell / kCell; }
};

// One 32 x 32 cell of a picture into the view's cell at (x, y), scaled to the zoom.
void CellBlt(DIB_CLASS& surface, const Visible& v, int x, int y, const DIB_CLASS* source, int srcX, int srcY,
             int opaque) {
  if (v.cell == kCell)
    surface.Blt(x, y, kCell, kCell, source, srcX, srcY, opaque);
  else
    surface.StretchBlt(x, y, v.cell, v.cell, source, srcX, srcY, kCell, kCell, opaque);
}

void Placeholder(DIB_CLASS& surface, const Visible& v, int x, int y) {
  surface.SetPen(PS_SOLID, 1, kPlaceholderColour);
  // One line for each pixel row, so the whole cell is filled.
  for (int i = 0; i < v.cell; ++i) surface.Line(x, y + i, x + v.cell, y + i);
  surface.DeletePen();
}

void DrawChip(DIB_CLASS& surface, const StageViewInput& in, const Visible& v, int chip, int x, int y) {
  const cLand* land = Entry(in.lands, chip);
  const DIB_CLASS* sheet = in.pictures.mapChips;
  if (!land || !sheet || land->m_nChip < 0) {
    Placeholder(surface, v, x, y);
    return;
  }
  int d = land->m_nChip;
  // The sheet holds 8 chips in a row; chip 19 lies at column 3, row 2, which is pixel (96, 64).
  CellBlt(surface, v, x, y, sheet, (d % 8) * kCell, (d / 8) * kCell, 1);
}

void DrawChips(DIB_CLASS& surface, const StageViewInput& in, const Visible& v) {
  const cStage& stage = *in.stage;
  for (int y = v.row; y < v.row + v.rows && y < stage.m_nHeight; ++y)
    for (int x = v.column; x < v.column + v.columns && x < stage.m_nWidth; ++x) {
      std::size_t index = static_cast<std::size_t>(x + (y << stage.m_nShift));
      // An index past the chip array becomes -1, which DrawChip shows as a placeholder.
      int chip = index < stage.m_Chips.size() ? stage.m_Chips[index] : -1;
      DrawChip(surface, in, v, chip, v.PixelX(x), v.PixelY(y));
    }
}

void DrawEnemies(DIB_CLASS& surface, const StageViewInput& in, const Visible& v) {
  for (const cPutEnemy& put : in.stage->m_PutEnemy) {
    if (put.m_nEnemy == 0 || !v.Holds(put.m_nX, put.m_nY)) continue;
    int x = v.PixelX(put.m_nX), y = v.PixelY(put.m_nY);
    const cEnemy* enemy = Entry(in.enemies, put.m_nEnemy);
    const cClass* cls = enemy ? Entry(in.classes, enemy->m_nClass) : nullptr;
    if (!cls || !in.pictures.mapCharas || cls->m_nGraphic < 0) {
      Placeholder(surface, v, x, y);
      continue;
    }
    int h = cls->m_nGraphic;
    // The sheet runs downwards, 20 graphics to a column 64 pixels wide, and the right half of that
    // column is used. Graphic 43 is read from x = 2 * 64 + 32 = 160, y = 3 * 32 = 96.
    CellBlt(surface, v, x, y, in.pictures.mapCharas, (h / 20) * 64 + 32, (h % 20) * kCell, 0);
  }
}

void DrawEvents(DIB_CLASS& surface, const StageViewInput& in, const Visible& v) {
  DIB_CLASS icon;
  // DrawEventCell is given no size, so at other zooms the icon is drawn here at 16 x 16 first and
  // then stretched into the view.
  if (v.cell != kCell) icon.Create(16, 16, 24, 0);
  surface.SetPen(PS_SOLID, 1, kEventFrameColour);
  for (const cEvent& event : in.stage->m_Events) {
    // An event without pages has no graphic to show, and m_Pages[0] below needs at least one.
    if (event.m_Pages.empty() || !v.Holds(event.m_nX, event.m_nY)) continue;
    int x = v.PixelX(event.m_nX) + v.Scaled(15), y = v.PixelY(event.m_nY) + v.Scaled(1);
    if (v.cell == kCell) {
      DrawEventCell(&surface, x, y, event.m_Pages[0].m_nGraphic, 1);
    } else {
      // The scratch picture serves every event in turn, so it is cleared to keep the previous icon
      // from remaining in it.
      icon.Clear(RGB(0, 0, 0));
      DrawEventCell(&icon, 0, 0, event.m_Pages[0].m_nGraphic, 1);
      surface.StretchBlt(x, y, v.Scaled(16), v.Scaled(16), &icon, 0, 0, 16, 16, 1);
    }
    surface.FrameRect(x, y, v.Scaled(16), v.Scaled(16));
  }
  surface.DeletePen();
}

void DrawStartGroup(DIB_CLASS& surface, const StageViewInput& in, const Visible& v) {
  const cStage& stage = *in.stage;
  // The start group is a stored number that may lie outside the list; then no start cells are
  // drawn.
  const cGroupPos* group = Entry(&stage.m_GroupPos, stage.m_nStartGroup);
  if (!group || !in.pictures.accessory) return;
  for (const MapPos& cell : group->m_Cells)
    if (v.Holds(cell.x, cell.y))
      CellBlt(surface, v, v.PixelX(cell.x), v.PixelY(cell.y), in.pictures.accessory, 0, 64, 0);
}

void FrameCell(DIB_CLASS& surface, const Visible& v, MapPos cell, int columns = 1, int rows = 1) {
  surface.FrameRect(v.PixelX(cell.x), v.PixelY(cell.y), columns * v.cell, rows * v.cell);
}

void DrawPreviewChips(DIB_CLASS& surface, const StageViewInput& in, const Visible& v,
                      const std::vector<MapPos>& cells, const std::vector<int>& chips) {
  // A chip of -1 is skipped, which leaves the map drawn earlier visible at that cell.
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (chips[i] >= 0 && v.Holds(cells[i].x, cells[i].y))
      DrawChip(surface, in, v, chips[i], v.PixelX(cells[i].x), v.PixelY(cells[i].y));
}

void DrawCursor(DIB_CLASS& surface, const StageViewInput& in, const Visible& v) {
  // LineChips and RectChips take a non-const STAGE_EDIT, hence the cast; neither assigns to it.
  STAGE_EDIT& edit = const_cast<STAGE_EDIT&>(*in.edit);
  const cStage& stage = *in.stage;
  int landCount = in.lands ? in.lands->count() : 0;
  bool chipMode = edit.m_nPaletteMode == kPaletteChips;
  int mode = edit.m_nCursorMode;
  if (mode == kPenLine && in.dragging) {
    // The preview asks the same functions as PaintLine, so it shows the chips that releasing the
    // pen would put there.
    std::vector<MapPos> cells = LineCells(edit.m_LineStart, in.cursor);
    if (chipMode) DrawPreviewChips(surface, in, v, cells, LineChips(stage, edit, cells, landCount));
    surface.SetPen(PS_SOLID, 2, kCursorColour);
    for (const MapPos& cell : cells)
      if (IsInsideMap(stage, cell.x, cell.y)) FrameCell(surface, v, cell);
  } else if (mode == kPenRect && in.dragging) {
    MapPos corner = edit.m_RectCorner;
    if (chipMode)
      DrawPreviewChips(surface, in, v, RectCells(corner, in.cursor),
                       RectChips(stage, edit, corner, in.cursor, landCount));
    surface.SetPen(PS_SOLID, 2, kCursorColour);
    FrameCell(surface, v, MapPos(std::min(corner.x, in.cursor.x), std::min(corner.y, in.cursor.y)),
              std::abs(in.cursor.x - corner.x) + 1, std::abs(in.cursor.y - corner.y) + 1);
  } else if (mode == kCursorRange) {
    MapPos a = edit.m_RangeAnchor;
    surface.SetPen(PS_SOLID, 2, kRangeCursorColour);
    FrameCell(surface, v, MapPos(std::min(a.x, in.cursor.x), std::min(a.y, in.cursor.y)),
              std::abs(in.cursor.x - a.x) + 1, std::abs(in.cursor.y - a.y) + 1);
  } else if (mode == kPenNormal) {
    surface.SetPen(PS_SOLID, 2, kCursorColour);
    // A block size of 0 still frames one cell.
    FrameCell(surface, v, in.cursor, std::max(edit.m_nBlockWidth, 1), std::max(edit.m_nBlockHeight, 1));
  } else {
    // The line and rectangle pens also come here while nothing is being dragged.
    surface.SetPen(PS_SOLID, 2, kCursorColour);
    FrameCell(surface, v, in.cursor);
  }
  surface.DeletePen();
}

}  // namespace

void DrawStageView(DIB_CLASS& surface, const StageViewInput& in) {
  // Cleared before the test, so a closed stage leaves a black view and not the last picture.
  surface.Clear(RGB(0, 0, 0));
  if (!in.stage || !in.edit || !in.edit->m_bStageOpen) return;
  // Keeps a zoom of 0 from dividing by zero below.
  const int cell = std::max(in.cellPixels, 1);
  // The extra column and row cover the partly visible cells at the edges; a surface 100 pixels
  // wide with 32-pixel cells needs 3 + 1 = 4 columns.
  Visible v{in.scrollColumn, in.scrollRow, surface.m_nWidth / cell + 1, surface.m_nHeight / cell + 1, cell};
  DrawChips(surface, in, v);
  DrawEnemies(surface, in, v);
  DrawEvents(surface, in, v);
  DrawStartGroup(surface, in, v);
  surface.Grid(0, 0, surface.m_nWidth, surface.m_nHeight, cell, cell, kGridColour);
  DrawCursor(surface, in, v);
}
