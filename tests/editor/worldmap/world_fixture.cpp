/*
 * Builds a map with predictable cells, reads them back by stride, and fills the first page of
 * events.
 */
#include "tests/editor/worldmap/world_fixture.h"

cWorldMap SmallWorld() {
  cWorldMap world;
  world.m_WorldChips.resize(12);
  world.Resize(10, 8);
  // The index uses the map's stride, not its width; cell (9, 7) gets 30 % 12 = 6.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) world.m_Cells[static_cast<std::size_t>(y * world.m_nStride + x)] = (x + 3 * y) % 12;
  world.m_Events.clear();
  return world;
}

int CellAt(const cWorldMap& world, int x, int y) {
  return world.m_Cells[static_cast<std::size_t>(y * world.m_nStride + x)];
}

cWorldEvent WorldEventOf(int kind, int stage, const char* name) {
  cWorldEvent event;
  event.m_strName = name;
  event.m_Pages[0].m_nType = kind;
  event.m_Pages[0].m_nStageNum = stage;
  return event;
}
