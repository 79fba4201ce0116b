/*
 * Prepares, places and selects world events: PrepareWorldEvent works on a copy and leaves the
 * source alone, and PlaceWorldEvent puts such a copy on the map.
 */
#include "editor/worldmap/world_event_place.h"

#include "shared/editing/WORLD_EDIT.h"
#include "shared/records/cWorldMap.h"

cWorldEvent PrepareWorldEvent(cWorldMap& world, const cWorldEvent& source, MapPos target, bool autoNumbers) {
  cWorldEvent event = source;
  if (autoNumbers) world.AssignStageNumbers(event, world.FindEventAt(target.x, target.y));
  return event;
}

int PlaceWorldEvent(cWorldMap& world, const cWorldEvent& event, MapPos target) {
  if (target.x < 0 || target.y < 0 || target.x >= world.m_nWidth || target.y >= world.m_nHeight) return 0;
  world.PutEvent(event, target.x, target.y);
  return 1;
}

void PublishWorldTemplate(WORLD_EDIT& edit, const VECTOR_CLASS<cWorldEvent>& palette, int row) {
  // The row is stored before it is checked, so m_nSelectedRow can name a row for which m_nSelected
  // is -1.
  edit.m_nSelectedRow = row;
  if (row < 0 || row >= palette.count()) {
    edit.m_nSelected = -1;
    edit.m_nBrushWidth = edit.m_nBrushHeight = 0;
    return;
  }
  edit.m_nSelected = row;
  edit.m_EventToPut = palette[static_cast<std::size_t>(row)];
  edit.m_nBrushWidth = edit.m_nBrushHeight = 1;
}
