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
  const int unitCell = CellIndex(m_Search.nTargetX, m_Search.nTargetY);
  if (IsImpassable(start)) return kUnreached;
  const bool flying = m_Search.bFly;
  const int move = m_Search.nMove;
  const int mask = (1 << m_nShift) - 1;
  const int stride = 1 << m_nShift;
  // Costs settle in order: a ring of buckets, one per cost, when the steps are small; else a
  // heap.
  const int largestStep = flying ? 1 : std::max(m_nLargestCost, 1);
  const bool buckets = largestStep <= 255;
  const std::size_t ring = static_cast<std::size_t>(largestStep) + 1;
  if (buckets) {
    m_Buckets.resize(ring);
    for (std::vector<int>& bucket : m_Buckets) bucket.clear();
  }
  auto later = std::greater<std::pair<int, int>>();
  m_Heap.clear();
  std::size_t pending = 0;
  auto push = [&](int d, int c) {
    if (buckets) {
      m_Buckets[static_cast<std::size_t>(d) % ring].push_back(c);
      ++pending;
    } else {
      m_Heap.emplace_back(d, c);
      std::push_heap(m_Heap.begin(), m_Heap.end(), later);
    }
  };
  out[static_cast<std::size_t>(start)] = 0;
  push(0, start);
  int current = 0;
  while (buckets ? pending > 0 : !m_Heap.empty()) {
    int d, c;
    if (buckets) {
      std::vector<int>* bucket = &m_Buckets[static_cast<std::size_t>(current) % ring];
      while (bucket->empty()) bucket = &m_Buckets[static_cast<std::size_t>(++current) % ring];
      c = bucket->back();
      bucket->pop_back();
      --pending;
      d = current;
    } else {
      std::pop_heap(m_Heap.begin(), m_Heap.end(), later);
      d = m_Heap.back().first;
      c = m_Heap.back().second;
      m_Heap.pop_back();
    }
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
    int next[4];
    int count = 0;
    if (y > 0) next[count++] = c - stride;
    if (y + 1 < m_nHeight) next[count++] = c + stride;
    if (x > 0) next[count++] = c - 1;
    if (x + 1 < m_nWidth) next[count++] = c + 1;
    for (int i = 0; i < count; ++i) {
      int nc = next[i];
      if (IsImpassable(nc)) continue;
      if (rule != CostRule::Reverse) {
        int cost = MoveCostAt(nc);
        if (!(flying || cost <= move || (rule == CostRule::ForwardToUnit && nc == unitCell))) continue;
        step = flying ? 1 : cost;
      }
      long long nd = static_cast<long long>(d) + step;
      if (nd > kMaxCost || nd >= out[static_cast<std::size_t>(nc)]) continue;
      out[static_cast<std::size_t>(nc)] = static_cast<int>(nd);
      push(static_cast<int>(nd), nc);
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
