/*
 * Plans a unit's growth as per-level tables in hundredths of a point and replays them when
 * experience becomes levels. Growth and bonus tables share one index, level minus 1, and each
 * level step adds both entries to a carry that takes the remainder on to the next step. Growth
 * tables must be built, and bonus tables sized, before levels are gained or points placed. Setting
 * a level goes back to the start values and runs the same loop, so equal tables and starting
 * carries give equal values.
 */
#include "shared/rules/unit_growth.h"

#include "platform/sys/crt_rand.h"
#include "shared/log/report_log.h"
#include "shared/records/cChara.h"
#include "shared/records/cSystem.h"
#include "shared/rules/unit_math.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Half a point, which turns rounding down into rounding to the nearest: 149 + 50 gains 1 point,
// 150 + 50 gains 2.
constexpr int kEvenCarry = 50;
constexpr int kExpPerLevel = 100;

// A table entry, or 0 when a table read from a file is shorter than the level cap.
int EntryOr0(const VECTOR_CLASS<int>& table, int index) {
  return index >= 0 && index < table.count() ? table[static_cast<std::size_t>(index)] : 0;
}

bool Eligible(const cChara& unit, const cSystem& system, int k) {
  return TakesRandomGrowth(unit, system, k);
}

}  // namespace

bool TakesRandomGrowth(const cChara& unit, const cSystem& system, int k) {
  return unit.m_bGrows[k] != 0 && system.m_dParamRate[k] > 0;
}

void HandOutBonusPoints(const cChara& unit, const cSystem& system, int total, int counter[]) {
  int step = system.m_nGrowthStep;
  // A step of 0 or less would never bring the total down, and the loop below would not end.
  if (total > 0 && step <= 0) {
    WriteReport("random growth: step %d is not positive, %d points not handed out", step, total);
    return;
  }
  // At least one parameter must be eligible, or this never ends; DistributeBonusPoints checks that
  // first.
  while (total > 0) {
    int k = crt::rand() % kParamCount;
    if (!Eligible(unit, system, k)) continue;
    // The last step takes the rest: 7 points in steps of 3 go out as 3, 3 and 1.
    if (total < step) {
      step = total;
      total = 0;
    } else {
      total -= step;
    }
    // Hundredths weighted by the parameter's rate: a step of 3 at rate 0.5 adds 150.
    counter[k] += TruncToInt(step * 100 * system.m_dParamRate[k]);
  }
}

namespace {

// Each change moves points from one eligible parameter to another; an ineligible draw of
// either one starts the change again.
void MakeRandomChanges(const cChara& unit, const cSystem& system, int counter[]) {
  int amount = system.m_nRandomChangeAmount * 100;
  for (int done = 0; done < system.m_nRandomChangeCount;) {
    int a = crt::rand() % kParamCount;
    if (!Eligible(unit, system, a)) continue;
    int b = crt::rand() % kParamCount;
    if (!Eligible(unit, system, b)) continue;
    // Both parameters may be the same one, where the two changes cancel apart from truncation. A
    // counter may also fall below 0, which PlaceBonusOnLevels handles by its sign.
    counter[a] = TruncToInt(amount * system.m_dParamRate[a] + counter[a]);
    counter[b] = TruncToInt(counter[b] - amount * system.m_dParamRate[b]);
    ++done;
  }
}

void ApplyEndValues(cChara& unit, const cSystem& system) {
  for (int k = 0; k < kParamCount; ++k) {
    int& value = unit.m_Param[k].m_nValue;
    value = unit.m_nEndValue[k];
    AddClamped(value, 0, 0, ParamMax(system, k));
  }
}

}  // namespace

void PlaceBonusOnLevels(cChara& unit, const int counter[]) {
  int levels = unit.m_nMaxLevel;
  // Without a second level there is no level step to take points, and the remainder below would
  // divide by zero.
  if (levels <= 1) return;
  for (int k = 0; k < kParamCount; ++k) {
    VECTOR_CLASS<int>& table = unit.m_BonusTable[k];
    int sign = counter[k] < 0 ? -1 : 1;
    // Widened first, because the absolute value of the lowest int does not fit an int.
    long long units = std::llabs(static_cast<long long>(counter[k]));
    for (long long u = 0; u < units; ++u) {
      // Gives 1 to levels - 1, the entries of levels 2 up to the cap; entry 0 is never drawn.
      int n = crt::rand() % (levels - 1) + 1;
      if (n < table.count()) table[static_cast<std::size_t>(n)] += sign;
    }
  }
}

// Gain times 100 plus carry always equals the sum. 250 gives 2 and 50; -130 gives -2 and 70, so
// the carry stays positive after a loss.
GrowthStep SplitGrowth(int sum) {
  if (sum >= 0) return {sum / 100, sum % 100};
  int whole = sum / 100;
  return {whole - 1, sum - 100 * whole + 100};
}

void ResetGrowthCarry(cChara& unit, int noRandom, int keepRandom,
                      const UnitDrawOptions& options) {
  const bool evenByUnit = unit.m_bEnemy || noRandom || !unit.m_bRandomGrowth;
  if (evenByUnit || options.noRandomGrowth) {
    std::fill(std::begin(unit.m_nGrowthCarry), std::end(unit.m_nGrowthCarry), kEvenCarry);
    // The option evens this run's growth only: a unit's drawn starting carries are kept, so
    // that a save made meanwhile still holds them.
    if (evenByUnit || !keepRandom)
      std::fill(std::begin(unit.m_nGrowthCarryStart), std::end(unit.m_nGrowthCarryStart),
                kEvenCarry);
  } else if (keepRandom) {
    std::copy(std::begin(unit.m_nGrowthCarryStart), std::end(unit.m_nGrowthCarryStart),
              std::begin(unit.m_nGrowthCarry));
  } else {
    // Every parameter takes a draw, growing or not, so the number of draws does not depend on the
    // unit.
    for (int k = 0; k < kParamCount; ++k)
      unit.m_nGrowthCarry[k] = unit.m_nGrowthCarryStart[k] = crt::rand() % 91;
  }
}

namespace {

void FillGrowthTables(cChara& unit, double a, double b) {
  int levels = unit.m_nMaxLevel;
  for (int k = 0; k < kParamCount; ++k) {
    VECTOR_CLASS<int>& table = unit.m_GrowthTable[k];
    table.assign(static_cast<std::size_t>(std::max(levels, 0)), 0);
    int diff = (unit.m_nEndValue[k] - unit.m_nStartValue[k]) * 100;
    // The even share per level step, rounded: from 10 to 50 over 100 levels is 4000 / 99 = 40.4,
    // so 40 hundredths.
    int perLevel = levels <= 1 ? 0 : TruncToInt(diff / static_cast<double>(levels - 1) + 0.5);
    for (int n = 2; n <= levels; ++n)
      table[static_cast<std::size_t>(n - 1)] = TruncToInt((n * a + b) * perLevel);
  }
}

// Chosen so that the factor n * a + b averages 1 over levels 2 to the cap, whatever the timing.
// With 12 levels, timing 0 gives 1 on every level, while timing 10 rises from 0 at level 2 to 2 at
// level 12. A higher timing thus moves growth to later levels.
double EditorGrowthOffset(double timing, int levels, double w) { return -4.0 / (levels - 2) + w * (timing - 10); }

}  // namespace

void BuildGrowthTables(cChara& unit, GrowthOffsetRule offset) {
  int levels = unit.m_nMaxLevel;
  double timing = unit.m_nGrowthTiming;
  double a = 0;
  double b = 0;
  // Both formulas divide by a multiple of levels - 2, so smaller caps keep a and b at 0.
  if (levels > 2) {
    a = timing / (5.0 * levels - 10);
    double w = -0.05 * (2 + 8.0 / (levels - 2));
    b = offset(timing, levels, w);
  }
  FillGrowthTables(unit, a, b);
}

void BuildGrowthTables(cChara& unit) { BuildGrowthTables(unit, EditorGrowthOffset); }

void DrawGrowthTiming(cChara& unit, const cChara& source, int noRandom, int keep,
                      const cSystem& system) {
  if (!unit.m_bRandomGrowth) {
    unit.m_nGrowthTiming = source.m_nGrowthTiming;
  } else if (noRandom) {
    unit.m_nGrowthTiming = (system.m_nGrowthTimingMin + system.m_nGrowthTimingMax) / 2;
  } else if (!keep) {
    unit.m_nGrowthTiming =
        DrawInRange(system.m_nGrowthTimingMin, system.m_nGrowthTimingMax, "growth timing");
  }
}

void DistributeBonusPoints(cChara& unit, const cSystem& system, int scout) {
  DistributeBonusPoints(unit, system, scout, MakeRandomChanges);
}

void DistributeBonusPoints(cChara& unit, const cSystem& system, int scout, RandomChangeRule changes) {
  // Checked before anything is drawn: with no eligible parameter the hand-out could not end, and
  // no random number is used up.
  bool any = false;
  for (int k = 0; k < kParamCount; ++k) any = any || Eligible(unit, system, k);
  if (!any) return;
  int r = DrawInRange(system.m_nRandomGrowthMin, system.m_nRandomGrowthMax, "random growth");
  // The scout bonus is added before truncation: a draw of 10 with scout 3 at 0.5 each gives 11.5,
  // so 11 points.
  int total = TruncToInt(r + scout * system.m_dRandomGrowthPerScout);
  if (system.m_bRandomGrowthCapped && total > system.m_nRandomGrowthMax)
    total = system.m_nRandomGrowthMax;
  int counter[kParamCount] = {};
  HandOutBonusPoints(unit, system, total, counter);
  if (system.m_bRandomChange) changes(unit, system, counter);
  PlaceBonusOnLevels(unit, counter);
}

void GainUnitLevels(cChara& unit, int noRandom) {
  const cSystem& system = CurrentSystem();
  // At the cap, experience is discarded and the values are left alone.
  if (unit.m_nLevel >= unit.m_nMaxLevel) {
    unit.m_nLevel = unit.m_nMaxLevel;
    unit.m_nExp = 0;
    return;
  }
  while (unit.m_nExp >= kExpPerLevel) {
    for (int k = 0; k < kParamCount; ++k) {
      // Entry m_nLevel is the step to the next level, as level n sits at n - 1. The level is
      // raised only after all parameters have grown.
      int sum = EntryOr0(unit.m_GrowthTable[k], unit.m_nLevel) + unit.m_nGrowthCarry[k] +
                EntryOr0(unit.m_BonusTable[k], unit.m_nLevel);
      GrowthStep step = SplitGrowth(sum);
      unit.m_nGrowthCarry[k] = step.carry;
      AddClamped(unit.m_Param[k].m_nValue, step.gain, 0, ParamMax(system, k));
    }
    ++unit.m_nLevel;
    unit.m_nExp -= kExpPerLevel;
    if (!noRandom) unit.LearnSkillsAtLevel(unit.m_nLevel);
    if (unit.m_nLevel >= unit.m_nMaxLevel) {
      unit.m_nLevel = unit.m_nMaxLevel;
      unit.m_nExp = 0;
      // Without random growth the cap lands exactly on the end values, removing what rounding in
      // the table left over.
      if (!unit.m_bRandomGrowth || noRandom) ApplyEndValues(unit, system);
      break;
    }
  }
  // Parameter 0 is HP, which must not end at 0 through negative growth.
  if (unit.m_Param[0].m_nValue <= 0) unit.m_Param[0].m_nValue = 1;
  unit.CalcParam();
}

void SetUnitLevel(cChara& unit, int level, int exp, int noRandom, int keepRandom,
                  const UnitDrawOptions& options) {
  int target = std::min(level, unit.m_nMaxLevel);
  ResetGrowthCarry(unit, noRandom, keepRandom, options);
  for (int k = 0; k < kParamCount; ++k) unit.m_Param[k].m_nValue = unit.m_nStartValue[k];
  unit.m_nLevel = 1;
  // Turns the target into experience counted from level 1: level 5 with 30 gives 430, which is
  // four steps and 30 left.
  unit.m_nExp = target * kExpPerLevel + exp - kExpPerLevel;
  GainUnitLevels(unit, noRandom);
  // CalcParam refreshes the current values from parameter 2 on; HP and SP have to be filled here.
  if (noRandom)
    for (int k = 0; k < 2; ++k) unit.m_Param[k].m_nCurrent = unit.m_Param[k].m_nValue;
}

void ScaleUnitParams(cChara& unit, const int percent[9], int all) {
  const cSystem& system = CurrentSystem();
  for (int k = 0; k < kParamCount; ++k) {
    // Unless all is set, parameters with an initial value of the unit's own are not scaled.
    if (!all && unit.m_nInitValue[k] != 0) continue;
    cParam& param = unit.m_Param[k];
    param.m_nValue = ApplyPercent(param.m_nValue, percent[k]);
    AddClamped(param.m_nValue, 0, 0, ParamMax(system, k));
    // This drops equipment effects from the current value until the next recalculation.
    param.m_nCurrent = param.m_nValue;
  }
}
