// The enemy units of a stage: built from the stage's placements when the stage starts, and added
// later from an enemy number or as a copy of a unit on the map. The store owns each unit behind
// its own allocation, so inserting one never moves the others that grids and events point to.

#include "game/rules/map/cMapState.h"

#include "game/rules/unit/unit_status.h"
#include "shared/log/report_log.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cPutEnemy.h"
#include "shared/records/cStage.h"

namespace {

// Where an insertion at `index` lands: the front for 0, before that element inside the list,
// else the end.
std::size_t InsertPlace(int index, std::size_t size) {
  if (index <= 0) return 0;
  return static_cast<std::size_t>(index) < size ? static_cast<std::size_t>(index) : size;
}

}  // namespace

void cMapState::ApplyPlacement(cEnemy& unit, const cPutEnemy& placement) const {
  unit.m_nNumber = placement.m_nEnemy;
  unit.m_nX = placement.m_nX;
  unit.m_nY = placement.m_nY;
  unit.m_bGroup = placement.m_bGroup;
  // Without m_bGroup the stored number is dropped, so a leftover value in the placement has no
  // effect.
  unit.m_nGroup = placement.m_bGroup ? placement.m_nGroup : 0;
  if (unit.m_bGroup && (unit.m_nGroup < 0 || unit.m_nGroup >= kGroupFlagCount))
    WriteReport("map: enemy %d is in group %d, outside 0 to %d: it never comes onto the map",
                placement.m_nEnemy, unit.m_nGroup, kGroupFlagCount - 1);
  unit.m_bHasID = placement.m_bHasID;
  unit.m_nID = placement.m_bHasID ? placement.m_nID : 0;
  unit.m_MoveAI = placement.m_MoveAI;
  for (cMoveAI& entry : unit.m_MoveAI) {
    // The index stays -1 both when no destination is set and when the group does not exist;
    // GroupAt reports the second case.
    entry.m_nDestGroupIndex = -1;
    if (entry.m_nDestGroup == -1) continue;
    if (GroupAt(entry.m_nDestGroup, "move-AI destination"))
      entry.m_nDestGroupIndex = entry.m_nDestGroup;
  }
}

// A valid enemy number always adds a unit to the store and the list. It returns 1 also for a unit
// left waiting because its position is off the map or its group is hidden. If no cell can be had,
// it returns 0 and the unit stays in both, unplaced.
int cMapState::PlaceEnemy(int index, const cPutEnemy& placement, int exact) {
  if (placement.m_nEnemy == 0) return 0;
  const VECTOR_CLASS<cEnemy>* database = CurrentProject().enemies;
  int count = database ? database->count() : 0;
  if (placement.m_nEnemy < 0 || placement.m_nEnemy >= count) {
    WriteReport("map: enemy %d does not exist (%d enemies)", placement.m_nEnemy, count);
    return 0;
  }
  auto owned = std::make_unique<cEnemy>((*database)[static_cast<std::size_t>(placement.m_nEnemy)]);
  // The reference outlives the move into the store below, since only the owning pointer moves and
  // not the unit.
  cEnemy& unit = *owned;
  m_EnemyStore.insert(m_EnemyStore.begin() + static_cast<std::ptrdiff_t>(InsertPlace(index, m_EnemyStore.size())),
                      std::move(owned));
  ApplyPlacement(unit, placement);
  UpdateStatus(unit);
  // The same index rule applies to both lists, so they stay in the same order as long as their
  // lengths agree.
  m_EnemyList.insert(m_EnemyList.begin() + static_cast<std::ptrdiff_t>(InsertPlace(index, m_EnemyList.size())),
                     &unit);
  if (IsOnMap(placement.m_nX, placement.m_nY) && IsGroupShown(unit)) {
    unit.m_bPlaced = 1;
    if (!PlaceUnitNear(unit, placement.m_nX, placement.m_nY, exact)) {
      unit.m_bPlaced = 0;
      unit.m_bHasMoved = 0;
      return 0;
    }
    return 1;
  }
  unit.m_bPlaced = 0;
  unit.m_bHasMoved = 0;
  return 1;
}

int cMapState::PlaceStageEnemies() {
  m_EnemyList.clear();
  m_EnemyStore.clear();
  const VECTOR_CLASS<cEnemy>* database = CurrentProject().enemies;
  int count = database ? database->count() : 0;
  int index = 0;
  for (const cPutEnemy& placement : m_Stage.m_PutEnemy) {
    // Skipped placements use up no index, so the units stand without gaps in placement order:
    // enemy numbers 5, 0, 7 give units at 0 and 1.
    if (placement.m_nEnemy == 0 || placement.m_nEnemy >= count || placement.m_nEnemy < 0) continue;
    PlaceEnemy(index, placement, 0);
    ++index;
  }
  return 1;
}

// The placement built here has no group and no ID, so group flags cannot hold the unit back and
// FindEnemyById does not find it.
int cMapState::PlaceEnemyAt(int index, int enemyNumber, int x, int y,
                            const VECTOR_CLASS<cMoveAI>& moveAI, int exact) {
  cPutEnemy placement;
  placement.m_nEnemy = enemyNumber;
  placement.m_nX = x;
  placement.m_nY = y;
  placement.m_bGroup = placement.m_nGroup = 0;
  placement.m_bHasID = placement.m_nID = 0;
  placement.m_MoveAI = moveAI;
  return PlaceEnemy(index, placement, exact);
}

// Builds a new unit from the source's enemy number, then carries over the current hit and skill
// points and the slots. A source that is not a cEnemy gives a copy without move AI.
int cMapState::CopyEnemy(int index, const cChara& source, int exact) {
  const cEnemy* enemy = dynamic_cast<const cEnemy*>(&source);
  VECTOR_CLASS<cMoveAI> moveAI;
  if (enemy) moveAI = enemy->m_MoveAI;
  std::size_t before = m_EnemyStore.size();
  if (!PlaceEnemyAt(index, source.m_nNumber, source.m_nX, source.m_nY, moveAI, exact)) return 0;
  if (m_EnemyStore.size() == before) return 0;
  // The place must be worked out from the size before the insertion. With 3 units and index 9 the
  // copy landed at 3; the new size 4 would give 4, past the end.
  cEnemy& copy = *m_EnemyStore[InsertPlace(index, before)];
  copy.m_Param[0].m_nCurrent = source.m_Param[0].m_nCurrent;
  copy.m_Param[1].m_nCurrent = source.m_Param[1].m_nCurrent;
  copy.m_Slots = source.m_Slots;
  copy.m_ReserveSlots = source.m_ReserveSlots;
  return 1;
}
