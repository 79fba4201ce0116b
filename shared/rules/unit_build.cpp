/*
 * Derives a unit's level-1 state from its class or from a source record, calling on the growth,
 * sense and slot rules in a fixed order. Each step reads what the one before left: the level cap
 * sizes the tables, the tables receive the bonus points, and the start values are applied last.
 * Several steps draw from the same generator, so reordering them changes the units that a given
 * seed produces.
 */
#include "shared/rules/unit_build.h"

#include "shared/log/report_log.h"
#include "shared/records/cChara.h"
#include "shared/records/cClass.h"
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/learn_plan.h"
#include "shared/rules/unit_growth.h"
#include "shared/rules/unit_senses.h"

#include <algorithm>

namespace {

// Lies above the version from which RebuildSenses adds the stored bonus to the base, so a new unit
// keeps its random sense bonus.
constexpr int kCurrentGrowthVersion = 240;
constexpr int kAutoBattle = 1;

// Start and end value of parameter k from a pair of initial and final values.
void TakeValues(cChara& unit, int k, int init, int final) {
  // A final value of 0 means no growth: 20 and 0 give start 20 and end 20, while 20 and 80 give a
  // growing parameter.
  unit.m_nStartValue[k] = init;
  unit.m_bGrows[k] = final != 0 ? 1 : 0;
  unit.m_nEndValue[k] = final != 0 ? final : init;
}

void ResizeTables(VECTOR_CLASS<int> (&tables)[kParamCount], int levels) {
  for (VECTOR_CLASS<int>& table : tables)
    table.assign(static_cast<std::size_t>(std::max(levels, 0)), 0);
}

void CopyGrowthSettings(cChara& unit, const cChara& source) {
  unit.m_nLevel = 1;
  for (int k = 0; k < kParamCount; ++k) {
    unit.m_nStartValue[k] = source.m_nStartValue[k];
    unit.m_nEndValue[k] = source.m_nEndValue[k];
    unit.m_bGrows[k] = source.m_bGrows[k];
  }
  // The growth and bonus tables take their length from this cap, so it is clamped before either is
  // built.
  unit.m_nMaxLevel = std::clamp(source.m_nMaxLevel, kMinLevelCap, kMaxLevelCap);
}

// Senses, learning plan, slots and the skills of level 1 of a new random unit.
void DrawSkills(cChara& unit, const cChara& source, int scout, const UnitDrawOptions& options) {
  const cSystem& system = CurrentSystem();
  // The random raise adds to the base senses, so they must be in place first.
  unit.m_BaseSense = source.m_Sense;
  if (!unit.m_bEnemy && unit.m_bRandomSense && !options.noRandomSense)
    RaiseSensesAtRandom(unit, system, scout);
  if (!unit.m_bEnemy && unit.m_bRandomSkill) DrawLearnPlan(unit, options);
  // Slots have to exist before the attack skill and the level-1 skills can be added.
  unit.BuildSkillSlots(1);
  if (system.m_nBattleMode == kAutoBattle) {
    const cClass* unitClass = ClassAt(unit.m_nClass);
    if (unitClass && !unitClass->m_bNoAttack)
      unit.AddSkill(unitClass->m_nAttackList, unitClass->m_nAttackSkill, 0);
  }
  unit.LearnSkillsAtLevel(1);
}

}  // namespace

// With resetLevel the unit goes to level 1 and its sense tables are not reset to the class;
// without it the level is kept and the senses start again from the class.
void ApplyUnitClass(cChara& unit, int resetLevel) {
  if (unit.m_nClass == 0) return;
  const cClass* unitClass = ClassAt(unit.m_nClass);
  if (!unitClass) {
    WriteReport("cChara: class %d does not exist; class values not applied", unit.m_nClass);
    return;
  }
  int level = resetLevel ? 1 : unit.m_nLevel;
  unit.m_nLevel = 1;
  for (int k = 0; k < kParamCount; ++k) {
    // The unit's own pair replaces the class pair as a whole: an own initial value of 30 with
    // final 0 stays at 30 even if the class parameter grows.
    if (unit.m_nInitValue[k] != 0)
      TakeValues(unit, k, unit.m_nInitValue[k], unit.m_nFinalValue[k]);
    else
      TakeValues(unit, k, unitClass->m_nInitValue[k], unitClass->m_nFinalValue[k]);
  }
  unit.m_nMaxLevel = std::clamp(unitClass->m_nMaxLevel, kMinLevelCap, kMaxLevelCap);
  ResizeTables(unit.m_GrowthTable, unit.m_nMaxLevel);
  ResizeTables(unit.m_BonusTable, unit.m_nMaxLevel);
  if (!resetLevel) ResetSensesToClass(unit);
  unit.ApplyStartValues();
  unit.m_nLevel = level;
}

void ApplyUnitStartValues(cChara& unit) {
  for (int k = 0; k < kParamCount; ++k) {
    const VECTOR_CLASS<int>& bonus = unit.m_BonusTable[k];
    // Entry 0 belongs to level 1.
    int value = unit.m_nStartValue[k] + (bonus.empty() ? 0 : bonus[0]);
    unit.m_Param[k].m_nValue = unit.m_Param[k].m_nCurrent = value;
  }
  RebuildSenses(unit);
}

void InitUnitFromRecord(cChara& unit, int randomBonus, int scout, int noRandom, int keep,
                        const cChara& source, const UnitDrawOptions& options) {
  const cSystem& system = CurrentSystem();
  if (!noRandom && !keep) unit.m_nGrowthVersion = kCurrentGrowthVersion;
  if (!system.m_bScout) scout = 0;
  CopyGrowthSettings(unit, source);
  DrawGrowthTiming(unit, source, noRandom, keep, system);
  BuildGrowthTables(unit);
  if (!keep) {
    ResetGrowthCarry(unit, noRandom, 0, options);
    // Must come before the bonus points, since points drawn for a level beyond the table's end are
    // dropped.
    ResizeTables(unit.m_BonusTable, unit.m_nMaxLevel);
    if (!noRandom) {
      if (randomBonus) DistributeBonusPoints(unit, system, scout);
      DrawSkills(unit, source, scout, options);
    }
  }
  unit.ApplyStartValues();
  unit.CalcParam();
}
