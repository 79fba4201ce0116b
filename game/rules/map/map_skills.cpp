// Skills used on the map: which held or stocked skill may be used, which unit it may be used on,
// and the heal it gives there. Attack skills are only chosen on the map and fought out in battle.

#include "game/rules/map/cMapState.h"

#include "game/rules/battle/battle_math.h"
#include "game/rules/battle/cBattleCalc.h"
#include "game/rules/party/cHasSkill.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_equipment.h"
#include "shared/log/report_log.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cChara.h"
#include "shared/records/cClass.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSkillList.h"
#include "shared/records/reference_counts.h"

#include <algorithm>

namespace {

// The class's rate for an attribute in percent; 100 (reported) when the class or the rate is
// missing.
int ClassAttributeRate(const cChara& unit, int attribute) {
  // Both indexes are checked against their lists before use, so a bad class or attribute number
  // ends in the report below and not in a read outside the list.
  const VECTOR_CLASS<cClass>* classes = CurrentProject().classes;
  if (classes && unit.m_nClass >= 0 && unit.m_nClass < classes->count()) {
    const cClass& unitClass = (*classes)[static_cast<std::size_t>(unit.m_nClass)];
    if (attribute >= 0 && attribute < unitClass.m_AttrResist.count())
      return unitClass.m_AttrResist[static_cast<std::size_t>(attribute)];
  }
  WriteReport("map heal: class %d has no rate for attribute %d", unit.m_nClass, attribute);
  // 100 is the neutral rate: ApplyMapHeal multiplies by it and divides by 100, so the heal stays
  // as it was.
  return 100;
}

// A list that does not exist asks for no learning, so CanUseStockSkill then skips its learn test.
bool StockNeedsLearning(int list) {
  const VECTOR_CLASS<cSkillList>* lists = CurrentProject().skillLists;
  if (!lists || list < 0 || list >= lists->count()) return false;
  return (*lists)[static_cast<std::size_t>(list)].m_bStockNeedsLearn != 0;
}

}  // namespace

// Side comes first, then need. m_nTarget 0 takes units of the user's side, 1 units of the other
// side, and any other value nobody. A skill that is no recovery skill passes on side alone; a
// recovery skill also needs something to restore.
bool cMapState::CanBeSkillTarget(const cChara* unit, const cChara& user, const cSkill& skill) const {
  if (!IsUnitOnMap(unit)) return false;
  bool sameSide = (unit->m_bEnemy != 0) == (user.m_bEnemy != 0);
  if (skill.m_nTarget == 0) {
    if (!sameSide) return false;
  } else if (skill.m_nTarget == 1) {
    if (sameSide) return false;
  } else {
    return false;
  }
  if (skill.m_nKind != kKindRecovery) return true;
  int hp = CalcHealValue(user.m_Param[4].m_nCurrent, skill.m_nEffectValue, skill.m_nDamageRate,
                         skill.m_nSubEffectA[0]);
  // A heal of 0 or less is no reason to pick a wounded unit. With a heal of 20, a unit at 35 of 40
  // passes here, while one at 40 of 40 depends on the second parameter below.
  if (hp > 0 && unit->m_Param[0].m_nCurrent < unit->m_Param[0].m_nValue) return true;
  return skill.m_nSubEffectA[1] > 0 && unit->m_Param[1].m_nCurrent < unit->m_Param[1].m_nValue;
}

// With checkCost 0 a skill the unit cannot pay for at present still passes; the tests on the
// record hold either way.
bool cMapState::CanSelectBattleSkill(const cChara& unit, const cAcqSkill& skill, int checkCost) {
  if (skill.m_nSkill == 0) return false;
  const cSkill* record = HeldSkill(skill);
  if (!record || record->m_nKind == kKindWeapon || record->m_nKind == kKindArmour) return false;
  if (!record->m_bBattleSkill) return false;
  return !checkCost || CanUse(skill, unit.m_Param[1].m_nCurrent);
}

// The cost is tested on each call here, unlike in CanSelectBattleSkill. UseMapSkill asks again
// before it charges anything.
bool cMapState::CanUseMapSkill(const cChara& unit, const cAcqSkill& skill) {
  if (skill.m_nSkill == 0) return false;
  const cSkill* record = HeldSkill(skill);
  if (!record || record->m_nKind != kKindRecovery || !record->m_bMapSkill) return false;
  return CanUse(skill, unit.m_Param[1].m_nCurrent) != 0;
}

bool cMapState::CanUseStockSkill(const cChara& unit, const cHasSkill& entry) {
  if (entry.m_nSkill == 0 || entry.m_nCount == 0) return false;
  const cSkill* record = SkillAt(entry.m_nList, entry.m_nSkill);
  // Stock use has its own flag, m_bMapStock, apart from the m_bMapSkill that held skills need, so
  // one skill may be open from one source and closed from the other.
  if (!record || record->m_nKind != kKindRecovery || !record->m_bMapStock) return false;
  if (!entry.IsAvailable()) return false;
  return !StockNeedsLearning(entry.m_nList) || unit.CanLearnSkill(entry.m_nList, entry.m_nSkill, 1);
}

bool cMapState::CanTargetWithSkill(const cChara* target, const cChara& user,
                                   const cAcqSkill& skill) const {
  const cSkill* record = HeldSkill(skill);
  return record && CanBeSkillTarget(target, user, *record);
}

// All refusals come before anything is charged, so false means that neither the units nor the
// stock changed. The two wrappers below pass one source each and null for the other; a null source
// is neither tested nor charged.
bool cMapState::UseMapSkill(cChara& target, cChara& user, const cSkill& skill,
                            cAcqSkill* acquired, const cHasSkill* stock) {
  if (acquired && !CanUseMapSkill(user, *acquired)) return false;
  if (stock && !CanUseStockSkill(user, *stock)) return false;
  if (!CanBeSkillTarget(&target, user, skill)) return false;
  // For other kinds true only says that the choice is valid: nothing is charged or applied here.
  if (skill.m_nKind != kKindRecovery) return true;
  // Charging comes before the heal, so a user that targets itself is healed from what it has left
  // after paying.
  if (acquired) Consume(*acquired, user.m_Param[1]);
  if (stock) stock->ConsumeFromStock(GameParty().m_Stock);
  int hp = CalcHealValue(skill.m_bIgnoreAbility ? 0 : user.m_Param[4].m_nCurrent,
                         skill.m_nEffectValue, skill.m_nDamageRate, skill.m_nSubEffectA[0]);
  // The cost is paid even when the heal misses.
  ApplyMapHeal(target, hp, skill.m_nSubEffectA[1], skill.m_nHitRate, skill.m_nCriticalRate,
               skill.m_nAttribute);
  return true;
}

bool cMapState::UseMapSkillFromList(cChara& target, cChara& user, cAcqSkill& acquired) {
  const cSkill* record = HeldSkill(acquired);
  return record && UseMapSkill(target, user, *record, &acquired, nullptr);
}

bool cMapState::UseMapSkillFromStock(cChara& target, cChara& user, const cHasSkill& stock) {
  const cSkill* record = SkillAt(stock.m_nList, stock.m_nSkill);
  return record && UseMapSkill(target, user, *record, nullptr, &stock);
}

// False means a miss, with the target unchanged. For example, hp 30 at an attribute rate of 150
// becomes 45, and a critical makes it 90; a target at 20 of 80 would reach 110 and is held at 80.
bool cMapState::ApplyMapHeal(cChara& target, int hp, int sp, int hitRate, int criticalRate,
                             int attribute) {
  if (!RollPercent(hitRate)) return false;
  if (attribute != 0) {
    int rate = ClassAttributeRate(target, attribute);
    hp = hp * rate / 100;
    sp = sp * rate / 100;
  }
  // A critical doubles hp only; sp keeps its scaled value.
  if (RollPercent(criticalRate)) hp *= 2;
  cParam& hpParam = target.m_Param[0];
  cParam& spParam = target.m_Param[1];
  // The sum is made in 64 bits, so a large heal cannot overflow before it is clamped.
  long long newHp = static_cast<long long>(hpParam.m_nCurrent) + hp;
  long long newSp = static_cast<long long>(spParam.m_nCurrent) + sp;
  // A negative amount, as a negative rate gives, leaves at least 1 hit point. The inner max keeps
  // the upper bound from falling below the lower one, which std::clamp does not allow.
  hpParam.m_nCurrent = static_cast<int>(std::clamp<long long>(newHp, 1, std::max(hpParam.m_nValue, 1)));
  spParam.m_nCurrent = static_cast<int>(std::clamp<long long>(newSp, 0, std::max(spParam.m_nValue, 0)));
  return true;
}
