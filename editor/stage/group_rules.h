#pragma once
// What the position-group dialogs decide apart from the window: the list line of a group, the
// two groups a stage has at least, which map cell a click on the editor's view hits, and adding
// or removing a cell.

#include "shared/containers/VECTOR_CLASS.h"
#include "shared/records/MapPos.h"

#include <string>

class cGroupPos;

constexpr int kMaxGroups = 99;          // visible groups (group 0 is never shown)
constexpr int kGroupNameLength = 8;
constexpr int kGroupViewStrip = 30;     // the controls' row under the map
constexpr int kGroupCell = 32;

// "%-8s 中心座標(%d,%d)" of the name and the centre.
std::string GroupLine(const cGroupPos& group);

// Appends default groups until the list holds two (group 0 and group 1).
void FillGroupsToTwo(VECTOR_CLASS<cGroupPos>& groups);

struct GroupViewHit {
  int viewWidth = 0, viewHeight = 0;  // pixels, the controls' strip included
  int firstColumn = 0, firstRow = 0;  // the scroll position
  int mapWidth = 0, mapHeight = 0;    // cells
};

// The cell under the view point (x, y): false in the bottom strip, outside the view, or past the
// map's edge when the map is smaller than the view.
bool GroupCellAt(const GroupViewHit& view, int x, int y, MapPos* cell);

// Removes the cell when the list holds it, otherwise appends it.
void ToggleGroupCell(VECTOR_CLASS<MapPos>& cells, MapPos cell);
