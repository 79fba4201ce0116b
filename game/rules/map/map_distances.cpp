// Least path costs over the map with the rules of the enemy's path walks, in the time of a
// least-cost search instead of the walks' depth-first order (which on a large open map enters
// cells millions of times). Where a walk's answer is its least cost (the best arrival at a
// target, the points left on every cell U reaches) the two agree; map_path.cpp uses these
// wherever that holds.
//
// The rules: a cell is entered for its terrain's move cost (1 for a flyer) and only when that
// cost is at most U's move power (no limit for a flyer, and ForwardToUnit also admits U's cell
// whatever its cost); walls are never entered and a start on a wall reaches nothing; the start's
// own cost is not paid; costs above 999999 reach nothing (the walks start with 999999 points).
// Reverse gives each cell's cost *to* the start cell (entering it included), so one search
// answers every target's approach to U.

#include "game/rules/map/cMapState.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace {

constexpr int kUnreached = INT_MAX;
constexpr int kMaxCost = 999999;

}  // namespace

int cMapState::Distances(int x0, int y0, CostRule rule, int stopX, int stopY, Grid& out) {
  std::fill(out.begin(), out.end(), kUnreached);
  const int start = CellIndex(x0, y0);
  const int stop = stopX >= 0 ? CellIndex(stopX, stopY) : -1;
  if (IsImpassable(start)) return kUnreached;
  const bool flying = m_Search.bFly;
  const int move = m_Search.nMove;
  const int mask = (1 << m_nShift) - 1;
  auto later = std::greater<std::pair<int, int>>();
  m_Heap.clear();
  out[static_cast<std::size_t>(start)] = 0;
  m_Heap.emplace_back(0, start);
  while (!m_Heap.empty()) {
    std::pop_heap(m_Heap.begin(), m_Heap.end(), later);
    auto [d, c] = m_Heap.back();
    m_Heap.pop_back();
    if (d > out[static_cast<std::size_t>(c)]) continue;
    if (c == stop) return d;
    const int x = c & mask;
    const int y = c >> m_nShift;
    int step = 0;
    if (rule == CostRule::Reverse) {
      // Neighbours step into this cell: it must admit them.
      int cost = MoveCostAt(c);
      if (!flying && c != start && cost > move) continue;
      step = flying ? 1 : cost;
    }
    MapPos n[4];
    for (int i = Neighbours(x, y, n) - 1; i >= 0; --i) {
      int nc = CellIndex(n[i].x, n[i].y);
      if (IsImpassable(nc)) continue;
      if (rule != CostRule::Reverse) {
        int cost = MoveCostAt(nc);
        bool admitted = flying || cost <= move ||
                        (rule == CostRule::ForwardToUnit && n[i].x == m_Search.nTargetX && n[i].y == m_Search.nTargetY);
        if (!admitted) continue;
        step = flying ? 1 : cost;
      }
      long long nd = static_cast<long long>(d) + step;
      if (nd > kMaxCost || nd >= out[static_cast<std::size_t>(nc)]) continue;
      out[static_cast<std::size_t>(nc)] = static_cast<int>(nd);
      m_Heap.emplace_back(static_cast<int>(nd), nc);
      std::push_heap(m_Heap.begin(), m_Heap.end(), later);
    }
  }
  return kUnreached;
}

// The searches of ApproachCost that depend only on U's cell, move power and flying: each cell's
// least cost to U's cell, and (on demand) the points left on every cell U reaches.
void cMapState::PrepareApproach(int tx, int ty) {
  ApproachKey key;
  key.bValid = true;
  key.tx = tx;
  key.ty = ty;
  key.nMove = m_Search.nMove;
  key.bFly = m_Search.bFly;
  if (key == m_ApproachKey) return;
  m_ApproachKey = key;
  m_bFromUnitReady = false;
  Distances(tx, ty, CostRule::Reverse, -1, -1, m_CostToUnit);
}
