/*
 * Plain helpers without shared state that format a group's line, edit lists in place and turn view
 * pixels into map cells.
 */
#include "editor/stage/group_rules.h"

#include "shared/containers/format_string.h"
#include "shared/records/cGroupPos.h"

#include <algorithm>

std::string GroupLine(const cGroupPos& group) {
  std::string line;
  FormatString(line, "%-8s 中心座標(%d,%d)", group.m_strName.c_str(), group.m_nCenterX, group.m_nCenterY);
  return line;
}

void FillGroupsToTwo(VECTOR_CLASS<cGroupPos>& groups) {
  while (groups.count() < 2) groups.push_back(cGroupPos());
}

bool GroupCellAt(const GroupViewHit& view, int x, int y, MapPos* cell) {
  if (x < 0 || x >= view.viewWidth || y < 0 || y >= view.viewHeight - kGroupViewStrip) return false;
  // Both pixels are non-negative after the check above, so the division rounds down; x = 70 with
  // firstColumn 3 gives column 3 + 2 = 5.
  MapPos hit(view.firstColumn + x / kGroupCell, view.firstRow + y / kGroupCell);
  if (hit.x >= view.mapWidth || hit.y >= view.mapHeight) return false;
  *cell = hit;
  return true;
}

void ToggleGroupCell(VECTOR_CLASS<MapPos>& cells, MapPos cell) {
  auto found = std::find(cells.begin(), cells.end(), cell);
  if (found != cells.end())
    cells.erase(found);
  else
    cells.push_back(cell);
}
