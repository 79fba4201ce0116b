// Move, attack, target and reach ranges, the enemy group threat and the nearest free cell. Each
// fill is a depth-first walk in the order up, down, left, right; the pending visits live on
// m_Stack, pushed in reverse so that they leave it in that order, and every test is made when a
// visit leaves the stack, as a recursive walk makes it on entry.

#include "game/rules/map/cMapState.h"

#include "game/rules/unit/unit_equipment.h"
#include "shared/records/cChara.h"
#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/log/report_log.h"
#include "shared/records/ProjectContext.h"

#include <algorithm>

namespace {

constexpr int kSearchStart = 999999;

const cClass* ClassOf(const cChara& unit) {
  const VECTOR_CLASS<cClass>* classes = CurrentProject().classes;
  if (!classes || unit.m_nClass < 0 || unit.m_nClass >= classes->count()) return nullptr;
  return &(*classes)[static_cast<std::size_t>(unit.m_nClass)];
}

}  // namespace

void cMapState::SetSearchUnit(cChara& unit) {
  m_Search.pUnit = &unit;
  const cClass* unitClass = ClassOf(unit);
  m_Search.nMove = unitClass ? unitClass->m_nMove : 0;
  m_Search.bFly = unitClass && unitClass->m_bFly;
  // Points are kept + 1 in the grids: a move power near the integer limit would wrap them.
  if (m_Search.nMove > kSearchStart) {
    WriteReport("map: move power %d of class %d counts as %d", m_Search.nMove, unit.m_nClass, kSearchStart);
    m_Search.nMove = kSearchStart;
  }
}

int cMapState::Neighbours(int x, int y, MapPos out[4]) const {
  int n = 0;
  if (y - 1 >= 0) out[n++] = MapPos(x, y - 1);
  if (y + 1 < m_nHeight) out[n++] = MapPos(x, y + 1);
  if (x - 1 >= 0) out[n++] = MapPos(x - 1, y);
  if (x + 1 < m_nWidth) out[n++] = MapPos(x + 1, y);
  return n;
}

bool cMapState::IsBlockedFor(int cell) const {
  const cChara* there = m_UnitGrid[static_cast<std::size_t>(cell)];
  return there && ::IsOnMap(*there) &&
         (there->m_bEnemy != 0) != (m_Search.pUnit->m_bEnemy != 0);
}

bool cMapState::IsStandableFor(int cell) const {
  const cChara* there = m_UnitGrid[static_cast<std::size_t>(cell)];
  return !there || !::IsOnMap(*there) || there == m_Search.pUnit;
}

void cMapState::CalcMoveRange(cChara& unit, int x, int y) {
  if (!IsOnMap(x, y)) return;
  std::fill(m_MoveRange.begin(), m_MoveRange.end(), 0);
  SetSearchUnit(unit);
  FillMoveRange(x, y, m_Search.nMove, m_Search.bFly);
}

void cMapState::FillMoveRange(int x0, int y0, int r0, bool flying) {
  Walk(x0, y0, r0, [&](const Visit& v) {
    int c = CellIndex(v.x, v.y);
    if (v.r < 0 || v.r < m_MoveRange[static_cast<std::size_t>(c)] || IsImpassable(c)) return;
    if (IsBlockedFor(c)) return;
    m_MoveRange[static_cast<std::size_t>(c)] = v.r + 1;
    MapPos n[4];
    for (int i = Neighbours(v.x, v.y, n) - 1; i >= 0; --i) {
      int cost = flying ? 1 : MoveCostAt(CellIndex(n[i].x, n[i].y));
      m_Stack.push_back({n[i].x, n[i].y, v.r - cost});
    }
  });
}

void cMapState::CalcAttackReach(cChara& unit, int x, int y) {
  if (!IsOnMap(x, y)) return;
  std::fill(m_AttackReach.begin(), m_AttackReach.end(), 0);
  SetSearchUnit(unit);
  m_AttackReach[static_cast<std::size_t>(CellIndex(x, y))] = 1;
  FillAttackReach(x, y, m_Search.nMove);
}

// Every cell within r steps inside the move range; the cells it stands on mark their neighbours.
// A cell already walked with at least as many steps left has nothing new to give, so it is
// passed over: the grid is the one that walking every path gives.
void cMapState::FillAttackReach(int x0, int y0, int r0) {
  std::fill(m_AttackSeen.begin(), m_AttackSeen.end(), 0);
  Walk(x0, y0, r0, [&](const Visit& v) {
    std::size_t c = static_cast<std::size_t>(CellIndex(v.x, v.y));
    if (v.r < 0 || m_MoveRange[c] < 1 || v.r < m_AttackSeen[c]) return;
    m_AttackSeen[c] = v.r + 1;
    MapPos n[4];
    int count = Neighbours(v.x, v.y, n);
    if (IsStandableFor(static_cast<int>(c)))
      for (int i = 0; i < count; ++i) m_AttackReach[static_cast<std::size_t>(CellIndex(n[i].x, n[i].y))] = 1;
    for (int i = count - 1; i >= 0; --i) m_Stack.push_back({n[i].x, n[i].y, v.r - 1});
  });
}

void cMapState::CalcTargetRange(cChara& unit, int x, int y, int keepOrigin) {
  if (!IsOnMap(x, y)) return;
  std::fill(m_TargetRange.begin(), m_TargetRange.end(), 0);
  SetSearchUnit(unit);
  FillTargetRange(x, y, 1);
  if (!keepOrigin) m_TargetRange[static_cast<std::size_t>(CellIndex(x, y))] = 0;
}

void cMapState::FillTargetRange(int x0, int y0, int r0) {
  Walk(x0, y0, r0, [&](const Visit& v) {
    std::size_t c = static_cast<std::size_t>(CellIndex(v.x, v.y));
    if (v.r < 0 || v.r < m_TargetRange[c]) return;
    m_TargetRange[c] = v.r + 1;
    MapPos n[4];
    for (int i = Neighbours(v.x, v.y, n) - 1; i >= 0; --i) m_Stack.push_back({n[i].x, n[i].y, v.r - 1});
  });
}

void cMapState::CalcReachRegion(cChara& unit, int x, int y) {
  if (!IsOnMap(x, y)) return;
  SetSearchUnit(unit);
  // From any cell the flood entered, the same move power floods the same region: a unit that
  // stands in the last region keeps it.
  int c = CellIndex(x, y);
  if (m_nReachMove == m_Search.nMove && m_ReachRegion[static_cast<std::size_t>(c)] &&
      MoveCostAt(c) <= m_Search.nMove && !IsImpassable(c))
    return;
  std::fill(m_ReachRegion.begin(), m_ReachRegion.end(), 0);
  FillReachRegion(x, y);
  m_nReachMove = MoveCostAt(c) <= m_Search.nMove && !IsImpassable(c) ? m_Search.nMove : kNoReachMove;
}

// A neighbour is walked only while its mark is still 0 when its turn comes (Visit::r 1 asks for
// that test; the origin is walked unconditionally). Cells go on the stack by index (Visit::x).
void cMapState::FillReachRegion(int x0, int y0) {
  const int stride = 1 << m_nShift;
  const int mask = stride - 1;
  Walk(CellIndex(x0, y0), 0, 0, [&](const Visit& v) {
    const int c = v.x;
    int& mark = m_ReachRegion[static_cast<std::size_t>(c)];
    if (v.r && mark != 0) return;
    mark = 1;
    if (MoveCostAt(c) > m_Search.nMove || IsImpassable(c)) return;
    const int x = c & mask;
    const int y = c >> m_nShift;
    if (x + 1 < m_nWidth) m_Stack.push_back({c + 1, 0, 1});
    if (x > 0) m_Stack.push_back({c - 1, 0, 1});
    if (y + 1 < m_nHeight) m_Stack.push_back({c + stride, 0, 1});
    if (y > 0) m_Stack.push_back({c - stride, 0, 1});
  });
}

void cMapState::BuildGroupRange(int group) {
  if (group == 0) return;
  if (group < 0 || group >= kGroupGridCount) {
    WriteReport("map: enemy group %d has no range grid (groups 1 to %d)", group, kGroupGridCount - 1);
    return;
  }
  if (m_GroupRange.size() < static_cast<std::size_t>(kGroupGridCount)) m_GroupRange.resize(kGroupGridCount);
  Grid& range = m_GroupRange[static_cast<std::size_t>(group)];
  range.assign(m_UnitGrid.size(), 0);
  for (cChara* unit : m_EnemyList) {
    if (!unit || !unit->m_bGroup || unit->m_nGroup != group || !::IsOnMap(*unit)) continue;
    CalcMoveRange(*unit, unit->m_nX, unit->m_nY);
    CalcAttackReach(*unit, unit->m_nX, unit->m_nY);
    for (std::size_t c = 0; c < range.size(); ++c)
      if (m_AttackReach[c]) range[c] = 1;
  }
}

void cMapState::RebuildGroupRanges() {
  m_GroupRange.assign(kGroupGridCount, Grid());
  for (int g = 1; g < kGroupGridCount; ++g) BuildGroupRange(g);
}

bool cMapState::FindNearestFreeCell(int x0, int y0, int* outX, int* outY) {
  if (!IsOnMap(x0, y0)) return false;
  std::fill(m_FreeCellSearch.begin(), m_FreeCellSearch.end(), 0);
  m_Search.nBest = -1;
  m_Search.nResultX = m_Search.nResultY = -1;
  Walk(x0, y0, kSearchStart, [&](const Visit& v) {
    std::size_t c = static_cast<std::size_t>(CellIndex(v.x, v.y));
    if (v.r < m_FreeCellSearch[c] || m_Search.nBest >= v.r + 1) return;
    m_FreeCellSearch[c] = v.r + 1;
    const cChara* there = m_UnitGrid[c];
    if (!there || !::IsOnMap(*there)) {
      m_Search.nBest = v.r + 1;
      m_Search.nResultX = v.x;
      m_Search.nResultY = v.y;
    }
    MapPos n[4];
    for (int i = Neighbours(v.x, v.y, n) - 1; i >= 0; --i) m_Stack.push_back({n[i].x, n[i].y, v.r - 1});
  });
  if (m_Search.nResultX < 0) return false;
  *outX = m_Search.nResultX;
  *outY = m_Search.nResultY;
  return true;
}
