/*
 * Gives the unit rules one shared way to clamp, round and draw, so that limits and odd designer
 * values are treated alike wherever these steps are used.
 */
#include "shared/rules/unit_math.h"

#include "platform/sys/crt_rand.h"
#include "shared/log/report_log.h"
#include "shared/records/cSystem.h"

#include <climits>
#include <cmath>

namespace {

constexpr int kDefaultParamMax = 999;

}  // namespace

int AddClamped(int& value, int delta, int lo, int hi) {
  value += delta;
  // The upper limit is applied last and wins if the limits cross. A delta of 0 merely clamps.
  if (value < lo) value = lo;
  if (value > hi) value = hi;
  return value;
}

int ApplyPercent(int a, int p) {
  double x = (a * p) / 100.0;
  // 150 percent of 25 is 37.5 and gives 38; -37.5 gives -38.
  return TruncToInt(x >= 0 ? x + 0.5 : x - 0.5);
}

int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

int DrawInRange(int lo, int hi, const char* what) {
  int span = hi - lo + 1;
  // A maximum below the minimum is no range either (the remainder would mix signs).
  if (span <= 0) {
    WriteReport("%s: empty range %d..%d, %d taken", what, lo, hi, lo);
    return lo;
  }
  return lo + crt::rand() % span;
}

int ParamMax(const cSystem& system, int k) {
  if (k < 0 || k >= system.m_ParamInfo.count()) return kDefaultParamMax;
  return system.m_ParamInfo[static_cast<std::size_t>(k)].m_nMax;
}
