/*
 * Each public method loads its target and limits into member fields, starts a recursive walk from
 * one cell and returns the grid or cell the walk left there. The fields are shared by all walks,
 * so every method resets what it uses before it starts. The path walks carry an allowance down
 * from 999999 and mark a cell with the allowance plus one: 0 means not visited, and a larger mark
 * means a cheaper way.
 */
#pragma once
// The range and path walks written the plain recursive way, step by step as the rules describe
// them (no visited memory in the attack reach and the destination walk), over the same state.
// Tests compare the state's walks with these on small random maps: the grids and the chosen
// cell must be identical, which they are only when the visit order is kept exactly.

#include "game/rules/map/cMapState.h"
#include "game/rules/unit/unit_equipment.h"
#include "shared/records/cChara.h"

#include <cstdlib>
#include <vector>

class ReferenceWalks {
 public:
  // The state and the unit are kept by reference and must outlive this object.
  ReferenceWalks(const cMapState& state, const cChara& unit, int move, bool fly)
      : s(state), u(unit), m(move), flying(fly) {}

  // FillAttackReach over `moveRange`, walking every path.
  std::vector<int> AttackReach(const std::vector<int>& moveRange, int x, int y) {
    range = moveRange;
    reach.assign(moveRange.size(), 0);
    reach[static_cast<std::size_t>(s.CellIndex(x, y))] = 1;
    Attack(x, y, m);
    return reach;
  }

  // CalcPathCost's grid (after the 1000000 - v step) and its answer.
  std::vector<int> PathCost(int tx, int ty, int sx, int sy, bool* reached) {
    tX = tx;
    tY = ty;
    best = 0;
    cost.assign(s.m_UnitGrid.size(), 0);
    Path(sx, sy, 999999);
    // Turns marks into costs. The start was marked 1000000 and becomes 0, a cell one plain step
    // away 999999 and becomes 1, and an unvisited cell becomes 1000000, which the test below
    // counts as not reached.
    for (int& v : cost) v = 1000000 - v;
    *reached = cost[static_cast<std::size_t>(s.CellIndex(tx, ty))] < 999999;
    return cost;
  }

  // ApproachCost, step by step.
  int ApproachCost(int tx, int ty, int sx, int sy, int* ax, int* ay) {
    *ax = *ay = -1;
    // An off-map target answers 0, with the approach cell left at (-1, -1); an unreachable one
    // answers -1.
    if (!OnMap(tx, ty)) return 0;
    tX = tx;
    tY = ty;
    best = -1;
    cost.assign(s.m_UnitGrid.size(), 0);
    if (flying) {
      PathToUnit(sx, sy, 999999);
      return best == -1 ? -1 : 1000000 - best;
    }
    PathToUnit(sx, sy, 999999);
    // The answer is the path cost plus one: after a path of cost 3 the allowance is 999996, which
    // gives 4.
    if (best != -1) return 1000000 - best;
    // The target is swapped for the start while the walk runs outwards from the unit, because
    // Order steers by it. It is put back before FindApproach.
    tX = sx;
    tY = sy;
    fromUnit.assign(s.m_UnitGrid.size(), 0);
    FromUnit(tx, ty, 999999);
    seen.assign(s.m_UnitGrid.size(), 0);
    approach = MapPos(-1, -1);
    bestDistance = bestCost = 999999;
    tX = tx;
    tY = ty;
    startX = sx;
    startY = sy;
    FindApproach(sx, sy, 999999);
    *ax = approach.x;
    *ay = approach.y;
    best = -1;
    cost.assign(s.m_UnitGrid.size(), 0);
    // Measures from the approach cell to the target on a cleared grid; the way from the start to
    // that cell is not counted.
    if (approach.x >= 0) PathToUnit(approach.x, approach.y, 999999);
    if (best == -1) return -1;
    // The added 100000 marks an answer that needed an approach cell: a cost of 3 from there gives
    // 100004.
    return 100000 + (1000000 - best);
  }

  // ChooseDestination's cell over `moveRange` and `pathCost`, walking every tight path.
  MapPos Destination(const std::vector<int>& moveRange, const std::vector<int>& pathCost, int x,
                     int y, int gx, int gy) {
    range = moveRange;
    cost = pathCost;
    tX = gx;
    tY = gy;
    bestScore = bestBalance = 999999;
    // The unit's own target cell is the answer when the walk finds no free cell.
    dest = MapPos(u.m_nTargetX, u.m_nTargetY);
    Walk(x, y, m);
    return dest;
  }

 private:
  bool OnMap(int x, int y) const { return x >= 0 && y >= 0 && x < s.Width() && y < s.Height(); }
  std::size_t C(int x, int y) const { return static_cast<std::size_t>(s.CellIndex(x, y)); }

  void Attack(int x, int y, int r) {
    // Neither this line nor C checks the map's edges, so callers test OnMap first. Each step takes
    // 1 from `r` whatever the land, and cells are walked again on every path, which is affordable
    // only on small maps.
    if (r < 0 || range[C(x, y)] < 1) return;
    const cChara* there = s.m_UnitGrid[C(x, y)];
    // Neighbours are marked only from a cell where the unit could stand. A cell held by another
    // unit is still walked through below.
    if (!there || !IsOnMap(*there) || there == &u) {
      if (OnMap(x, y - 1)) reach[C(x, y - 1)] = 1;
      if (OnMap(x, y + 1)) reach[C(x, y + 1)] = 1;
      if (OnMap(x - 1, y)) reach[C(x - 1, y)] = 1;
      if (OnMap(x + 1, y)) reach[C(x + 1, y)] = 1;
    }
    if (OnMap(x, y - 1)) Attack(x, y - 1, r - 1);
    if (OnMap(x, y + 1)) Attack(x, y + 1, r - 1);
    if (OnMap(x - 1, y)) Attack(x - 1, y, r - 1);
    if (OnMap(x + 1, y)) Attack(x + 1, y, r - 1);
  }

  // Lists the neighbours on the map, vertical ones first, each pair starting with the side nearer
  // the target. From (2, 2) towards (4, 1) that is up, down, right, left. Ties go down and right;
  // without `vertical`, up precedes down.
  void Order(int x, int y, bool vertical, std::vector<MapPos>* out) const {
    bool upFirst = !vertical || tY < y;
    MapPos v1(x, upFirst ? y - 1 : y + 1), v2(x, upFirst ? y + 1 : y - 1);
    bool leftFirst = tX < x;
    MapPos h1(leftFirst ? x - 1 : x + 1, y), h2(leftFirst ? x + 1 : x - 1, y);
    for (const MapPos& p : {v1, v2, h1, h2})
      if (OnMap(p.x, p.y)) out->push_back(p);
  }

  void Path(int x, int y, int r) {
    std::size_t c = C(x, y);
    // A mark is the allowance plus one, so arriving with an equal allowance stops too and the
    // first path found keeps the cell. Once the target is reached, paths with no more left than
    // `best` are cut, so cells beyond it may stay unvisited.
    if (best >= r || r < 0 || r < cost[c] || s.IsImpassable(static_cast<int>(c))) return;
    cost[c] = r + 1;
    if (x == tX && y == tY && best < r) {
      best = r;
      return;
    }
    std::vector<MapPos> next;
    Order(x, y, !flying, &next);
    for (const MapPos& n : next) {
      if (flying) {
        Path(n.x, n.y, r - 1);
        continue;
      }
      int k = s.MoveCostAt(static_cast<int>(C(n.x, n.y)));
      // The land's cost is compared with the full move power, not with what is left: with a power
      // of 2, a cell of cost 3 is never entered.
      if (k <= m) Path(n.x, n.y, r - k);
    }
  }

  // FillPathToUnit and FillPathToUnitFlying.
  void PathToUnit(int x, int y, int r) {
    std::size_t c = C(x, y);
    if (best >= r || r < 0 || r < cost[c] || s.IsImpassable(static_cast<int>(c))) return;
    cost[c] = r + 1;
    if (x == tX && y == tY && best < r) {
      best = r;
      return;
    }
    std::vector<MapPos> next;
    Order(x, y, true, &next);
    for (const MapPos& n : next) {
      if (flying) {
        PathToUnit(n.x, n.y, r - 1);
        continue;
      }
      int k = s.MoveCostAt(static_cast<int>(C(n.x, n.y)));
      // The target's cell is exempt from the move power limit, so a unit standing on costly land
      // can still be reached.
      if (k <= m || (n.x == tX && n.y == tY)) PathToUnit(n.x, n.y, r - k);
    }
  }

  // Floods everything connected to the unit, with no early stop at a target, so that FindApproach
  // can recognise those cells by a mark above 0.
  void FromUnit(int x, int y, int r) {
    std::size_t c = C(x, y);
    if (r < 0 || r < fromUnit[c] || s.IsImpassable(static_cast<int>(c))) return;
    fromUnit[c] = r + 1;
    std::vector<MapPos> next;
    Order(x, y, true, &next);
    for (const MapPos& n : next) {
      int k = s.MoveCostAt(static_cast<int>(C(n.x, n.y)));
      if (k <= m) FromUnit(n.x, n.y, r - k);
    }
  }

  void FindApproach(int x, int y, int r) {
    std::size_t c = C(x, y);
    if (seen[c]) return;
    // Marked before the allowance is tested, so the first arrival settles a cell even if it came
    // with nothing left.
    seen[c] = 1;
    if (r < 0) return;
    if (fromUnit[c] > 0) {
      int d = std::abs(x - startX) + std::abs(y - startY);
      // The cell nearest the start in a straight count of columns and rows wins, then the one with
      // the cheaper way to the target. A full tie keeps the earlier find. The search does not go
      // past a connected cell.
      if (d > bestDistance) return;
      int k = 1000000 - fromUnit[c];
      if (d == bestDistance && k >= bestCost) return;
      approach = MapPos(x, y);
      bestCost = k;
      bestDistance = d;
      return;
    }
    std::vector<MapPos> next;
    Order(x, y, true, &next);
    // Walls and move power are ignored here, since the search has to cross what blocked the direct
    // path.
    for (const MapPos& n : next) FindApproach(n.x, n.y, r - s.MoveCostAt(static_cast<int>(C(n.x, n.y))));
  }

  void Walk(int x, int y, int r) {
    std::size_t c = C(x, y);
    // Follows only paths as good as the range grid's mark: with a mark of 3, arriving with 1 left
    // stops and arriving with 2 left goes on.
    if (range[c] < 1 || r + 1 < range[c]) return;
    const cChara* there = s.m_UnitGrid[c];
    bool occupied = there && there != &u && IsOnMap(*there);
    if (!occupied) {
      int dx = x - tX, dy = y - tY;
      bool next = (dx == 0 && std::abs(dy) <= 1) || (dy == 0 && std::abs(dx) == 1);
      // The target's cell and its four neighbours all score 1, whatever their path cost.
      int score = next ? 1 : cost[c];
      // Among equal scores, the offset closest to a diagonal wins: (2, 2) has balance 0, (3, 1)
      // has 2. A remaining tie keeps the first cell visited, so the order of steps shows in the
      // result.
      int balance = std::abs(std::abs(tX - x) - std::abs(tY - y));
      if (score < bestScore || (score == bestScore && balance < bestBalance)) {
        bestScore = score;
        bestBalance = balance;
        dest = MapPos(x, y);
      }
    }
    std::vector<MapPos> next;
    Order(x, y, true, &next);
    for (const MapPos& n : next) {
      // The target's cell may not be entered from a cell that another unit holds.
      if (occupied && n.x == tX && n.y == tY) continue;
      int k = flying ? 1 : s.MoveCostAt(static_cast<int>(C(n.x, n.y)));
      if (flying || k <= m) Walk(n.x, n.y, r - k);
    }
  }

  const cMapState& s;
  const cChara& u;
  int m;
  bool flying;
  int tX = 0, tY = 0, best = 0, bestScore = 0, bestBalance = 0;
  int startX = 0, startY = 0, bestDistance = 0, bestCost = 0;
  MapPos dest, approach;
  std::vector<int> range, reach, cost, fromUnit, seen;
};
