/*
 * Works out combat figures from the skills a unit holds at the moment of the call; nothing is
 * stored on the unit. Most functions collect the weapons or armour through HeldOfKind and then
 * average, add up, compare or draw from them. The functions for a single skill use its own value,
 * replace it with the weapons' value or add the two, as the skill's switches say. The attack
 * checks also consult the class and the battle AI, and experience comes from the system settings.
 */
#include "game/rules/unit/combat_values.h"

#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_equipment.h"
#include "platform/sys/crt_rand.h"
#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"

#include <vector>

namespace {

constexpr int kResistMax = 999;

// Returns pointers to the skill records in list and slot order. A skill held in two slots appears
// twice, and so weighs twice in averages, sums and random draws.
std::vector<const cSkill*> HeldOfKind(const cChara& unit, int kind) {
  std::vector<const cSkill*> found;
  for (const VECTOR_CLASS<cAcqSkill>& set : unit.m_Slots) {
    for (const cAcqSkill& entry : set) {
      if (entry.m_nSkill == 0) continue;
      const cSkill* skill = HeldSkill(entry);
      if (skill && skill->m_nKind == kind) found.push_back(skill);
    }
  }
  return found;
}

// The first non-zero value shared by all weapons; 0 when two differ or none is set.
int SharedWeaponValue(const cChara& unit, int cSkill::*field) {
  int shared = 0;
  for (const cSkill* weapon : HeldOfKind(unit, kKindWeapon)) {
    int value = weapon->*field;
    // Weapons with 0 have no say: values 0, 3, 3 give 3, while 3, 0, 5 give 0 as soon as the 5 is
    // reached.
    if (value == 0) continue;
    if (shared == 0) {
      shared = value;
    } else if (value != shared) {
      return 0;
    }
  }
  return shared;
}

int HasAttackOfKind(const cEnemy& unit, int kind) {
  int sp = unit.m_Param[1].m_nCurrent;
  if (const cClass* unitClass = ClassAt(unit.m_nClass)) {
    const cSkill* attack = SkillAt(unitClass->m_nAttackList, unitClass->m_nAttackSkill);
    if (attack && attack->m_nKind == kind) {
      // Outside equipment mode the class attack counts at once, without being held or affordable.
      // In equipment mode it must sit in a slot and be usable with the current sp.
      if (!IsEquipMode()) return 1;
      int list = unitClass->m_nAttackList;
      int position = GetAcqSkillNum(unit, list, unitClass->m_nAttackSkill);
      if (!IndexOutOfRange(list, unit.m_Slots.count()) &&
          !IndexOutOfRange(position, unit.m_Slots[static_cast<std::size_t>(list)].count()) &&
          CanUse(unit.m_Slots[static_cast<std::size_t>(list)][static_cast<std::size_t>(position)], sp))
        return 1;
    }
  }
  for (const cBattleAI& ai : unit.m_BattleAI) {
    // Only AI entries with action 1 are read as naming a skill; the others cannot make the unit an
    // attacker.
    if (ai.m_nAction != 1) continue;
    const cSkill* skill = SkillAt(ai.m_nList, ai.m_nSkill);
    if (!skill || skill->m_nKind != kind) continue;
    int position = GetAcqSkillNum(unit, ai.m_nList, ai.m_nSkill);
    if (IndexOutOfRange(ai.m_nList, unit.m_Slots.count())) continue;
    const VECTOR_CLASS<cAcqSkill>& set = unit.m_Slots[static_cast<std::size_t>(ai.m_nList)];
    // The position from the lookup is range-checked before use, so a skill the unit does not hold
    // is passed over.
    if (!IndexOutOfRange(position, set.count()) && CanUse(set[static_cast<std::size_t>(position)], sp))
      return 1;
  }
  return 0;
}

}  // namespace

int GetWeaponHitRate(const cChara& unit) {
  std::vector<const cSkill*> weapons = HeldOfKind(unit, kKindWeapon);
  // Also guards the division below. Two weapons with 90 and 85 give 175 / 2 = 87.
  if (weapons.empty()) return 0;
  long long sum = 0;
  for (const cSkill* weapon : weapons) sum += weapon->m_nHitRate;
  return static_cast<int>(sum / static_cast<long long>(weapons.size()));
}

int GetSkillHitRate(const cChara& unit, const cSkill& skill) {
  return skill.m_bFollowWeaponHit ? GetWeaponHitRate(unit) : skill.m_nHitRate;
}

int GetWeaponCritical(const cChara& unit) {
  int sum = 0;
  for (const cSkill* weapon : HeldOfKind(unit, kKindWeapon)) sum += weapon->m_nCriticalRate;
  return sum;
}

int GetSkillCritical(const cChara& unit, const cSkill& skill) {
  // Critical rates add up instead of replacing each other: a skill with 5 and weapons with 3 and 4
  // give 12.
  return skill.m_nCriticalRate + (skill.m_bAddWeaponCritical ? GetWeaponCritical(unit) : 0);
}

int GetWeaponCompatiType(const cChara& unit) { return SharedWeaponValue(unit, &cSkill::m_nCompatiType); }

int GetWeaponAttribute(const cChara& unit) { return SharedWeaponValue(unit, &cSkill::m_nAttribute); }

int GetSkillAttribute(const cChara& unit, const cSkill& skill) {
  return skill.m_bFollowWeaponAttribute ? GetWeaponAttribute(unit) : skill.m_nAttribute;
}

int GetAttributeResist(const cChara& unit, int attribute) {
  if (attribute == 0) return 100;
  int resist = 0;
  if (const cClass* unitClass = ClassAt(unit.m_nClass)) {
    // A missing class, or a table too short for the attribute, leaves the base at 0, not at the
    // neutral 100.
    if (!IndexOutOfRange(attribute, unitClass->m_AttrResist.count()))
      resist = unitClass->m_AttrResist[static_cast<std::size_t>(attribute)];
  }
  for (const cSkill* armour : HeldOfKind(unit, kKindArmour))
    if (armour->m_nAttribute == attribute) resist += armour->m_nAttributeValue;
  // Values above 100 are kept: a class value of 80 and armour of 30 give 110. Negative armour
  // values can lower the sum, but not below 0.
  return resist < 0 ? 0 : resist > kResistMax ? kResistMax : resist;
}

int PickWeaponEffect(const cChara& unit, WeaponEffect& out) {
  std::vector<const cSkill*> weapons = HeldOfKind(unit, kKindWeapon);
  if (weapons.empty()) return 0;
  // One random number is used even for a single weapon, so the random sequence advances equally
  // whatever the number of weapons.
  const cSkill& weapon = *weapons[static_cast<std::size_t>(crt::rand() % static_cast<int>(weapons.size()))];
  out.effect = weapon.m_nEffect;
  out.charaAnim = weapon.m_nCharaAnim;
  out.effectAnim = weapon.m_nEffectAnim;
  out.sound = weapon.m_nSound;
  out.hue = weapon.m_nHue;
  out.saturation = weapon.m_nSaturation;
  out.brightness = weapon.m_nBrightness;
  out.scale = weapon.m_nScale;
  out.alpha = weapon.m_nAlpha;
  return 1;
}

int HasPhysicalAttack(const cEnemy& unit) { return HasAttackOfKind(unit, kKindPhysical); }

int HasMagicAttack(const cEnemy& unit) { return HasAttackOfKind(unit, kKindMagic); }

int MatchTargetSide(const cSkill& skill, int side) {
  // Settings 0 and 1 depend on the side, with 1 set against every other code. Settings 2 and 3
  // return their own number whatever the side, so the result is more than yes or no.
  switch (skill.m_nTarget) {
    case 0: return side == 1 ? 1 : 0;
    case 1: return side != 1 ? 1 : 0;
    case 2: return 2;
    case 3: return 3;
    default: return 0;
  }
}

int CalcExp(const cChara& unit, int defeatedLevel, int finishingBlow, int fixed, int fixedValue) {
  const cSystem& system = CurrentSystem();
  int exp;
  if (fixed) {
    // A fixed value skips only the level and difficulty formula; the finishing rate, the class
    // rate and the limits still apply.
    exp = fixedValue;
  } else {
    int diff = defeatedLevel - unit.m_nLevel;
    int difficulty = GameParty().GetDifficulty();
    // With difficulty 2 at 0.5 each, a level difference of 3 at 10 each and a base of 20, this is
    // 2.0 * 50 = 100. A much weaker opponent can make the second factor negative.
    exp = TruncToInt((difficulty * system.m_dExpPerDifficulty + 1.0) *
                     (diff * system.m_dExpPerLevel + system.m_nExpBase));
  }
  if (finishingBlow) exp = TruncToInt(exp * system.m_dExpFinishRate);
  const cClass* unitClass = ClassAt(unit.m_nClass);
  int rate = unitClass ? unitClass->m_nExpRate : 100;
  // Widened so that the product cannot overflow before the division. An experience of 150 at a
  // rate of 80 gives 120.
  exp = static_cast<int>(static_cast<long long>(exp) * rate / 100);
  // Raises zero and negative results to the minimum. The maximum is applied afterwards and wins if
  // the two settings cross.
  if (exp < system.m_nExpMin) exp = system.m_nExpMin;
  if (exp > system.m_nExpMax) exp = system.m_nExpMax;
  return exp;
}
