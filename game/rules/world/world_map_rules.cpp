/*
 * Answers questions about the world map from the map record and the party's progress, changing
 * neither. StepWorldParty ties the parts together: a direction gives a target cell, FindWorldEvent
 * and GetActivePage give the page that applies there, and that page or else the cell's chip
 * decides whether the caller's position changes. Numbers read from the map go through InTable
 * before they index a table, and ReportWorldPageRanges lists the pages whose numbers fail that
 * test.
 */
#include "game/rules/world/world_map_rules.h"

#include "game/rules/battle/battle_math.h"
#include "game/rules/party/cParty.h"
#include "shared/log/report_log.h"
#include "shared/records/cWorldMap.h"

#include <algorithm>

namespace {

bool InTable(int index, int count) { return index >= 0 && index < count; }

int ClearedFlag(const cParty& party, int stage) {
  if (!IsStageNumberValid(party, stage)) return 0;
  return party.m_Cleared[static_cast<std::size_t>(stage)];
}

bool PageHolds(const cWorldEventPage& page, const cParty& party) {
  if (page.m_nNeedStage > 0 && ClearedFlag(party, page.m_nNeedStage) == 0) return false;
  // Number 0 stands for no condition, so entry 0 of the common values can never be tested by a
  // page.
  if (page.m_nGVal == 0) return true;
  if (!InTable(page.m_nGVal, party.m_CommonValues.count())) return false;
  int value = party.m_CommonValues[static_cast<std::size_t>(page.m_nGVal)];
  return CompareValue(value, page.m_nGValValue, page.m_nGValCompare) != 0;
}

}  // namespace

int WorldCellIndex(const cWorldMap& map, int x, int y) {
  // The inner max keeps the upper bound from falling below 0 on a map of width 0, because
  // std::clamp needs low <= high.
  x = std::clamp(x, 0, std::max(0, map.m_nWidth - 1));
  y = y < 0 ? 0 : std::min(y, std::max(0, map.m_nHeight - 1));
  // A row shift read from a file may be anything: outside 0..30 the index cannot be meant.
  if (map.m_nShift < 0 || map.m_nShift > 30) return -1;
  // With shift 5, cell (3, 2) is 3 + 64 = 67. The sum is made in 64 bits because y = 3 with shift
  // 30 already exceeds an int.
  long long index = x + (static_cast<long long>(y) << map.m_nShift);
  return index > 0x7FFFFFFF ? -1 : static_cast<int>(index);
}

const cWorldEvent* FindWorldEvent(const cWorldMap& map, int x, int y) {
  for (const cWorldEvent& event : map.m_Events)
    if (event.m_nX == x && event.m_nY == y) return &event;
  return nullptr;
}

bool IsStageNumberValid(const cParty& party, int stage) { return InTable(stage, party.m_Cleared.count()); }

const cWorldEventPage* GetActivePage(const cWorldEvent* event, const cParty& party) {
  if (!event) return nullptr;
  // The order of the pages is their priority: once one holds, later ones are not looked at.
  for (const cWorldEventPage& page : event->m_Pages)
    if (PageHolds(page, party)) return &page;
  return nullptr;
}

bool IsStageCleared(const cWorldEventPage* page, const cParty& party) {
  return page && ClearedFlag(party, page->m_nStageNum) != 0;
}

bool IsPassable(const cWorldEventPage* page, const cParty& party) {
  if (!page) return false;
  if (page->m_bPassable) return true;
  return IsStageCleared(page, party);
}

bool IsChipBlocked(const cWorldMap& map, int x, int y) {
  int cell = WorldCellIndex(map, x, y);
  if (!InTable(cell, map.m_Cells.count())) return false;
  int kind = map.m_Cells[static_cast<std::size_t>(cell)];
  if (!InTable(kind, map.m_WorldChips.count())) return false;
  return map.m_WorldChips[static_cast<std::size_t>(kind)].m_bNoEntry != 0;
}

bool StepWorldParty(const cWorldMap& map, const cParty& party, int directions, int& x, int& y,
                    int& facing) {
  int nx = x, ny = y;
  // The bits are tested in turn, so left and up together (1 | 4) move left only and no step is
  // diagonal.
  if (directions & 1) {
    facing = kFaceLeft;
    nx = std::max(0, x - 1);
  } else if (directions & 2) {
    facing = kFaceRight;
    nx = std::min(x + 1, std::max(0, map.m_nWidth - 1));
  } else if (directions & 4) {
    facing = kFaceUp;
    ny = std::max(0, y - 1);
  } else if (directions & 8) {
    facing = kFaceDown;
    ny = std::min(y + 1, std::max(0, map.m_nHeight - 1));
  } else {
    return false;
  }
  const cWorldEvent* event = FindWorldEvent(map, nx, ny);
  const cWorldEventPage* page = GetActivePage(event, party);
  // An active page outranks the chip: a road page lets the party onto a no-entry chip.
  bool blocked = page ? page->m_nType == kWorldWall : IsChipBlocked(map, nx, ny);
  if (blocked) return false;
  x = nx;
  y = ny;
  return true;
}

int ReportWorldPageRanges(const cWorldMap& map, const cParty& party) {
  int found = 0;
  for (const cWorldEvent& event : map.m_Events) {
    for (const cWorldEventPage& page : event.m_Pages) {
      // The stage number matters here only on a stage page. A page with several bad values still
      // gives one line and counts once.
      bool stageBad = page.m_nType == kWorldStage && !IsStageNumberValid(party, page.m_nStageNum);
      bool needBad = page.m_nNeedStage > 0 && !IsStageNumberValid(party, page.m_nNeedStage);
      bool gvalBad = page.m_nGVal != 0 && !InTable(page.m_nGVal, party.m_CommonValues.count());
      if (!stageBad && !needBad && !gvalBad) continue;
      ++found;
      WriteReport("world event at (%d, %d): stage %d, cleared-stage condition %d or common variable %d "
                  "out of range; the page is refused",
                  event.m_nX, event.m_nY, page.m_nStageNum, page.m_nNeedStage, page.m_nGVal);
    }
  }
  return found;
}
