/*
 * Works out the hit rate, critical rate, HP change and attribute of an action before it is
 * executed. Setup stores the situation and Calc sends a normal attack to CalcAttack and a skill
 * through CalcSkill to CalcByKind, which picks the path for its kind. The results stay in the
 * members. A positive m_nChange is damage and a negative one healing. An answer of 0 means nothing
 * was calculated; the figures are then whatever they were before, so they may be read only after a
 * 1.
 */
#include "game/rules/battle/cBattleCalc.h"

#include "game/rules/battle/battle_math.h"
#include "game/rules/battle/cBattleChara.h"
#include "game/rules/unit/combat_values.h"
#include "game/rules/unit/game_unit_rules.h"
#include "shared/log/report_log.h"
#include "shared/records/cChara.h"
#include "shared/records/cClass.h"
#include "shared/records/cCompatiType.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"

#include <climits>
#include <cstdint>

namespace {

// Bound on either side for a value changed by a compatibility entry.
constexpr int kCompatLimit = 999999;
constexpr int kSkill = 6;
constexpr int kReaction = 7;

// Narrows a 64-bit result by stopping at the int limits instead of wrapping.
int Saturate(std::int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// A terrain or attribute without an entry answers 100, which leaves the value unchanged.
int TerrainRate(int terrain, int attribute) {
  const VECTOR_CLASS<cLand>& lands = LandList();
  if (IndexOutOfRange(terrain, lands.count())) return 100;
  const VECTOR_CLASS<int>& rates = lands[static_cast<std::size_t>(terrain)].m_vElemCorrect;
  return IndexOutOfRange(attribute, rates.count()) ? 100 : rates[static_cast<std::size_t>(attribute)];
}

int Clamp(int value, int lo, int hi) { return value < lo ? lo : value > hi ? hi : value; }

}  // namespace

// ---- Formulas ----

int CalcHitValue(int base, int skill, int reaction, const cSkill& record) {
  if (record.m_bIgnoreAbility) return base;
  // With a factor of 0.5, skill 30 against reaction 20 lifts a base of 80 to 85. The result is not
  // held to 0 to 100 here.
  return TruncToInt((static_cast<double>(skill) - reaction) * CurrentSystem().m_dHitFactor + base);
}

int CalcCriticalValue(int base, int skill, int reaction, const cSkill& record) {
  if (record.m_bIgnoreAbility) return base;
  // A base of 0 stays 0, so a difference in statistics alone cannot give a skill a critical
  // chance.
  if (base == 0) return 0;
  return TruncToInt((static_cast<double>(skill) - reaction) * CurrentSystem().m_dCriticalFactor + base);
}

// Statistics and effect value come first, then the rate, then sub-effect A. With factors 1.0 and
// 0.5, statistics 50 and 30, effect 10 and rate 120, the raw 45 becomes 54.
int CalcDamageValue(int userStat, int targetStat, const cSkill& record) {
  const cSystem& system = CurrentSystem();
  int raw = record.m_bIgnoreAbility
                ? record.m_nEffectValue
                : TruncToInt(userStat * system.m_dAttackFactor + record.m_nEffectValue -
                             targetStat * system.m_dDefenceFactor);
  int v = ApplyPercent(raw, record.m_nDamageRate);
  if (v < 0) v = 0;
  // Subtracted after the floor at 0, so a positive sub-effect can push the value below 0 and a
  // negative one adds damage. FinishDamage later removes what is below 0.
  return Saturate(static_cast<std::int64_t>(v) - record.m_nSubEffectA[0]);
}

// The addition is not scaled by the percentage: stat 20 at factor 1.0 with power 30, 50 percent
// and addition 5 gives 25 + 5 = 30. A negative scaled part is dropped and leaves the addition
// alone. The amount is counted upwards; CalcByKind turns its sign.
int CalcHealValue(int stat, int power, int percent, int addition) {
  int e = ApplyPercent(TruncToInt(stat * CurrentSystem().m_dAttackFactor + power), percent);
  return e < 0 ? addition : Saturate(static_cast<std::int64_t>(addition) + e);
}

void ApplyCompatibility(int* hit, int* critical, int* change, int attackType, int targetType) {
  const VECTOR_CLASS<cCompatiType>& types = ProjectDatabase().m_CompatiTypes;
  // Type 0 on either side means no compatibility applies.
  if (attackType == 0 || targetType == 0) return;
  if (IndexOutOfRange(attackType, types.count()) || IndexOutOfRange(targetType, types.count())) return;
  // The loop does not stop at the first match: entries for the same target type apply in list
  // order, each to the previous result. Adding 10 and then multiplying by 2 turns a hit rate of 80
  // into 180.
  for (const cInfl& entry : types[static_cast<std::size_t>(attackType)].m_vInfl) {
    if (entry.m_nTarget != targetType) continue;
    int* value = entry.m_nEffect == 0 ? hit : entry.m_nEffect == 1 ? critical : entry.m_nEffect == 2 ? change : nullptr;
    if (value) OperateValue(value, entry.m_nValue, entry.m_nOperator, -kCompatLimit, kCompatLimit);
  }
}

// Applies the target's rate and then the terrain's, cutting the fraction after each step: 3 at 50
// percent gives 1, and at 200 percent then 2, not 3. Keep the two divisions apart, or results
// shift. Attribute 0 skips both rates.
int ApplyAttributeRate(int value, int attribute, int targetRate, int terrain) {
  if (attribute == 0) return value;
  std::int64_t v = static_cast<std::int64_t>(value) * targetRate / 100;
  v = v * TerrainRate(terrain, attribute) / 100;
  return Saturate(v);
}

// ---- Battle-unit queries ----

int GetHitBase(const cBattleChara& unit, const cSkill& skill) {
  // The weapon's rate is read from the map unit; a battle unit without one uses the skill's own
  // rate.
  if (skill.m_bFollowWeaponHit && unit.m_pChara) return GetWeaponHitRate(*unit.m_pChara);
  return skill.m_nHitRate;
}

int GetHitRate(const cBattleChara& unit, int base, const cSkill& skill, const cBattleChara& target) {
  // Under this setting a reducing target gets 999 in place of the formula. Compatibility entries
  // are applied afterwards and can still change it.
  if (CurrentSystem().m_bGuardNoEvade && target.m_bReduction) return 999;
  return CalcHitValue(base, unit.m_Param[kSkill].m_nCurrent, target.m_Param[kReaction].m_nCurrent, skill);
}

int GetCriticalBase(const cBattleChara& unit, const cSkill& skill) {
  int base = skill.m_nCriticalRate;
  if (skill.m_bAddWeaponCritical && unit.m_pChara) base += GetWeaponCritical(*unit.m_pChara);
  return base;
}

int GetCriticalRate(const cBattleChara& unit, int base, const cSkill& skill, const cBattleChara& target) {
  return CalcCriticalValue(base, unit.m_Param[kSkill].m_nCurrent, target.m_Param[kReaction].m_nCurrent, skill);
}

int GetCompatType(const cBattleChara& unit, const cSkill& skill) {
  if (skill.m_bFollowWeaponCompati && unit.m_pChara) return GetWeaponCompatiType(*unit.m_pChara);
  return skill.m_nCompatiType;
}

int GetAttribute(const cBattleChara& unit, const cSkill& skill) {
  return unit.m_pChara ? GetSkillAttribute(*unit.m_pChara, skill) : skill.m_nAttribute;
}

// A unit without a map unit has no resistance to look up and takes the neutral 100.
int GetAttributeRate(const cBattleChara& unit, int attribute) {
  return unit.m_pChara ? GetAttributeResist(*unit.m_pChara, attribute) : 100;
}

// Null when the unit's class does not exist; CalcAttack checks for it before use.
const cSkill* NormalAttackSkill(const cBattleChara& unit) {
  const cClass* unitClass = ClassAt(unit.m_nClass);
  return unitClass ? SkillAt(unitClass->m_nAttackList, unitClass->m_nAttackSkill) : nullptr;
}

// For CalcSkill, 0 stands for unit A and 1 for unit B. A normal attack always aims at the opposite
// slot, while a skill's side depends on the skill and the actor's slot.
int GetTargetSide(const cBattleChara& actor, int action, const cSkill* skill) {
  if (action == kActAttack) return actor.m_nSlot == kSlotA ? kSlotB : kSlotA;
  if (action >= kActSkill && action <= kActStock) return skill ? MatchTargetSide(*skill, actor.m_nSlot) : 0;
  return action;
}

// ---- cBattleCalc ----

int cBattleCalc::Setup(cBattleChara* unitA, cBattleChara* unitB, cBattleChara* attacker, cBattleChara* defender,
                       int terrain, int action, int quick, int skillList, int skill, int extra) {
  m_pUnitA = unitA;
  m_pUnitB = unitB;
  m_pAttacker = attacker;
  m_pDefender = defender;
  m_nTerrain = terrain;
  m_nAction = action;
  m_bQuick = quick;
  m_nSkillList = skillList;
  m_nSkill = skill;
  m_nExtra = extra;
  // Cleared so that a calculation that ends before choosing a target does not leave the previous
  // action's unit here.
  m_pTarget = nullptr;
  return Calc();
}

int cBattleCalc::Calc() {
  if (m_nAction == kActAttack) return CalcAttack(m_pAttacker, m_pDefender);
  if (m_nAction >= kActSkill && m_nAction <= kActStock) {
    const cSkill* skill = SkillAt(m_nSkillList, m_nSkill);
    if (!skill) {
      WriteReport("battle: skill %d of list %d does not exist", m_nSkill, m_nSkillList);
      return 0;
    }
    return CalcSkill(m_pAttacker, *skill, m_pDefender);
  }
  return 0;
}

void cBattleCalc::TypeAndAttribute(cBattleChara* attacker, const cSkill& skill) {
  m_nCompatiType = GetCompatType(*attacker, skill);
  m_nAttribute = GetAttribute(*attacker, skill);
}

int cBattleCalc::CalcAttack(cBattleChara* attacker, cBattleChara* defender) {
  m_pAttacker = attacker;
  m_pTarget = defender;
  const cSkill* skill = attacker ? NormalAttackSkill(*attacker) : nullptr;
  if (!skill || !defender) {
    WriteReport("battle: the attacker's class has no normal-attack skill");
    return 0;
  }
  CalcDamaging(attacker, *skill, defender, false);
  return 1;
}

// Magic sets parameter 4 against 5 and physical skills 2 against 3. Magic also takes the skill's
// own hit rate even when the skill is marked to follow the weapon.
void cBattleCalc::CalcDamaging(cBattleChara* attacker, const cSkill& skill, cBattleChara* target, bool magic) {
  int hitBase = magic ? skill.m_nHitRate : GetHitBase(*attacker, skill);
  m_nHitRate = GetHitRate(*attacker, hitBase, skill, *target);
  m_nCritical = GetCriticalRate(*attacker, GetCriticalBase(*attacker, skill), skill, *target);
  m_nChange = magic ? CalcDamageValue(attacker->m_Param[4].m_nCurrent, target->m_Param[5].m_nCurrent, skill)
                    : CalcDamageValue(attacker->m_Param[2].m_nCurrent, target->m_Param[3].m_nCurrent, skill);
  m_nCompatiType = GetCompatType(*attacker, skill);
  // Has to run before FinishDamage, so that the target's reduction, the attribute rates and the
  // damage limit act on the adjusted change.
  ApplyCompatibility(&m_nHitRate, &m_nCritical, &m_nChange, m_nCompatiType, target->m_nCompatiType);
  m_nAttribute = GetAttribute(*attacker, skill);
  m_nChange = FinishDamage(target, m_nChange, m_nAttribute);
}

// Takes the hit rate without statistics or compatibility entries, since these skills are not aimed
// against a defence.
void cBattleCalc::CalcNonDamaging(cBattleChara* attacker, const cSkill& skill, cBattleChara* target, int change) {
  m_nHitRate = skill.m_nHitRate;
  m_nCritical = GetCriticalBase(*attacker, skill);
  m_nChange = change;
  TypeAndAttribute(attacker, skill);
  // The sign picks the finishing step, which reads m_nAttribute, so TypeAndAttribute must have
  // run. A change of 0 needs neither step.
  if (m_nChange < 0) m_nChange = FinishHeal(target, m_nChange, m_nAttribute);
  else if (m_nChange > 0) m_nChange = FinishDamage(target, m_nChange, m_nAttribute);
}

// Does not write m_nChange, as time and terrain skills are calculated without an HP change.
void cBattleCalc::CalcRateOnly(cBattleChara* attacker, const cSkill& skill) {
  m_nHitRate = skill.m_nHitRate;
  m_nCritical = GetCriticalBase(*attacker, skill);
  TypeAndAttribute(attacker, skill);
}

int cBattleCalc::CalcByKind(int kind, cBattleChara* attacker, const cSkill& skill, cBattleChara* target) {
  switch (kind) {
    case kKindPhysical:
    case kKindMagic:
      // Only the attack kinds need a unit, as they read its parameters; the others accept a null
      // target and use a neutral resistance.
      if (!target) {
        WriteReport("battle: attack skill %d has no unit as target", skill.m_nIndex);
        return 0;
      }
      CalcDamaging(attacker, skill, target, kind == kKindMagic);
      return 1;
    case kKindRecovery:
      CalcNonDamaging(attacker, skill, target,
                      -CalcHealValue(attacker->m_Param[4].m_nCurrent, skill.m_nEffectValue, skill.m_nDamageRate,
                                     skill.m_nSubEffectA[0]));
      return 1;
    case kKindReduction:
    case kKindSupport:
      // Sub-effect A is written as a gain, so 10 becomes a change of -10 and heals, while -10
      // becomes 10 and is finished as damage.
      CalcNonDamaging(attacker, skill, target, -skill.m_nSubEffectA[0]);
      return 1;
    case kKindTime:
    case kKindTerrain:
      CalcRateOnly(attacker, skill);
      return 1;
    default:
      WriteReport("battle: skill kind %d cannot be used in battle", kind);
      return 0;
  }
}

int cBattleCalc::CalcSkill(cBattleChara* attacker, const cSkill& skill, cBattleChara* defender) {
  (void)defender;
  m_pAttacker = attacker;
  if (!attacker) return 0;
  int side = GetTargetSide(*attacker, m_nAction, &skill);
  if (side > 3 || side < 0) return 0;
  // Sides 2 and 3 are valid but name no single unit, so the target is null.
  m_pTarget = side == 0 ? m_pUnitA : side == 1 ? m_pUnitB : nullptr;
  return CalcByKind(skill.m_nKind, attacker, skill, m_pTarget);
}

// The flat reduction comes off first and stops at 0, then the percentage is taken: 50 with a
// reduction of 10 and 50 percent leaves 20.
int cBattleCalc::FinishDamage(cBattleChara* target, int change, int attribute) const {
  if (target && target->m_bReduction) {
    AddClamped(change, -target->m_nReduction, 0, INT_MAX);
    change = ApplyPercent(change, target->m_nReductionPercent);
  }
  change = ApplyAttributeRate(change, attribute, target ? GetAttributeRate(*target, attribute) : 100, m_nTerrain);
  // The lower bound means a negative attribute or terrain rate reduces damage to 0 and never turns
  // it into healing.
  return Clamp(change, 0, BattleMaxDamage());
}

// Healing stays at or below 0 throughout: -40 at an attribute rate of 50, neutral terrain and a
// battle heal percentage of 150 goes to -20 and then -30. A rate that flips the sign ends at 0.
int cBattleCalc::FinishHeal(cBattleChara* target, int change, int attribute) const {
  if (change > 0) change = 0;
  change = ApplyAttributeRate(change, attribute, target ? GetAttributeRate(*target, attribute) : 100, m_nTerrain);
  change = ApplyPercent(change, CurrentSystem().m_nBattleHealPercent);
  return Clamp(change, -BattleMaxDamage(), 0);
}

// Bounded by the parameter's maximum on both sides, because a sub-effect may raise or lower it.
// The target's reduction plays no part here.
int cBattleCalc::SubEffectValue(const cBattleChara* target, int value, int attribute, int parameter) const {
  int v = ApplyAttributeRate(value, attribute, target ? GetAttributeRate(*target, attribute) : 100, m_nTerrain);
  int max = ParamMax(CurrentSystem(), parameter);
  return Clamp(v, -max, max);
}
