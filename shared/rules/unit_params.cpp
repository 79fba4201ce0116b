/*
 * Recomputes a unit's current values from its stored values and equipped skills. Parameters from 2
 * on start afresh from the stored value on every run, so repeated calls do not pile effects up.
 * Equipment comes first, then in auto battle mode the marked skills, and last the optional tail,
 * which sees the finished values.
 */
#include "shared/rules/unit_params.h"

#include "shared/records/cChara.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"

namespace {

constexpr int kKindWeapon = 7;
constexpr int kKindArmour = 8;
constexpr int kAttack = 2;
constexpr int kAutoBattle = 1;

bool IsEquipment(const cSkill& skill) {
  return skill.m_nKind == kKindWeapon || skill.m_nKind == kKindArmour;
}

// HP and SP are only held within their limits; parameters 2..8 get the sub-effect.
void AddSubEffect(cChara& unit, const cSystem& system, const int effect[9], int percent) {
  for (int k = 0; k < 2; ++k) {
    AddClamped(unit.m_Param[k].m_nValue, 0, 0, ParamMax(system, k));
    AddClamped(unit.m_Param[k].m_nCurrent, 0, 0, ParamMax(system, k));
  }
  for (int k = 2; k < kParamCount; ++k) {
    cParam& param = unit.m_Param[k];
    // The percentage is taken of the stored value, not the current one, so two items of 10 percent
    // on 50 add 5 each.
    int amount = percent ? ApplyPercent(param.m_nValue, effect[k]) : effect[k];
    AddClamped(param.m_nCurrent, amount, 0, ParamMax(system, k));
  }
}

// Every addition is clamped at once, so slot order matters near a limit: with a maximum of 999,
// 990 + 20 - 10 ends at 989, while 990 - 10 + 20 ends at 999.
void AddEquipment(cChara& unit, const cSystem& system) {
  for (int i = 0; i < unit.m_Slots.count(); ++i) {
    for (const cAcqSkill& slot : unit.m_Slots[static_cast<std::size_t>(i)]) {
      const cSkill* skill = SkillAt(i, slot.m_nSkill);
      if (!skill) continue;
      if (skill->m_nKind == kKindWeapon)
        AddClamped(unit.m_Param[kAttack].m_nCurrent, skill->m_nEffectValue, 0,
                   ParamMax(system, kAttack));
      if (IsEquipment(*skill))
        AddSubEffect(unit, system, skill->m_nSubEffectA, skill->m_bSubEffectAPercent);
    }
  }
}

void AddMarkedSkills(cChara& unit, const cSystem& system) {
  for (int i = 0; i < unit.m_Slots.count(); ++i) {
    for (const cAcqSkill& slot : unit.m_Slots[static_cast<std::size_t>(i)]) {
      if (!slot.m_bMarked) continue;
      const cSkill* skill = SkillAt(i, slot.m_nSkill);
      // Weapons and armour are passed over even when marked; they count through AddEquipment.
      if (skill && !IsEquipment(*skill))
        AddSubEffect(unit, system, skill->m_nSubEffectB, skill->m_bSubEffectBPercent);
    }
  }
}

// One setting shared by all units.
CalcParamTail gTail = nullptr;

}  // namespace

void SetCalcParamTail(CalcParamTail tail) { gTail = tail; }

void CalcUnitParams(cChara& unit) {
  const cSystem& system = CurrentSystem();
  for (int k = 2; k < kParamCount; ++k) unit.m_Param[k].m_nCurrent = unit.m_Param[k].m_nValue;
  AddEquipment(unit, system);
  if (system.m_nBattleMode == kAutoBattle) {
    // Runs before the marked skills are added, so that a mark removed here no longer has an
    // effect.
    CheckMarkedSkill(unit);
    AddMarkedSkills(unit, system);
  }
  if (gTail) gTail(unit);
}

void CheckMarkedSkill(cChara& unit) {
  if (CurrentSystem().m_nBattleMode != kAutoBattle) return;
  for (int i = 0; i < unit.m_Slots.count(); ++i) {
    for (cAcqSkill& slot : unit.m_Slots[static_cast<std::size_t>(i)]) {
      if (!slot.m_bMarked) continue;
      const cSkill* skill = SkillAt(i, slot.m_nSkill);
      if (!skill || !skill->IsAutoBattleSkill()) slot.m_bMarked = 0;
      // The search ends at the first marked slot, whether or not it kept its mark.
      return;
    }
  }
}
