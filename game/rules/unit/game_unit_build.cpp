/*
 * Turns a database record into a unit at level 1 and hands later level changes to the shared code
 * with the Game's options. Growth settings and timing come first, because the growth tables are
 * computed from them; bonus points, skills and equipment follow, and the parameters are calculated
 * last. With keepRandom the work between the tables and the start values is skipped, so stored
 * random results survive. With noRandom that middle part is reduced to resetting and equipping.
 */
#include "game/rules/unit/game_unit_build.h"

#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_equipment.h"
#include "platform/sys/crt_rand.h"
#include "shared/log/report_log.h"
#include "shared/records/cChara.h"
#include "shared/records/cClass.h"
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/learn_plan.h"
#include "shared/rules/unit_growth.h"
#include "shared/rules/unit_math.h"
#include "shared/rules/unit_senses.h"

#include <algorithm>

namespace {

constexpr int kCurrentGrowthVersion = 240;

void CopyGrowthSettings(cChara& unit, const cChara& record) {
  unit.m_nLevel = 1;
  for (int k = 0; k < kParamCount; ++k) {
    unit.m_nStartValue[k] = record.m_nStartValue[k];
    unit.m_nEndValue[k] = record.m_nEndValue[k];
    unit.m_bGrows[k] = record.m_bGrows[k];
  }
  // At least one level, since the bonus tables are sized by this value.
  unit.m_nMaxLevel = std::max(record.m_nMaxLevel, 1);
}

// One parameter index drawn until it takes random growth (the caller made sure one does).
int DrawEligible(const cChara& unit, const cSystem& system) {
  int k;
  do {
    k = crt::rand() % kParamCount;
  } while (!TakesRandomGrowth(unit, system, k));
  return k;
}

// Each change moves points from one eligible parameter to another; an ineligible draw is
// repeated on its own.
void MakeRandomChanges(const cChara& unit, const cSystem& system, int counter[]) {
  for (int done = 0; done < system.m_nRandomChangeCount; ++done) {
    // Two separate statements keep the order of the random draws fixed. Both may pick the same
    // parameter, and the change then cancels out apart from truncation.
    int i = DrawEligible(unit, system);
    int j = DrawEligible(unit, system);
    // The amount is weighted by each parameter's rate: an amount of 2 adds 300 at a rate of 1.5,
    // while the other parameter loses 100 at a rate of 0.5.
    counter[i] = TruncToInt(counter[i] + system.m_nRandomChangeAmount * 100 * system.m_dParamRate[i]);
    counter[j] = TruncToInt(counter[j] - system.m_nRandomChangeAmount * 100 * system.m_dParamRate[j]);
  }
}

// In equipment mode: the first held skill that can be equipped, passing over the class's normal
// attack; the normal attack when none can.
void EquipFirstSkill(cChara& unit) {
  if (!IsEquipMode()) return;
  const cClass* unitClass = ClassAt(unit.m_nClass);
  bool hasAttack = unitClass && !unitClass->m_bNoAttack;
  for (int i = 0; i < unit.m_Slots.count(); ++i) {
    const VECTOR_CLASS<cAcqSkill>& set = unit.m_Slots[static_cast<std::size_t>(i)];
    for (int j = 0; j < set.count(); ++j) {
      const cAcqSkill& entry = set[static_cast<std::size_t>(j)];
      if (hasAttack && i == unitClass->m_nAttackList && entry.m_nSkill == unitClass->m_nAttackSkill)
        continue;
      if (EquipSkill(unit, i, j)) return;
    }
  }
  EquipClassSkill(unit);
}

void BuildSkills(cChara& unit, const cChara& record, int scout, const UnitDrawOptions& options) {
  const cSystem& system = CurrentSystem();
  unit.m_BaseSense = record.m_Sense;
  // Enemies are excluded from the random senses and the random learning plan even when their
  // switches are set.
  if (unit.m_bRandomSense && !unit.m_bEnemy && !options.noRandomSense)
    RaiseSensesAtRandom(unit, system, scout);
  if (unit.m_bRandomSkill && !unit.m_bEnemy && options.skillMode != UnitDrawOptions::kSkillNone)
    DrawLearnPlan(unit, options);
  unit.BuildSkillSlots(1);
  if (IsEquipMode()) {
    // The normal attack is added before the level 1 skills, so it gets its choice of slot first.
    // It has to be held for EquipFirstSkill to recognise and pass over it.
    const cClass* unitClass = ClassAt(unit.m_nClass);
    if (unitClass && !unitClass->m_bNoAttack)
      unit.AddSkill(unitClass->m_nAttackList, unitClass->m_nAttackSkill, 0);
  }
  unit.LearnSkillsAtLevel(1);
  EquipFirstSkill(unit);
}

}  // namespace

void BuildGameGrowthTables(cChara& unit) {
  BuildGrowthTables(unit, [](double timing, int levels, double w) {
    // Supplies the coefficient the shared table builder asks for. With timing 20, 52 levels and w
    // 0.01 it is 0.2 - 0.08 - 0.1 = 0.02.
    return timing * w - 4.0 / (levels - 2) - 10 * w;
  });
}

void GameInitFromRecord(cChara& unit, int randomGrowth, int scout, int noRandom, int keepRandom,
                        const cChara& record, const UnitDrawOptions& options) {
  const cSystem& system = CurrentSystem();
  // Only units whose random values are drawn now get the current number; a unit keeping its values
  // keeps its own number too.
  if (!noRandom && !keepRandom) unit.m_nGrowthVersion = kCurrentGrowthVersion;
  if (!system.m_bScout) scout = 0;
  CopyGrowthSettings(unit, record);
  DrawGrowthTiming(unit, record, noRandom, keepRandom, system);
  BuildGameGrowthTables(unit);
  if (!keepRandom) {
    ResetGrowthCarry(unit, noRandom, 0, options);
    // One zeroed entry per level up to the cap, cleared before the bonus points are distributed.
    for (VECTOR_CLASS<int>& table : unit.m_BonusTable)
      table.assign(static_cast<std::size_t>(unit.m_nMaxLevel), 0);
    if (noRandom) {
      // BuildSkills is not called on this path, so the choice is made from the skills already in
      // the slots.
      EquipFirstSkill(unit);
    } else {
      if (randomGrowth && !options.noRandomGrowth) DistributeBonusPoints(unit, system, scout, MakeRandomChanges);
      BuildSkills(unit, record, scout, options);
    }
  }
  // Runs on every path, because the tables have been rebuilt even for a unit that keeps its random
  // values.
  unit.ApplyStartValues();
  unit.CalcParam();
}

void GameSetLevel(cChara& unit, int level, int exp, int noRandom, int keepRandom) {
  SetUnitLevel(unit, level, exp, noRandom, keepRandom, GameDrawOptions());
}
