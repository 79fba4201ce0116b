#pragma once
// The main window's pen tools as plain functions over a stage: what the normal pen, the line, the
// rectangle and the fill put into the map from the selected block, and what a right-button range
// takes from it. Each answers the number of cells it changed, so that a press that changes
// nothing leaves the stage unmodified. Chip numbers at or past `landCount` are never painted.

#include "editor/stage/STAGE_EDIT.h"
#include "shared/records/MapPos.h"

#include <vector>

class cStage;

bool IsInsideMap(const cStage& stage, int column, int row);
bool IsValidChip(int chip, int landCount);

// Normal pen, map chips: the block with its top-left entry at the cell.
int PaintChipBlock(cStage& stage, STAGE_EDIT& edit, MapPos cell, int landCount);
// Normal pen, enemies: every placed enemy on a cell of the block is taken off the map, then the
// block's enemies are put on their cells.
int PaintEnemyBlock(cStage& stage, STAGE_EDIT& edit, MapPos cell);

// The cells the line walks from `start` to `end`, in order, each once, inside or outside the map.
std::vector<MapPos> LineCells(MapPos start, MapPos end);
// The chip the line or rectangle puts at each of `cells` (the block entries in pen order);
// -1 where the entry is not a valid chip or the cell lies outside the map.
std::vector<int> LineChips(const cStage& stage, STAGE_EDIT& edit, const std::vector<MapPos>& cells,
                           int landCount);
int PaintLine(cStage& stage, STAGE_EDIT& edit, MapPos start, MapPos end, int landCount);

// The rectangle between two corners (inclusive, any direction), row by row from the top left.
std::vector<MapPos> RectCells(MapPos corner, MapPos cursor);
std::vector<int> RectChips(const cStage& stage, STAGE_EDIT& edit, MapPos corner, MapPos cursor, int landCount);
int PaintRect(cStage& stage, STAGE_EDIT& edit, MapPos corner, MapPos cursor, int landCount);

// Tiles the block over the connected area (4 neighbours) of the clicked cell's chip, the block's
// top-left entry at the clicked cell. Iterative: any area of any stage is filled completely.
int FillArea(cStage& stage, STAGE_EDIT& edit, MapPos cell, int landCount);

// Right button up: the range from the anchor to the cursor, at most 64 x 64 cells, becomes the
// selected block (chips in mode 0, the first placed enemy of each cell or -1 in mode 1).
void TakeRange(const cStage& stage, STAGE_EDIT& edit, MapPos anchor, MapPos cursor);

// The first placed enemy standing on the cell, or -1.
int EnemyAt(const cStage& stage, MapPos cell);
