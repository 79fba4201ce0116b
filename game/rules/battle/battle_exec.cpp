// cBattle: computing and executing the chosen action.

#include "game/rules/battle/cBattle.h"

#include "game/rules/battle/battle_math.h"
#include "game/rules/party/cHasSkill.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_equipment.h"
#include "shared/log/report_log.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr int kCriticalSound = 15;

// Doubles in 64 bits and clamps to the int range; negative healing changes pass through here too.
int Doubled(int value) {
  std::int64_t twice = static_cast<std::int64_t>(value) * 2;
  return twice > INT_MAX ? INT_MAX : twice < INT_MIN ? INT_MIN : static_cast<int>(twice);
}

}  // namespace

// 30 frames at a factor of 1.0; a factor of 0.5 gives 15.
int cBattle::BlinkFrames() const { return TruncToInt(m_dFrameFactor * 30); }

// Must run before anything reads m_Calc: the hit rate, change, critical rate and attribute used by
// the Exec methods are those of the last setup.
int cBattle::SetupCalc() {
  return m_Calc.Setup(&m_UnitA, &m_UnitB, m_pActor, m_pTarget, m_nTerrain, m_nAction, m_bQuick, m_nSkillList,
                      m_nSkill, m_nExtra);
}

void cBattle::MissPopup(cBattleChara* target) {
  if (!target) return;
  target->m_Popup.nValue = 0;
  target->m_Popup.bShown = 1;
  target->m_Popup.nKind = kPopupMiss;
}

// Shared start of the damage, recovery and reduction skills. It makes the hit roll itself, so call
// it once per action; a failed roll also sets the miss popup, while a missing target is only
// reported.
bool cBattle::HitsTarget(const cSkill& skill, cBattleChara* target, const char* kind) {
  if (!target) {
    WriteReport("battle: %s %d has no unit as target", kind, skill.m_nIndex);
    return false;
  }
  if (!RollPercent(m_Calc.m_nHitRate)) {
    MissPopup(target);
    return false;
  }
  return true;
}

// Called after the action has taken effect, so the HP values are those left afterwards. Kind -1
// with value 0 means that the target shows no popup, and actor -1 that nobody acts.
void cBattle::Log(int hit, const cBattleChara* target) {
  BattleLogEntry entry{};
  entry.slot = m_nSlot;
  entry.actor = m_pActor ? m_pActor->m_nSlot : -1;
  entry.action = m_nAction;
  entry.skill = m_nAction == kActAttack ? 0 : m_nSkill;
  entry.hit = hit;
  entry.kind = target && target->m_Popup.bShown ? target->m_Popup.nKind : -1;
  entry.value = target && target->m_Popup.bShown ? target->m_Popup.nValue : 0;
  entry.hpA = m_UnitA.m_Param[0].m_nCurrent;
  entry.hpB = m_UnitB.m_Param[0].m_nCurrent;
  m_Log.push_back(entry);
}

int cBattle::ExecAction() {
  if (!m_pActor || !m_pTarget) return 0;
  // Cleared first so that Log cannot take the popup of an earlier action for this one's result.
  m_UnitA.m_Popup.bShown = m_UnitB.m_Popup.bShown = 0;
  if (m_nAction == kActAttack) return ExecAttack(*m_pActor, *m_pTarget);
  // A range test: renumbering the action constants changes which of them reach ExecSkill.
  if (m_nAction >= kActSkill && m_nAction <= kActStock) {
    const cSkill* skill = SkillAt(m_nSkillList, m_nSkill);
    if (!skill) {
      WriteReport("battle: skill %d of list %d does not exist", m_nSkill, m_nSkillList);
      return 0;
    }
    return ExecSkill(*m_pActor, *skill, m_pTarget);
  }
  return 0;
}

int cBattle::ExecAttack(cBattleChara& actor, cBattleChara& target) {
  SetupCalc();
  actor.m_nCompatiType = m_Calc.m_nCompatiType;
  int hit = 0;
  if (RollPercent(m_Calc.m_nHitRate)) {
    int change = m_Calc.m_nChange;
    if (RollPercent(m_Calc.m_nCritical)) {
      target.m_Popup.bCritical = 1;
      // A critical hit doubles the change, 120 to 240, before TakeDamage gets it.
      change = Doubled(change);
      target.m_Popup.nKind = kPopupCritical;
    } else {
      target.m_Popup.nKind = kPopupDamage;
    }
    target.TakeDamage(change, BlinkFrames());
    hit = 1;
  } else {
    MissPopup(&target);
  }
  Log(hit, &target);
  return hit;
}

// The unit affected comes from GetTargetSide, not from `target`. Sides 2 and 3 have no single
// unit, so the handlers get null: a terrain skill works without one, while the others report it or
// fail.
int cBattle::ExecSkill(cBattleChara& actor, const cSkill& skill, cBattleChara* target) {
  int side = GetTargetSide(actor, m_nAction, &skill);
  SetupCalc();
  actor.m_nCompatiType = m_Calc.m_nCompatiType;
  cBattleChara* unit = side == 0 ? &m_UnitA : side == 1 ? &m_UnitB : nullptr;
  (void)target;
  int result = 0;
  if (side >= 0 && side <= 3) {
    switch (skill.m_nKind) {
      case kKindPhysical:
      case kKindMagic: result = ExecDamageSkill(actor, skill, unit); break;
      case kKindRecovery:
      case kKindSupport: result = ExecRecoverySkill(actor, skill, unit); break;
      case kKindReduction: result = ExecReductionSkill(actor, skill, unit); break;
      case kKindTime: result = ExecTimeSkill(actor, skill, unit); break;
      case kKindTerrain: result = ExecTerrainSkill(actor, skill, unit); break;
      default: WriteReport("battle: skill kind %d cannot be executed", skill.m_nKind); break;
    }
  }
  // A miss is free only when the system says so; otherwise the cost is paid whatever the result. A
  // held skill takes precedence over a stock entry, so just one of them is consumed.
  if (!(result == 0 && CurrentSystem().m_bNoCostOnMiss)) {
    if (m_pAcqSkill) {
      Consume(*m_pAcqSkill, actor.m_Param[1]);
    } else if (m_pStock) {
      m_pStock->ConsumeFromStock(GameParty().m_Stock);
    }
  }
  Log(result, unit);
  return result;
}

int cBattle::ExecDamageSkill(cBattleChara& user, const cSkill& skill, cBattleChara* target) {
  (void)user;
  if (!HitsTarget(skill, target, "attack skill")) return 0;
  int change = m_Calc.m_nChange;
  if (RollPercent(m_Calc.m_nCritical)) {
    if (m_PlaySE) m_PlaySE(kCriticalSound);
    change = Doubled(change);
    target->m_Popup.nKind = kPopupCritical;
  } else {
    target->m_Popup.nKind = kPopupDamage;
  }
  target->TakeDamage(change, BlinkFrames());
  // Sub effects follow only a hit, since a miss has already returned above.
  ApplySubEffects(skill, target);
  return 1;
}

// A healing change heals; a damaging one takes HP down to 1 at the lowest, without variance.
void cBattle::ApplyHpChange(cBattleChara& target, int change) {
  // Negative means healing here, and 0 leaves both the HP and the popup alone.
  if (change < 0) {
    target.TakeHeal(change);
    target.m_Popup.nKind = kPopupHeal;
  } else if (change > 0) {
    int applied = 0;
    // The sign is turned because the helper adds a delta. The popup takes the part actually
    // applied, which the floor of 1 may make smaller than `change`.
    AddClampedDelta(&target.m_Param[0].m_nCurrent, -change, 1, target.m_Param[0].m_nValue, &applied);
    target.m_Popup.nKind = kPopupDamage;
    target.m_Popup.nValue = -applied;
    target.m_Popup.bShown = 1;
  }
}

int cBattle::ExecRecoverySkill(cBattleChara& user, const cSkill& skill, cBattleChara* target) {
  (void)user;
  if (!HitsTarget(skill, target, "skill")) return 0;
  int change = m_Calc.m_nChange;
  // A critical doubles healing and damage alike, but the popup keeps the plain kind that
  // ApplyHpChange sets.
  if (RollPercent(m_Calc.m_nCritical)) change = Doubled(change);
  ApplyHpChange(*target, change);
  ApplySubEffects(skill, target);
  return 1;
}

// Reductions add up until BeginAction clears them. Only the flat part is doubled by a critical;
// the HP change passed on below is not.
int cBattle::ExecReductionSkill(cBattleChara& user, const cSkill& skill, cBattleChara* target) {
  (void)user;
  if (!HitsTarget(skill, target, "skill")) return 0;
  int flat = skill.m_nEffectValue;
  if (RollPercent(m_Calc.m_nCritical)) flat = Doubled(flat);
  target->m_bReduction = 1;
  target->m_nReduction = static_cast<int>(
      std::min<std::int64_t>(INT_MAX, static_cast<std::int64_t>(target->m_nReduction) + flat));
  // Each skill adds its distance from 100: a rate of 80 takes 100 to 80, and a second one takes it
  // to 60.
  target->m_nReductionPercent += skill.m_nDamageRate - 100;
  ApplyHpChange(*target, m_Calc.m_nChange);
  ApplySubEffects(skill, target);
  return 1;
}

// Works only in time mode, where slots can be planned anew. The roll is made here without
// HitsTarget, so a miss shows no popup.
int cBattle::ExecTimeSkill(cBattleChara& user, const cSkill& skill, cBattleChara* target) {
  (void)user;
  if (CurrentSystem().m_nTurnMode != 0 || !RollPercent(m_Calc.m_nHitRate)) return 0;
  if (!target) {
    WriteReport("battle: time skill %d has no unit to act on", skill.m_nIndex);
    return 0;
  }
  // The clock has to move before the rebuild, which plans from m_nSlot.
  ShiftActionTime(skill.m_nEffectValue, target);
  target->m_bQuickUsed = 0;
  if (m_nAction == kActQuick) {
    RebuildActTime(0);
  } else {
    // NextActor charges 1000 for an action, so this much lets the target act on the slot it was
    // moved to. A quick action adds nothing and only plans the remaining slots again.
    target->m_nActionValue = static_cast<int>(
        std::min<std::int64_t>(INT_MAX, static_cast<std::int64_t>(target->m_nActionValue) + 1000));
    RebuildActTime(1);
  }
  return 1;
}

int cBattle::ExecTerrainSkill(cBattleChara& user, const cSkill& skill, cBattleChara* target) {
  (void)user;
  (void)target;
  if (!RollPercent(m_Calc.m_nHitRate)) return 0;
  // The effect value counts terrains from 1: 3 selects index 2. A value outside the list changes
  // no terrain, yet the skill still returns 1.
  int t = skill.m_nEffectValue - 1;
  if (t >= 0 && t < LandList().count()) {
    const cLand* current = Terrain();
    // Taken before m_nTerrain changes, because Terrain() answers with the new land from then on
    // and both units need the old one as well.
    cLand previous = current ? *current : cLand();
    m_nTerrain = t;
    m_UnitA.ApplyLandEffect(Terrain(), current ? &previous : nullptr);
    m_UnitB.ApplyLandEffect(Terrain(), current ? &previous : nullptr);
    // The land can scale the battle time, so the length and the planned slots are computed again.
    if (CurrentSystem().m_nTurnMode == 0) RebuildActTime(0);
  }
  return 1;
}

void cBattle::ApplySubEffects(const cSkill& skill, cBattleChara* target) {
  if (!target) return;
  const cSystem& system = CurrentSystem();
  // Starts at 1 because parameter 0, the HP, is changed by the skill's main effect.
  for (int k = 1; k < 9; ++k) {
    int v = m_Calc.SubEffectValue(target, skill.m_nSubEffectA[k], m_Calc.m_nAttribute, k);
    // Parameter 1 is limited by the unit's own maximum, the others by the system-wide one.
    int limit = k == 1 ? target->m_Param[1].m_nValue : ParamMax(system, k);
    target->ChangeParam(k, v, limit, &m_Messages);
  }
}
