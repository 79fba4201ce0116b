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

// The cost of entering each cell for a unit of `move` power (flying: 1 everywhere), -1 where it
// may not enter; kept while the terrain and the pair stay the same.
const std::vector<int>& cMapState::EnterCosts(int move, bool flying) {
  if (m_bEnterValid && m_nEnterMove == move && m_bEnterFly == flying) return m_EnterCost;
  m_EnterCost.resize(m_Cost.size());
  for (std::size_t c = 0; c < m_Cost.size(); ++c) {
    const int cost = m_Cost[c];
    m_EnterCost[c] = m_NoEntry[c] ? -1 : flying ? 1 : cost <= move ? cost : -1;
  }
  m_bEnterValid = true;
  m_nEnterMove = move;
  m_bEnterFly = flying;
  return m_EnterCost;
}

int cMapState::Distances(int x0, int y0, CostRule rule, int stopX, int stopY, Grid& out) {
  std::fill(out.begin(), out.end(), kUnreached);
  const int start = CellIndex(x0, y0);
  const int stop = stopX >= 0 ? CellIndex(stopX, stopY) : -1;
  const int unitCell = CellIndex(m_Search.nTargetX, m_Search.nTargetY);
  if (IsImpassable(start)) return kUnreached;
  const bool flying = m_Search.bFly;
  const int* enter = EnterCosts(m_Search.nMove, flying).data();
  const int* terrain = m_Cost.data();
  const std::uint8_t* noEntry = m_NoEntry.data();
  int* dist = out.data();
  const bool reverse = rule == CostRule::Reverse;
  const bool toUnit = rule == CostRule::ForwardToUnit;
  const int mask = (1 << m_nShift) - 1;
  const int stride = 1 << m_nShift;
  // Costs settle in order: a ring of buckets, one per cost, when the steps are small; else a
  // heap. A step never exceeds largestStep, so the ring index of d + step is found by adding.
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
  std::size_t slot = 0;  // ring index of `current`
  auto push = [&](int d, int step, int c) {
    if (buckets) {
      std::size_t at = slot + static_cast<std::size_t>(step);
      m_Buckets[at >= ring ? at - ring : at].push_back(c);
      ++pending;
    } else {
      m_Heap.emplace_back(d, c);
      std::push_heap(m_Heap.begin(), m_Heap.end(), later);
    }
  };
  dist[start] = 0;
  push(0, 0, start);
  int current = 0;
  while (buckets ? pending > 0 : !m_Heap.empty()) {
    int d, c;
    if (buckets) {
      std::vector<int>* bucket = &m_Buckets[slot];
      while (bucket->empty()) {
        ++current;
        slot = slot + 1 == ring ? 0 : slot + 1;
        bucket = &m_Buckets[slot];
      }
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
    if (d > dist[c]) continue;
    if (c == stop) return d;
    int step = 0;
    if (reverse) {
      // Neighbours step into this cell: it must admit them (the start always does).
      if (c == start) {
        step = flying ? 1 : terrain[c];
      } else {
        step = enter[c];
        if (step < 0) continue;
      }
    }
    const int x = c & mask;
    const int y = c >> m_nShift;
    int next[4];
    int count = 0;
    if (y > 0) next[count++] = c - stride;
    if (y + 1 < m_nHeight) next[count++] = c + stride;
    if (x > 0) next[count++] = c - 1;
    if (x + 1 < m_nWidth) next[count++] = c + 1;
    for (int i = 0; i < count; ++i) {
      const int nc = next[i];
      if (reverse) {
        if (noEntry[nc]) continue;
      } else {
        step = enter[nc];
        if (step < 0) {
          if (!toUnit || nc != unitCell || noEntry[nc]) continue;
          step = terrain[nc];
        }
      }
      const long long nd = static_cast<long long>(d) + step;
      if (nd > kMaxCost || nd >= dist[nc]) continue;
      dist[nc] = static_cast<int>(nd);
      push(static_cast<int>(nd), step, nc);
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
