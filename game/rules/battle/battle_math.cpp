/*
 * Does the integer arithmetic behind value operations, comparisons and percent rolls. OperateValue
 * works on a local copy and stores it once, already clamped, while OperateValueByPercent only
 * prepares the operand and hands over to it. No state is kept here; RollPercent merely advances
 * the generator behind crt::rand.
 */
#include "game/rules/battle/battle_math.h"

#include "platform/sys/crt_rand.h"
#include "shared/rules/unit_math.h"

#include <algorithm>
#include <cstdint>

namespace {

// The 32-bit product the rule is written for, formed without signed overflow.
int WrappedProduct(int a, int b) {
  std::int64_t wide = static_cast<std::int64_t>(a) * b;
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

}  // namespace

void OperateValue(int* value, int operand, int op, int lo, int hi) {
  int v = *value;
  switch (op) {
    case kOpSet: v = operand; break;
    case kOpAdd: v = static_cast<int>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(operand)); break;
    case kOpSub: v = static_cast<int>(static_cast<std::uint32_t>(v) - static_cast<std::uint32_t>(operand)); break;
    case kOpMul: {
      bool signsDiffer = (v < 0) != (operand < 0);
      int product = WrappedProduct(v, operand);
      // The sign gives a wrapped product away: 50000 * 50000 wraps to -1794967296, and as both
      // factors are positive the value becomes hi.
      if (signsDiffer && product > 0) product = lo;
      if (!signsDiffer && product < 0) product = hi;
      v = product;
      break;
    }
    case kOpDiv:
      // The smallest int divided by -1 does not fit in an int, so that pair leaves v as it was,
      // like a divisor of 0.
      if (operand != 0 && !(v == -2147483647 - 1 && operand == -1)) v /= operand;
      break;
    case kOpMod:
      // The remainder by -1 is 0 for any value; answering it directly avoids the undefined
      // smallest int % -1.
      if (operand != 0) v = operand == -1 ? 0 : v % operand;
      break;
    case kOpPercent: v = ApplyPercent(v, operand); break;
    default: break;
  }
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  *value = v;
}

void OperateValueByPercent(int* value, int operand, int op, int percent, int base, int lo, int hi) {
  if (percent) operand = ApplyPercent(base, operand);
  OperateValue(value, operand, op, lo, hi);
}

int AddClampedDelta(int* value, int delta, int lo, int hi, int* applied) {
  int old = *value;
  std::int64_t sum = static_cast<std::int64_t>(old) + delta;
  if (sum < lo) sum = lo;
  if (sum > hi) sum = hi;
  *value = static_cast<int>(sum);
  // Reports what the clamp let through: 95 + 10 with hi 100 gives 5.
  if (applied) *applied = *value - old;
  return *value;
}

int CompareValue(int a, int b, int op) {
  // 64-bit, so that |INT_MIN| and a divisor of -1 stay defined.
  long long magnitude = a < 0 ? -static_cast<long long>(a) : a;
  switch (op) {
    case 0: return a == b;
    case 1: return a != b;
    case 2: return a >= b;
    case 3: return a <= b;
    case 4: return a > b;
    case 5: return a < b;
    case 6: return b == 0 || magnitude % b == 0;
    case 7: return b != 0 && magnitude % b != 0;
    default: return 0;
  }
}

int RollChance(int percent) { return std::clamp(percent, 0, 100); }

bool RollPercent(int percent) {
  int chance = RollChance(percent);
  // Leaving before the draw keeps the generator's sequence unchanged. A chance of 100 still draws,
  // and succeeds because the roll is at most 100.
  if (chance <= 0) return false;
  return chance >= crt::rand() % 100 + 1;
}
