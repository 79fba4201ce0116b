/*
 * Keeps the state of a stage in play: turn, view, terrain costs, which unit stands where, and the
 * small queries other map rules build on. Set-up has a fixed order: reset, grid sizes and terrain,
 * group flags, then party and enemies, since placing an enemy reads the flags and writes the grid.
 * A placed unit's position is held twice, in its own m_nX and m_nY and in m_UnitGrid, so both must
 * change together. CellIndex gives the index that the grids share and clamps cells off the map
 * onto the edge; code that must refuse such cells asks IsOnMap first.
 */
#include "game/rules/map/cMapState.h"

#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/unit_equipment.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/log/report_log.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"

#include <algorithm>

// The reset runs while the grids are still empty, which its fill allows. No unit is placed until
// SetUpStage.
cMapState::cMapState(cStage& stage, const VECTOR_CLASS<cLand>& lands)
    : m_Stage(stage), m_Lands(lands) {
  ResetForStage(0);
  ResizeGrids();
}

// Defined here, where cEnemy is a complete type, because destroying the units that m_EnemyStore
// owns needs its full definition.
cMapState::~cMapState() = default;

// The lists, the grid and the unit pointers further down do not own their units. Each of them that
// may name an enemy of m_EnemyStore has to be emptied along with the store, or it would point to a
// destroyed unit.
void cMapState::ResetForStage(int clearedBefore) {
  m_nViewX = m_nViewY = 0;
  m_nTurn = 1;
  m_nPlayerSide = 1;
  m_FriendList.clear();
  m_EnemyList.clear();
  std::fill(m_UnitGrid.begin(), m_UnitGrid.end(), nullptr);  // no cell keeps a unit of the store
  m_EnemyStore.clear();
  m_GroupShown.assign(kGroupFlagCount, 0);
  m_GroupShown[0] = 1;
  m_nEventOutcome = 0;
  m_nClearedBefore = clearedBefore;
  m_nActAgain = 0;
  m_pLeader = m_pActingUnit = m_pTargetUnit = m_pAIUnit = nullptr;
  m_EventTargets.clear();
  m_EventHolder.clear();
  m_BattleOrder = MapBattleOrder();
}

void cMapState::ShowAllGroups() {
  std::fill(m_GroupShown.begin(), m_GroupShown.end(), 1);
  m_GroupShown[0] = 0;
}

// Only raises the flag. A unit already waiting off the map is not placed by this; PlaceEnemy reads
// the flag when it adds a unit.
int cMapState::ShowGroup(int group) {
  if (group < 0 || group >= static_cast<int>(m_GroupShown.size())) {
    WriteReport("map: enemy group %d does not exist (groups 0 to %d)", group,
                static_cast<int>(m_GroupShown.size()) - 1);
    return 0;
  }
  m_GroupShown[static_cast<std::size_t>(group)] = 1;
  return 1;
}

// The reset hides the numbered groups, so ShowAllGroups has to follow it, and it has to precede
// PlaceStageEnemies, which decides by these flags who goes onto the map.
void cMapState::SetUpStage(int clearedBefore) {
  ResetForStage(clearedBefore);
  ResizeGrids();
  if (m_Stage.m_bAllGroupsAppear) ShowAllGroups();
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  for (cFriend& member : members) {
    ::ResetForStage(member);
    // A member with class 0 is passed over. If several carry the leader flag, the last one stays.
    if (member.m_nClass != 0 && member.m_bLeader) m_pLeader = &member;
  }
  PlaceStageEnemies();
}

// List order is acting order: each call returns the first unit that can still act. CanAct accepts
// enemy units only while m_nPlayerSide is 0.
cChara* cMapState::NextActingEnemy() const {
  for (cChara* unit : m_EnemyList)
    if (CanAct(unit)) return unit;
  return nullptr;
}

void cMapState::ResizeGrids() {
  m_nWidth = std::max(m_Stage.m_nWidth, 0);
  m_nHeight = std::max(m_Stage.m_nHeight, 0);
  // The limits keep the shift within what an int can be shifted by.
  m_nShift = std::clamp(m_Stage.m_nShift, 0, 24);
  // The chip grid's length, but never shorter than the cells the map addresses.
  std::size_t cells = m_Stage.m_Chips.size();
  // Rows start 1 << m_nShift cells apart, and the last row needs only its own width. With width
  // 20, height 15 and shift 5, the last row starts at 14 * 32 = 448, so 468 cells are needed.
  if (m_nWidth > 0 && m_nHeight > 0)
    cells = std::max(cells, (static_cast<std::size_t>(m_nHeight - 1) << m_nShift) +
                                static_cast<std::size_t>(m_nWidth));
  // This drops each unit from the grid, so units have to be placed again after a resize.
  m_UnitGrid.assign(cells, nullptr);
  for (Grid* grid : {&m_ReachRegion, &m_MoveRange, &m_AttackReach, &m_TargetRange, &m_PathCost,
                     &m_ApproachSeen, &m_PathCostFromUnit, &m_FreeCellSearch, &m_AttackSeen, &m_WalkSeen, &m_SettledCost,
                     &m_CostToUnit})
    grid->assign(cells, 0);
  m_GroupRange.assign(kGroupGridCount, Grid());
  ReadTerrain();
}

// For a change of chips during a stage: unlike ResizeGrids, it leaves the units on the grid.
void cMapState::TerrainChanged() { ReadTerrain(); }

// Results worked out on the old terrain are discarded first. Without the reset of m_nReachMove,
// CalcReachRegion could keep a region flooded over the earlier costs.
void cMapState::ReadTerrain() {
  m_ApproachKey = ApproachKey();
  m_Query = PathQuery();
  m_nReachMove = kNoReachMove;
  m_bEnterValid = false;
  std::size_t cells = m_UnitGrid.size();
  m_Cost.assign(cells, 1);
  m_NoEntry.assign(cells, 0);
  // One report per read is enough, as a bad chip may fill many cells.
  bool reported = false;
  for (std::size_t c = 0; c < cells; ++c) {
    int chip = c < m_Stage.m_Chips.size() ? m_Stage.m_Chips[c] : 0;
    if (chip < 0 || chip >= m_Lands.count()) {
      // A chip beyond the terrain list reads terrain 0, as a bad list index does.
      if (!reported)
        WriteReport("map: chip %d at cell %d names no terrain (%d terrains)", chip,
                    static_cast<int>(c), m_Lands.count());
      reported = true;
      chip = 0;
    }
    // With no terrain list the cell keeps the defaults assigned above: cost 1 and free to enter.
    if (m_Lands.empty()) continue;
    const cLand& land = m_Lands[static_cast<std::size_t>(chip)];
    // A negative cost would let a walk gain points and never end.
    m_Cost[c] = std::max(land.m_nMoveCost, 0);
    m_NoEntry[c] = land.m_bNoEntry ? 1 : 0;
  }
  m_nLargestCost = 1;
  for (int cost : m_Cost) m_nLargestCost = std::max(m_nLargestCost, cost);
}

// Clamps both coordinates, then adds the row offset. With width 20 and shift 5, (3, 2) gives 3 +
// 64 = 67, and (25, -1) gives 19, the end of the top row. An empty map gives 0, which is no valid
// index into an empty grid, so callers test for that.
int cMapState::CellIndex(int x, int y) const {
  if (x < 0) x = 0;
  if (x >= m_nWidth) x = m_nWidth - 1;
  if (x < 0) x = 0;  // an empty map
  if (y < 0) return x;
  if (y >= m_nHeight) y = m_nHeight - 1;
  if (y < 0) y = 0;
  return x + (y << m_nShift);
}

int cMapState::CursorCellIndex(const CURSOR_ENTRY& cursor) const {
  return CellIndex(cursor.nColumn, cursor.nRow);
}

// The grids may be longer than the chip list; cells beyond it read as chip 0, as in ReadTerrain.
int cMapState::ChipAt(int x, int y) const {
  std::size_t c = static_cast<std::size_t>(CellIndex(x, y));
  return c < m_Stage.m_Chips.size() ? m_Stage.m_Chips[c] : 0;
}

int cMapState::ChipAtCursor(const CURSOR_ENTRY& cursor) const {
  return ChipAt(cursor.nColumn, cursor.nRow);
}

// A position off the map reads the nearest edge cell, so the unit returned may stand elsewhere
// than asked.
cChara* cMapState::UnitAt(int x, int y) const {
  if (m_UnitGrid.empty()) return nullptr;
  return m_UnitGrid[static_cast<std::size_t>(CellIndex(x, y))];
}

cChara* cMapState::UnitAtCursor(const CURSOR_ENTRY& cursor) const {
  return UnitAt(cursor.nColumn, cursor.nRow);
}

// Writes the new cell without looking who is there and does not clear the old one; MoveUnitTo does
// both before it calls this.
void cMapState::PutUnit(cChara& unit, int x, int y) {
  unit.m_nX = x;
  unit.m_nY = y;
  MoveLinkedEvent(unit, m_Stage.m_Events);
  if (!m_UnitGrid.empty()) m_UnitGrid[static_cast<std::size_t>(CellIndex(x, y))] = &unit;
}

// A cell off the map is refused (CellIndex would clamp it onto the edge), and the unit's old cell
// is cleared only when it holds the unit: a unit waiting off the map clears nobody's cell.
int cMapState::MoveUnitTo(cChara& unit, int x, int y, const Grid* range) {
  if (m_UnitGrid.empty() || !IsOnMap(x, y)) return 0;
  std::size_t c = static_cast<std::size_t>(CellIndex(x, y));
  // A range grid holds the points left plus 1, so 0 marks a cell that the walk did not enter.
  if (range && (*range)[c] < 1) return 0;
  if (m_UnitGrid[c] && m_UnitGrid[c] != &unit) return 0;
  std::size_t old = static_cast<std::size_t>(CellIndex(unit.m_nX, unit.m_nY));
  if (m_UnitGrid[old] == &unit) m_UnitGrid[old] = nullptr;
  PutUnit(unit, x, y);
  return 1;
}

// Searches the whole grid and does not rely on the unit's coordinates, which may no longer match
// the cell that holds it.
void cMapState::RemoveUnitFromGrid(const cChara& unit) {
  for (cChara*& entry : m_UnitGrid)
    if (entry == &unit) entry = nullptr;
}

// A nonzero exact refuses a taken cell; otherwise the unit goes to the nearest free one, which
// overwrites x and y. A unit already on the cell counts as placed.
int cMapState::PlaceUnitNear(cChara& unit, int x, int y, int exact) {
  if (!IsOnMap(x, y)) return 0;
  cChara* there = UnitAt(x, y);
  if (there == &unit) return 1;
  if (there) {
    if (exact) return 0;
    if (!FindNearestFreeCell(x, y, &x, &y)) return 0;
  }
  PutUnit(unit, x, y);
  return 1;
}

// Returns 1 only if a cell held the unit. Null or a unit with m_bFixedPlace is left untouched,
// while a unit found on no cell still loses m_bPlaced.
int cMapState::UnplaceFriend(cChara* unit) {
  if (!unit || unit->m_bFixedPlace) return 0;
  unit->m_bPlaced = 0;
  unit->m_bFixedPlace = 0;
  for (cChara*& entry : m_UnitGrid) {
    if (entry == unit) {
      entry = nullptr;
      return 1;
    }
  }
  return 0;
}

int cMapState::PlaceFriendAt(cChara* unit, const MapPos& pos) {
  const cGroupPos* start = GroupAt(m_Stage.m_nStartGroup, "start positions");
  if (!start || !IsPosInList(pos, start->m_Cells) || !IsOnMap(pos.x, pos.y)) return 0;
  cChara* there = UnitAtPos(pos);
  // An enemy or a fixed friend blocks the cell; any other occupant is taken off to make room. A
  // unit put on its own cell is lifted here too, so the m_bPlaced test further down passes over
  // it.
  bool usable = !there || (!there->m_bEnemy && UnplaceFriend(there));
  // A null unit asks only for the cell to be emptied.
  if (!unit) return usable ? 1 : 0;
  if (!usable) return 0;
  if (unit->m_bPlaced && !UnplaceFriend(unit)) return 0;
  unit->m_bPlaced = 1;
  unit->m_nX = pos.x;
  unit->m_nY = pos.y;
  m_UnitGrid[static_cast<std::size_t>(PosCellIndex(pos))] = unit;
  return 1;
}

int cMapState::PlaceFriendAtCursor(cChara* unit, const CURSOR_ENTRY& cursor) {
  return PlaceFriendAt(unit, MapPos(cursor.nColumn, cursor.nRow));
}

int cMapState::FindLeaderCell() const {
  for (std::size_t c = 0; c < m_UnitGrid.size(); ++c) {
    const cChara* unit = m_UnitGrid[c];
    if (unit && !unit->m_bEnemy && unit->m_bLeader) return static_cast<int>(c);
  }
  return -1;
}

cChara* cMapState::FindEnemyById(const UnitList& enemies, int id) {
  // m_bHasID has to be tested, because ApplyPlacement gives units without an ID the number 0,
  // which a search for 0 would otherwise match.
  for (cChara* unit : enemies)
    if (unit && unit->m_bHasID && unit->m_nID == id) return unit;
  return nullptr;
}

bool cMapState::IsUnitOnGrid(const cChara& unit, const Grid& grid) const {
  if (grid.empty()) return false;
  return grid[static_cast<std::size_t>(CellIndex(unit.m_nX, unit.m_nY))] != 0;
}

bool cMapState::IsGroupShown(const cChara& unit) const {
  if (!unit.m_bGroup) return true;
  int group = unit.m_nGroup;
  // A group number outside the flags counts as hidden.
  if (group < 0 || group >= static_cast<int>(m_GroupShown.size())) return false;
  return m_GroupShown[static_cast<std::size_t>(group)] != 0;
}

const cGroupPos* cMapState::GroupAt(int index, const char* who) const {
  if (index < 0 || index >= m_Stage.m_GroupPos.count()) {
    WriteReport("map: %s: position group %d does not exist (%d groups)", who, index,
                m_Stage.m_GroupPos.count());
    return nullptr;
  }
  return &m_Stage.m_GroupPos[static_cast<std::size_t>(index)];
}

// The view is not held inside the map: a cursor in column 0 gives m_nViewX -9. That lets the
// cursor keep one fixed screen position.
void cMapState::CentreView(const CURSOR_ENTRY& cursor) {
  m_nViewX = cursor.nColumn - 9;
  m_nViewY = cursor.nRow - 7;
}

void cMapState::CursorToViewCentre(CURSOR_ENTRY& cursor) const {
  cursor.nColumn = m_nViewX + 9;
  cursor.nRow = m_nViewY + 7;
  // 288 and 224 are 9 and 7 times 32, matching the column and row offsets above.
  cursor.x = 288;
  cursor.y = 224;
}

void cMapState::MoveCursorTo(CURSOR_ENTRY& cursor, int x, int y) {
  cursor.nColumn = x;
  cursor.nRow = y;
  CentreView(cursor);
  cursor.x = 288;
  cursor.y = 224;
}

// Bits 1, 2, 4 and 8 move left, right, up and down. The axes are independent, so 5 moves
// diagonally; of two opposite bits, left and up win. A fast step from column 2 stops at 0.
void cMapState::MoveMapCursor(CURSOR_ENTRY& cursor, int directions, bool fast) {
  int step = fast ? 3 : 1;
  if (directions & 1)
    cursor.nColumn = std::max(cursor.nColumn - step, 0);
  else if (directions & 2)
    cursor.nColumn = std::min(cursor.nColumn + step, m_nWidth - 1);
  if (directions & 4)
    cursor.nRow = std::max(cursor.nRow - step, 0);
  else if (directions & 8)
    cursor.nRow = std::min(cursor.nRow + step, m_nHeight - 1);
  CentreView(cursor);
  cursor.x = 288;
  cursor.y = 224;
}

bool cMapState::IsPlaced(const cChara& unit) { return unit.m_bPlaced != 0; }

bool cMapState::IsUnitOnMap(const cChara* unit) { return unit && ::IsOnMap(*unit); }

bool cMapState::CanAct(const cChara* unit) const {
  if (!IsUnitOnMap(unit) || unit->m_bActed) return false;
  // Side 0 lets the enemies act, any other value the player's units.
  return m_nPlayerSide == 0 ? unit->m_bEnemy != 0 : unit->m_bEnemy == 0;
}

bool cMapState::IsOpponent(const cChara* unit, const cChara& other) {
  return IsUnitOnMap(unit) && (unit->m_bEnemy != 0) != (other.m_bEnemy != 0);
}

bool cMapState::IsUnitAtCell(const cChara* unit, const MapPos& pos) {
  return IsUnitOnMap(unit) && unit->m_nX == pos.x && unit->m_nY == pos.y;
}

bool cMapState::IsUnitInPositions(const cChara* unit, const VECTOR_CLASS<MapPos>& positions) {
  return IsUnitOnMap(unit) && IsCellInList(unit->m_nX, unit->m_nY, positions);
}

bool cMapState::IsPosInList(const MapPos& pos, const VECTOR_CLASS<MapPos>& list) {
  return IsCellInList(pos.x, pos.y, list);
}

bool cMapState::IsCellInList(int x, int y, const VECTOR_CLASS<MapPos>& list) {
  for (const MapPos& p : list)
    if (p.x == x && p.y == y) return true;
  return false;
}

// True for the target cell itself and its four direct neighbours, not for diagonals. m_Search must
// already hold the target.
bool cMapState::IsNextToTarget(int x, int y) const {
  int dx = x - m_Search.nTargetX;
  int dy = y - m_Search.nTargetY;
  return (dx == 0 && (dy == 0 || dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

int cMapState::FireTiming(cChara* unit, int timing) {
  return m_pEvents ? m_pEvents->FireEvent(unit, timing) : 0;
}

// The acted flag and the name keyword are set before any timing fires, so events started here find
// them in place. The first timing that fires ends the chain, and true tells the caller so.
bool cMapState::EndAction(cChara& unit) {
  unit.m_bActed = 1;
  cParty& party = GameParty();
  if (party.m_Keywords.count() > kKeyActChara)
    party.m_Keywords[kKeyActChara] = unit.m_strName;
  if (FireTiming(&unit, unit.m_bEnemy ? 6 : 2)) return true;
  if (FireTiming(&unit, 9)) return true;
  return FireTiming(&unit, 15) != 0;
}

// Works by address: the event must be an element of the stage's own list, and a copy of one gives
// -1.
int cMapState::EventIndexOf(const cEvent& event) const {
  const VECTOR_CLASS<cEvent>& events = m_Stage.m_Events;
  if (events.empty() || &event < events.data() || &event >= events.data() + events.size())
    return -1;
  return static_cast<int>(&event - events.data());
}

cChara* cMapState::HolderOf(const cEvent& event) const {
  int index = EventIndexOf(event);
  if (index < 0 || index >= static_cast<int>(m_EventHolder.size())) return nullptr;
  return m_EventHolder[static_cast<std::size_t>(index)];
}

void cMapState::SetEventHolder(int eventIndex, cChara* unit) {
  if (eventIndex < 0 || eventIndex >= m_Stage.m_Events.count()) return;
  // The holder list grows on first use, which is why HolderOf checks its length and returns null
  // beyond it.
  if (m_EventHolder.size() < m_Stage.m_Events.size()) m_EventHolder.resize(m_Stage.m_Events.size());
  m_EventHolder[static_cast<std::size_t>(eventIndex)] = unit;
}
