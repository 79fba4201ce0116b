/*
 * Paints the selected block into a stage and reads blocks back from it. The line and rectangle
 * tools work in two halves, one listing the cells and one choosing a chip for each, so the same
 * lists can serve a preview as well as the painting. Chip changes pass through PutChip, which
 * drops cells outside the map and invalid chips and reports whether the stored value really
 * changed. Enemies are records with a position, so painting them moves list entries instead of
 * writing to the chip array.
 */
#include "editor/stage/stage_pens.h"

#include "shared/records/cStage.h"
#include "shared/timing/point_step.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Line walks end after this many steps whatever the distance.
constexpr int kMaxLineSteps = 200;

// A row takes 1 << m_nShift entries, whatever the map's width; with a shift of 5 the cell (3, 2)
// is entry 3 + 64 = 67. Nothing is checked here, so callers must test IsInsideMap first.
int& ChipAt(cStage& stage, MapPos cell) {
  return stage.m_Chips[static_cast<std::size_t>(cell.x + (cell.y << stage.m_nShift))];
}

int ChipAt(const cStage& stage, MapPos cell) {
  return stage.m_Chips[static_cast<std::size_t>(cell.x + (cell.y << stage.m_nShift))];
}

int PutChip(cStage& stage, MapPos cell, int chip, int landCount) {
  if (!IsInsideMap(stage, cell.x, cell.y) || !IsValidChip(chip, landCount)) return 0;
  int& target = ChipAt(stage, cell);
  if (target == chip) return 0;
  target = chip;
  return 1;
}

// Brings a value into 0 to size - 1. The % operator keeps the sign of a negative value, so
// Wrap(-1, 3) needs -1 + 3 = 2. A size of 0 or less gives 0 instead of a division by zero.
int Wrap(int value, int size) {
  if (size <= 0) return 0;
  value %= size;
  return value < 0 ? value + size : value;
}

// Needs at least as many chips as cells; a chip of -1 is refused by PutChip, so that cell keeps
// what it has.
int PaintChips(cStage& stage, const std::vector<MapPos>& cells, const std::vector<int>& chips, int landCount) {
  int changed = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) changed += PutChip(stage, cells[i], chips[i], landCount);
  return changed;
}

}  // namespace

bool IsInsideMap(const cStage& stage, int column, int row) {
  return column >= 0 && column < stage.m_nWidth && row >= 0 && row < stage.m_nHeight;
}

bool IsValidChip(int chip, int landCount) { return chip >= 0 && chip < landCount; }

int PaintChipBlock(cStage& stage, STAGE_EDIT& edit, MapPos cell, int landCount) {
  int changed = 0;
  for (int i = 0; i < edit.m_nBlockHeight && i < kBlockSide; ++i)
    for (int j = 0; j < edit.m_nBlockWidth && j < kBlockSide; ++j)
      changed += PutChip(stage, MapPos(cell.x + j, cell.y + i), edit.Block(i, j), landCount);
  return changed;
}

int EnemyAt(const cStage& stage, MapPos cell) {
  for (int k = 0; k < stage.m_PutEnemy.count(); ++k) {
    const cPutEnemy& enemy = stage.m_PutEnemy[static_cast<std::size_t>(k)];
    if (enemy.m_nX == cell.x && enemy.m_nY == cell.y) return k;
  }
  return -1;
}

// Each enemy of the block is an index into m_PutEnemy. An index out of range, such as the -1
// TakeRange stores for an empty cell, still clears the target cell but puts nothing there.
int PaintEnemyBlock(cStage& stage, STAGE_EDIT& edit, MapPos cell) {
  int changed = 0;
  for (int i = 0; i < edit.m_nBlockHeight && i < kBlockSide; ++i)
    for (int j = 0; j < edit.m_nBlockWidth && j < kBlockSide; ++j) {
      MapPos target(cell.x + j, cell.y + i);
      if (!IsInsideMap(stage, target.x, target.y)) continue;
      int chosen = edit.EnemyBlock(i, j);
      bool valid = chosen >= 0 && chosen < stage.m_PutEnemy.count();
      for (int k = 0; k < stage.m_PutEnemy.count(); ++k) {
        cPutEnemy& enemy = stage.m_PutEnemy[static_cast<std::size_t>(k)];
        // The chosen enemy is spared when it already stands here, so painting it onto its own cell
        // counts as no change.
        if (enemy.m_nX == target.x && enemy.m_nY == target.y && !(valid && k == chosen)) {
          // The entry stays in the list, because removing it would shift the indexes the block
          // holds. A column of -1 is enough to keep it off the map.
          enemy.m_nX = -1;
          ++changed;
        }
      }
      if (!valid) continue;
      cPutEnemy& enemy = stage.m_PutEnemy[static_cast<std::size_t>(chosen)];
      if (enemy.m_nX == target.x && enemy.m_nY == target.y) continue;
      // This moves the one record, so it leaves its former cell, and an index that occurs twice in
      // the block ends on the later cell.
      enemy.m_nX = target.x;
      enemy.m_nY = target.y;
      ++changed;
    }
  return changed;
}

std::vector<MapPos> LineCells(MapPos start, MapPos end) {
  std::vector<MapPos> cells;
  // Starting in the middle of the cell, 3.5 for column 3, makes the truncation below give the
  // start cell first.
  double x = start.x + 0.5, y = start.y + 0.5;
  bool reached = false;
  for (int step = 0; step < kMaxLineSteps; ++step) {
    MapPos cell(static_cast<int>(x), static_cast<int>(y));
    // The walk can stay in a cell for a step (a line of one cell); that cell is taken once.
    if (cells.empty() || cells.back() != cell) cells.push_back(cell);
    // Tested after the push, so the cell reached by the last step is still taken.
    if (reached) break;
    reached = StepTowardPoint(x, y, end.x, end.y, 1.0);
  }
  return cells;
}

// Repeats the block's first row along the line; a width of 3 gives columns 0, 1, 2, 0, 1. The
// column also advances on cells outside the map, so the pattern does not shift where the line
// leaves it.
std::vector<int> LineChips(const cStage& stage, STAGE_EDIT& edit, const std::vector<MapPos>& cells,
                           int landCount) {
  std::vector<int> chips;
  int column = 0;
  for (const MapPos& cell : cells) {
    int chip = edit.Block(0, column);
    chips.push_back(IsInsideMap(stage, cell.x, cell.y) && IsValidChip(chip, landCount) ? chip : -1);
    column = Wrap(column + 1, edit.m_nBlockWidth);
  }
  return chips;
}

int PaintLine(cStage& stage, STAGE_EDIT& edit, MapPos start, MapPos end, int landCount) {
  std::vector<MapPos> cells = LineCells(start, end);
  return PaintChips(stage, cells, LineChips(stage, edit, cells, landCount), landCount);
}

std::vector<MapPos> RectCells(MapPos corner, MapPos cursor) {
  std::vector<MapPos> cells;
  int left = std::min(corner.x, cursor.x), top = std::min(corner.y, cursor.y);
  int width = std::abs(cursor.x - corner.x) + 1, height = std::abs(cursor.y - corner.y) + 1;
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j) cells.emplace_back(left + j, top + i);
  return cells;
}

std::vector<int> RectChips(const cStage& stage, STAGE_EDIT& edit, MapPos corner, MapPos cursor, int landCount) {
  std::vector<int> chips;
  int left = std::min(corner.x, cursor.x), top = std::min(corner.y, cursor.y);
  int width = std::abs(cursor.x - corner.x) + 1, height = std::abs(cursor.y - corner.y) + 1;
  int column = 0, row = 0;
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      if (!IsInsideMap(stage, left + j, top + i)) {
        chips.push_back(-1);
        // A cell outside the map uses up no block column, unlike in LineChips.
        continue;
      }
      // With a block 2 wide and a rectangle 3 wide inside the map, the first row takes columns 0,
      // 1, 0 and the second begins at 1.
      int chip = edit.Block(row, column);
      chips.push_back(IsValidChip(chip, landCount) ? chip : -1);
      // The column index runs on from one row into the next.
      column = Wrap(column + 1, edit.m_nBlockWidth);
    }
    row = Wrap(row + 1, edit.m_nBlockHeight);
  }
  return chips;
}

int PaintRect(cStage& stage, STAGE_EDIT& edit, MapPos corner, MapPos cursor, int landCount) {
  return PaintChips(stage, RectCells(corner, cursor), RectChips(stage, edit, corner, cursor, landCount),
                    landCount);
}

int FillArea(cStage& stage, STAGE_EDIT& edit, MapPos cell, int landCount) {
  if (!IsInsideMap(stage, cell.x, cell.y)) return 0;
  // Remembered before painting starts, as the clicked cell is itself the first to be overwritten.
  const int target = ChipAt(stage, cell);
  std::vector<char> visited(stage.m_Chips.size(), 0);
  std::vector<MapPos> pending{cell};
  int changed = 0;
  while (!pending.empty()) {
    MapPos at = pending.back();
    pending.pop_back();
    std::size_t index = static_cast<std::size_t>(at.x + (at.y << stage.m_nShift));
    // The block may contain the target chip itself, so a painted cell can still match. Without the
    // visited mark such cells would be queued again without end.
    if (visited[index] || ChipAt(stage, at) != target) continue;
    visited[index] = 1;
    // The block index of a cell is its offset from the clicked cell, wrapped: the same whichever
    // way the area is walked.
    int chip = edit.Block(Wrap(at.y - cell.y, edit.m_nBlockHeight), Wrap(at.x - cell.x, edit.m_nBlockWidth));
    changed += PutChip(stage, at, chip, landCount);
    // Neighbours are queued without looking at their chip, which is tested when they are taken
    // out. Only cells inside the map get in, which keeps the index above in range.
    const MapPos next[4] = {MapPos(at.x - 1, at.y), MapPos(at.x + 1, at.y), MapPos(at.x, at.y - 1),
                            MapPos(at.x, at.y + 1)};
    for (const MapPos& n : next)
      if (IsInsideMap(stage, n.x, n.y)) pending.push_back(n);
  }
  return changed;
}

void TakeRange(const cStage& stage, STAGE_EDIT& edit, MapPos anchor, MapPos cursor) {
  int left = std::min(anchor.x, cursor.x), top = std::min(anchor.y, cursor.y);
  // The cut counts from the left and top edges, so a range 70 wide keeps its leftmost 64 columns
  // whichever way it was dragged.
  edit.m_nBlockWidth = std::min(std::abs(cursor.x - anchor.x) + 1, kBlockSide);
  edit.m_nBlockHeight = std::min(std::abs(cursor.y - anchor.y) + 1, kBlockSide);
  for (int i = 0; i < edit.m_nBlockHeight; ++i)
    for (int j = 0; j < edit.m_nBlockWidth; ++j) {
      MapPos cell(left + j, top + i);
      // The block entry for a cell outside the map keeps its former value.
      if (!IsInsideMap(stage, cell.x, cell.y)) continue;
      if (edit.m_nPaletteMode == kPaletteChips)
        edit.Block(i, j) = ChipAt(stage, cell);
      else if (edit.m_nPaletteMode == kPaletteEnemies)
        edit.EnemyBlock(i, j) = EnemyAt(stage, cell);
    }
}
