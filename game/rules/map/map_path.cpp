// The enemy's path searches: the path cost between two cells, the approach cost of a target that
// cannot be reached, and the cell of the move range to move to. The path cost grid is that of a
// depth-first walk from 999999 points, each pair of neighbours ordered toward the target cell,
// pruned against the best arrival so far; that order and pruning decide the grid's values on
// cells at least as far as U's cell, so the walk is kept exactly (on m_Stack, tested when a
// visit leaves it). The walk is slow on large maps, though, and most answers need none of
// those values:
// - The best arrival is the least cost, and every cell nearer than U's cell ends with its least
//   cost; so the approach cost and CalcPathCost's answer come from a least-cost search.
// - ChooseDestination rates cells by their path cost; when some free cell of the move range is
//   nearer the goal than U's cell (or next to the goal), the choice falls among cells whose
//   values the least-cost search settled, and the walk is needed only otherwise.

#include "game/rules/map/cMapState.h"

#include "game/rules/unit/unit_equipment.h"
#include "shared/records/cChara.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kSearchStart = 999999;
constexpr int kCostBase = 1000000;

}  // namespace

int cMapState::NeighboursToward(int x, int y, bool orderVertical, MapPos out[4]) const {
  int n = 0;
  MapPos up(x, y - 1), down(x, y + 1), left(x - 1, y), right(x + 1, y);
  bool upFirst = !orderVertical || m_Search.nTargetY < y;
  const MapPos& v1 = upFirst ? up : down;
  const MapPos& v2 = upFirst ? down : up;
  bool leftFirst = m_Search.nTargetX < x;
  const MapPos& h1 = leftFirst ? left : right;
  const MapPos& h2 = leftFirst ? right : left;
  for (const MapPos* p : {&v1, &v2, &h1, &h2})
    if (IsOnMap(p->x, p->y)) out[n++] = *p;
  return n;
}

// FillPath and its variants into m_PathCost: toUnit admits the target cell whatever its cost;
// flying steps cost 1 with no cost filter; orderVertical orders the vertical pair toward the
// target (else up before down).
void cMapState::FillPath(int sx, int sy, bool toUnit, bool flying, bool orderVertical) {
  Walk(sx, sy, kSearchStart, [&](const Visit& v) {
    int c = CellIndex(v.x, v.y);
    std::size_t uc = static_cast<std::size_t>(c);
    if (m_Search.nBest >= v.r || v.r < 0 || v.r < m_PathCost[uc] || IsImpassable(c)) return;
    m_PathCost[uc] = v.r + 1;
    if (v.x == m_Search.nTargetX && v.y == m_Search.nTargetY) {
      if (m_Search.nBest < v.r) m_Search.nBest = v.r;
      return;
    }
    MapPos n[4];
    for (int i = NeighboursToward(v.x, v.y, orderVertical, n) - 1; i >= 0; --i) {
      if (flying) {
        m_Stack.push_back({n[i].x, n[i].y, v.r - 1});
        continue;
      }
      int cost = MoveCostAt(CellIndex(n[i].x, n[i].y));
      bool isTarget = n[i].x == m_Search.nTargetX && n[i].y == m_Search.nTargetY;
      if (cost <= m_Search.nMove || (toUnit && isTarget)) m_Stack.push_back({n[i].x, n[i].y, v.r - cost});
    }
  });
}

bool cMapState::CalcPathCost(cChara& unit, int tx, int ty, int sx, int sy) {
  if (!IsOnMap(tx, ty)) return false;
  SetSearchUnit(unit);
  m_Search.nTargetX = tx;
  m_Search.nTargetY = ty;
  m_Query.pUnit = &unit;
  m_Query.tx = tx;
  m_Query.ty = ty;
  m_Query.sx = sx;
  m_Query.sy = sy;
  m_Query.bGridReady = false;
  if (!IsOnMap(sx, sy)) {
    std::fill(m_SettledCost.begin(), m_SettledCost.end(), std::numeric_limits<int>::max());
    m_Query.nUnitCost = std::numeric_limits<int>::max();
    return false;
  }
  m_Query.nUnitCost = Distances(sx, sy, CostRule::Forward, tx, ty, m_SettledCost);
  return m_Query.nUnitCost < kSearchStart;
}

void cMapState::FillExactPathCost() {
  if (m_Query.bGridReady) return;
  m_Query.bGridReady = true;
  std::fill(m_PathCost.begin(), m_PathCost.end(), 0);
  if (!m_Query.pUnit) return;
  SetSearchUnit(*m_Query.pUnit);
  m_Search.nTargetX = m_Query.tx;
  m_Search.nTargetY = m_Query.ty;
  m_Search.nBest = 0;
  if (IsOnMap(m_Query.sx, m_Query.sy)) FillPath(m_Query.sx, m_Query.sy, false, m_Search.bFly, !m_Search.bFly);
  for (int& value : m_PathCost) value = kCostBase - value;
}

const cMapState::Grid& cMapState::PathCostGrid() {
  FillExactPathCost();
  return m_PathCost;
}

// Every cell U can reach from its own cell, with the points left + 1 (0 elsewhere).
void cMapState::FillFromUnit(int x0, int y0) {
  if (m_bFromUnitReady) return;
  m_bFromUnitReady = true;
  Distances(x0, y0, CostRule::Forward, -1, -1, m_PathCostFromUnit);
  for (int& value : m_PathCostFromUnit)
    value = value == std::numeric_limits<int>::max() ? 0 : kCostBase - value;
}

// From the target outward through any cell until a cell U can reach: the nearest such cell to
// the target (|dx| + |dy|), the cheaper one for U on ties. Cells are walked once each.
void cMapState::FindApproachCell(int sx, int sy, int targetX, int targetY) {
  int bestDistance = kSearchStart;
  int bestCost = kSearchStart;
  m_Search.nTargetX = targetX;
  m_Search.nTargetY = targetY;
  m_Search.nResultX = m_Search.nResultY = -1;
  Walk(sx, sy, kSearchStart, [&](const Visit& v) {
    int c = CellIndex(v.x, v.y);
    std::size_t uc = static_cast<std::size_t>(c);
    if (m_ApproachSeen[uc]) return;
    m_ApproachSeen[uc] = 1;
    if (v.r < 0) return;
    if (m_PathCostFromUnit[uc] > 0) {
      int d = std::abs(v.x - sx) + std::abs(v.y - sy);
      if (d > bestDistance) return;
      int cost = kCostBase - m_PathCostFromUnit[uc];
      if (d == bestDistance && cost >= bestCost) return;
      m_Search.nResultX = v.x;
      m_Search.nResultY = v.y;
      bestCost = cost;
      bestDistance = d;
      return;
    }
    MapPos n[4];
    for (int i = NeighboursToward(v.x, v.y, true, n) - 1; i >= 0; --i)
      m_Stack.push_back({n[i].x, n[i].y, v.r - MoveCostAt(CellIndex(n[i].x, n[i].y))});
  });
}

int cMapState::ApproachCost(cChara& unit, int tx, int ty, int sx, int sy, int* ax, int* ay) {
  *ax = *ay = -1;
  if (!IsOnMap(tx, ty)) return 0;
  SetSearchUnit(unit);
  m_Search.nTargetX = tx;
  m_Search.nTargetY = ty;
  PrepareApproach(tx, ty);
  if (!IsOnMap(sx, sy)) return -1;
  auto costToUnit = [&](int x, int y) { return m_CostToUnit[static_cast<std::size_t>(CellIndex(x, y))]; };
  int direct = costToUnit(sx, sy);
  if (direct < kSearchStart) return direct + 1;
  if (m_Search.bFly) return -1;

  // U's cell cannot be reached from the target: find the cell U can reach nearest the target.
  FillFromUnit(tx, ty);
  std::fill(m_ApproachSeen.begin(), m_ApproachSeen.end(), 0);
  FindApproachCell(sx, sy, tx, ty);
  *ax = m_Search.nResultX;
  *ay = m_Search.nResultY;
  m_Search.nTargetX = tx;
  m_Search.nTargetY = ty;
  if (*ax < 0) return -1;
  int fromApproach = costToUnit(*ax, *ay);
  if (fromApproach >= kSearchStart) return -1;
  return 100000 + fromApproach + 1;
}

void cMapState::ChooseDestination(cChara& unit, int x, int y, int gx, int gy) {
  if (!IsOnMap(x, y)) return;
  const bool fromQuery = !m_Query.bGridReady && m_Query.pUnit == &unit && m_Query.sx == gx && m_Query.sy == gy;
  const int keptX = unit.m_nTargetX;
  const int keptY = unit.m_nTargetY;
  SetSearchUnit(unit);
  m_Search.nTargetX = gx;
  m_Search.nTargetY = gy;
  if (fromQuery && WalkDestinations(x, y, m_Search.nMove, m_Search.bFly, true) < m_Query.nUnitCost) return;
  // The choice rests on cells the least-cost search did not settle: walk with the full grid.
  FillExactPathCost();
  unit.m_nTargetX = keptX;
  unit.m_nTargetY = keptY;
  SetSearchUnit(unit);
  m_Search.nTargetX = gx;
  m_Search.nTargetY = gy;
  WalkDestinations(x, y, m_Search.nMove, m_Search.bFly, false);
}

// Follows only paths on which U keeps as many points as the move range found. Every path that
// reaches a cell that way reaches it with the same points, and rating a cell again changes
// nothing, so each cell is walked once: the cells are rated in the order of walking every path.
int cMapState::WalkDestinations(int x0, int y0, int r0, bool flying, bool fast) {
  std::fill(m_WalkSeen.begin(), m_WalkSeen.end(), 0);
  m_Search.nBestScore = kSearchStart;
  m_Search.nBestBalance = kSearchStart;
  cChara& unit = *m_Search.pUnit;
  const int gx = m_Search.nTargetX;
  const int gy = m_Search.nTargetY;
  Walk(x0, y0, r0, [&](const Visit& v) {
    int c = CellIndex(v.x, v.y);
    std::size_t uc = static_cast<std::size_t>(c);
    if (m_MoveRange[uc] < 1 || v.r + 1 < m_MoveRange[uc] || m_WalkSeen[uc]) return;
    m_WalkSeen[uc] = 1;
    const cChara* there = m_UnitGrid[uc];
    bool occupied = there && there != &unit && ::IsOnMap(*there);
    if (!occupied) {
      int score;
      if (IsNextToTarget(v.x, v.y))
        score = 1;
      else if (!fast)
        score = m_PathCost[uc];
      else  // unsettled cells rate as unknown, above every settled one
        score = m_SettledCost[uc] < m_Query.nUnitCost ? m_SettledCost[uc] : std::numeric_limits<int>::max();
      int balance = std::abs(std::abs(gx - v.x) - std::abs(gy - v.y));
      if (score < m_Search.nBestScore ||
          (score == m_Search.nBestScore && balance < m_Search.nBestBalance)) {
        m_Search.nBestScore = score;
        m_Search.nBestBalance = balance;
        unit.m_nTargetX = v.x;
        unit.m_nTargetY = v.y;
      }
    }
    MapPos n[4];
    for (int i = NeighboursToward(v.x, v.y, true, n) - 1; i >= 0; --i) {
      if (occupied && n[i].x == gx && n[i].y == gy) continue;
      int cost = flying ? 1 : MoveCostAt(CellIndex(n[i].x, n[i].y));
      if (flying || cost <= m_Search.nMove) m_Stack.push_back({n[i].x, n[i].y, v.r - cost});
    }
  });
  return m_Search.nBestScore;
}
