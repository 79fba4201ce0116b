/*
 * Answers which of a unit's held skills is equipped, usable or remembered, and changes that state.
 * In equipment mode m_bMarked on an entry of m_Slots marks the equipped skill: EquipSkill clears
 * the marks, sets one and runs CalcParam, whose last step, DeriveCompatiType, reads the mark back
 * through GetEquipSkill. CanUse tests the cost that Consume then takes, in uses or SP. The stage
 * resets combine the map flags, RecoverAll and, before a stage, a change to the class's attack
 * when the equipped skill cannot be used.
 */
#include "game/rules/unit/unit_equipment.h"

#include "game/rules/unit/combat_values.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/skill_list_nav.h"
#include "shared/boxes/message_box.h"
#include "shared/records/cChara.h"
#include "shared/log/report_log.h"
#include "shared/records/cClass.h"
#include "shared/records/cEvent.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"

namespace {

constexpr int kEquipCommand = 2;

// The remembered pair of one menu: it stands when the list is usable for the menu and the entry
// at the position holds a skill usable with the menu's command.
int RememberedPos(const cChara& unit, int rememberedList, int rememberedPos, int use,
                  int cSkill::*usable, int* list, int* position) {
  *list = rememberedList;
  *position = rememberedPos;
  if (IsSkillListUsable(*list, use) && !IndexOutOfRange(*list, unit.m_Slots.count())) {
    const VECTOR_CLASS<cAcqSkill>& set = unit.m_Slots[static_cast<std::size_t>(*list)];
    if (!IndexOutOfRange(*position, set.count())) {
      const cSkill* skill = HeldSkill(set[static_cast<std::size_t>(*position)]);
      // Number 0 means an empty entry, so it is refused even if a record is found for it. The
      // member pointer selects the flag of the menu that is asking.
      if (skill && set[static_cast<std::size_t>(*position)].m_nSkill != 0 && skill->*usable) return 1;
    }
  }
  *list = 0;
  *position = 0;
  // The search starts at list 0. The answer tells only whether a usable list exists, not whether
  // position 0 holds a skill.
  return CheckSkillList(list, use);
}

// Class 0 is an empty slot and costs nothing. A base of 100 with 20 per level gives 200 at level
// 5.
int PriceOf(const cChara& unit, int base, int perLevel) {
  if (unit.m_nClass == 0) return 0;
  return base + unit.m_nLevel * perLevel;
}

}  // namespace

const cSkill* HeldSkill(const cAcqSkill& entry) { return SkillAt(entry.m_nList, entry.m_nSkill); }

void DeriveCompatiType(cChara& unit) {
  // The mode must be tested first: outside it GetEquipSkill answers the entry at (0, 0), which is
  // not an equipped skill.
  if (IsEquipMode()) {
    const cAcqSkill* equipped = GetEquipSkill(static_cast<const cChara&>(unit));
    const cSkill* skill = equipped ? HeldSkill(*equipped) : nullptr;
    if (skill && !skill->m_bFollowWeaponCompati) {
      unit.m_nCompatiType = skill->m_nCompatiType;
      return;
    }
  }
  // Reached outside equipment mode, with nothing equipped, or when the equipped skill follows the
  // weapons.
  unit.m_nCompatiType = GetWeaponCompatiType(unit);
}

void FindEquipSkillPos(int* list, int* position, const AcqSkillLists& slots) {
  int foundList = 0;
  int foundPos = 0;
  if (IsEquipMode()) {
    foundList = foundPos = -1;
    // The outer loop ends as soon as a list is found, so the lowest list wins, and within it the
    // lowest position.
    for (int i = 0; i < slots.count() && foundList < 0; ++i) {
      const VECTOR_CLASS<cAcqSkill>& set = slots[static_cast<std::size_t>(i)];
      for (int j = 0; j < set.count(); ++j) {
        if (set[static_cast<std::size_t>(j)].m_bMarked) {
          foundList = i;
          foundPos = j;
          break;
        }
      }
    }
  }
  if (list) *list = foundList;
  if (position) *position = foundPos;
}

void FindEquipSkill(const cChara& unit, int* list, int* position) {
  FindEquipSkillPos(list, position, unit.m_Slots);
}

int GetEquipSkillNum(const cChara& unit) {
  int position = 0;
  FindEquipSkill(unit, nullptr, &position);
  return position;
}

int GetEquipSkillListNum(const cChara& unit) {
  int list = 0;
  FindEquipSkill(unit, &list, nullptr);
  return list;
}

const cAcqSkill* GetEquipSkill(const cChara& unit) {
  int list = 0;
  int position = 0;
  FindEquipSkill(unit, &list, &position);
  // The list is -1 when nothing is marked. Outside equipment mode (0, 0) is range-checked too, as
  // a unit may have no lists or an empty first one.
  if (list < 0 || IndexOutOfRange(list, unit.m_Slots.count())) return nullptr;
  const VECTOR_CLASS<cAcqSkill>& set = unit.m_Slots[static_cast<std::size_t>(list)];
  if (IndexOutOfRange(position, set.count())) return nullptr;
  return &set[static_cast<std::size_t>(position)];
}

cAcqSkill* GetEquipSkill(cChara& unit) {
  // Casting const away is valid because this overload was given a unit that may be changed.
  return const_cast<cAcqSkill*>(GetEquipSkill(static_cast<const cChara&>(unit)));
}

int EquipSkill(cChara& unit, int list, int position) {
  // Everything is checked before the marks are touched, so a refused entry keeps the old equipment
  // and returns without CalcParam. A -1 in either argument skips the checks and only clears the
  // marks.
  if (list != -1 && position != -1) {
    if (IndexOutOfRange(list, unit.m_Slots.count())) return 0;
    VECTOR_CLASS<cAcqSkill>& set = unit.m_Slots[static_cast<std::size_t>(list)];
    if (IndexOutOfRange(position, set.count())) return 0;
    const cSkill* skill = HeldSkill(set[static_cast<std::size_t>(position)]);
    if (!skill || !skill->IsAutoBattleSkill()) return 0;
  }
  // Clearing every list keeps at most one entry marked, which FindEquipSkillPos relies on to find
  // the right one.
  for (VECTOR_CLASS<cAcqSkill>& set : unit.m_Slots)
    for (cAcqSkill& entry : set) entry.m_bMarked = 0;
  if (list != -1 && position != -1)
    unit.m_Slots[static_cast<std::size_t>(list)][static_cast<std::size_t>(position)].m_bMarked = 1;
  // This must follow the marking, because the compatibility type is derived from the marked entry.
  unit.CalcParam();
  return 1;
}

int EquipClassSkill(cChara& unit) {
  const cClass* unitClass = ClassAt(unit.m_nClass);
  if (!unitClass || unitClass->m_bNoAttack) return 0;
  int list = unitClass->m_nAttackList;
  return EquipSkill(unit, list, GetAcqSkillNum(unit, list, unitClass->m_nAttackSkill));
}

int SkillListOffersEquip(int list) {
  if (!IsEquipMode()) return 0;
  const cSkillList* skillList = SkillListAt(list);
  if (!skillList || IndexOutOfRange(kEquipCommand, skillList->m_MenuCmds.count())) return 0;
  return skillList->m_MenuCmds[kEquipCommand].m_bShow ? 1 : 0;
}

int GetAcqSkillNum(const cChara& unit, int list, int skill) {
  if (IndexOutOfRange(list, unit.m_Slots.count())) return 0;
  const VECTOR_CLASS<cAcqSkill>& set = unit.m_Slots[static_cast<std::size_t>(list)];
  for (int j = 0; j < set.count(); ++j)
    if (set[static_cast<std::size_t>(j)].m_nSkill == skill) return j;
  // 0 is also the position of the first entry, so a caller that must know whether the skill is
  // held has to compare the entry itself, as UpdateEnemyStatus does.
  return 0;
}

int CountAcqSkills(const cChara& unit) {
  int count = 0;
  for (const VECTOR_CLASS<cAcqSkill>& set : unit.m_Slots)
    for (const cAcqSkill& entry : set) count += entry.m_nSkill != 0 ? 1 : 0;
  return count;
}

int CountCharas(const VECTOR_CLASS<cFriend>& units) {
  int count = 0;
  for (const cFriend& unit : units) count += unit.m_nClass != 0 ? 1 : 0;
  return count;
}

int CanUse(const cAcqSkill& entry, int currentSP) {
  if (entry.m_nSkill == 0) return 0;
  const cSkill* skill = HeldSkill(entry);
  if (!skill) return 0;
  // A resource type other than 0 is paid in uses, where unlimited skills pass even with 0 left.
  // Type 0 is paid in SP, and having exactly the cost is enough.
  if (skill->m_nResourceType != 0) return skill->m_bUnlimitedUses || entry.m_nUses != 0 ? 1 : 0;
  return currentSP >= skill->m_nSPCost ? 1 : 0;
}

// Does not ask CanUse itself; the clamp stops at 0, so a cost of 8 taken from 5 SP leaves 0.
void Consume(cAcqSkill& entry, cParam& sp) {
  if (entry.m_nSkill == 0) return;
  const cSkill* skill = HeldSkill(entry);
  if (!skill) return;
  if (skill->m_nResourceType != 0) {
    if (!skill->m_bUnlimitedUses) AddClamped(entry.m_nUses, -1, 0, skill->m_nUseLimit);
    return;
  }
  AddClamped(sp.m_nCurrent, -skill->m_nSPCost, 0, sp.m_nValue);
}

int IsOnMap(const cChara& unit) { return unit.m_bPlaced && !unit.m_bDown ? 1 : 0; }

int MoveLinkedEvent(const cChara& unit, VECTOR_CLASS<cEvent>& stageEvents) {
  if (unit.m_nHeldEvent == cChara::kNoHeldEvent) return 0;
  if (IndexOutOfRange(unit.m_nHeldEvent, stageEvents.count())) {
    WriteReport("MoveLinkedEvent: event %d does not exist (%d events)", unit.m_nHeldEvent,
                stageEvents.count());
    return 0;
  }
  // The event takes the unit's present cell, so call this after the unit's coordinates have
  // changed.
  cEvent& event = stageEvents[static_cast<std::size_t>(unit.m_nHeldEvent)];
  event.m_nX = unit.m_nX;
  event.m_nY = unit.m_nY;
  return 1;
}

int FindBattleSkill_OneOver(const cChara& unit, int currentScene) {
  // Without equipment mode the scene is not looked at, so the error box can appear only while the
  // mode is on.
  if (!IsEquipMode()) return 1;
  if (currentScene != kMapSceneId) {
    ECMSP("FindBattleSkill_OneOver はマップパートでしか呼び出せません");
    return 1;
  }
  for (const VECTOR_CLASS<cAcqSkill>& set : unit.m_Slots) {
    for (const cAcqSkill& entry : set) {
      const cSkill* skill = HeldSkill(entry);
      if (entry.m_nSkill != 0 && skill && skill->IsAutoBattleSkill()) return 1;
    }
  }
  return 0;
}

int GetMapSkillPos(const cChara& unit, int* list, int* position) {
  return RememberedPos(unit, unit.m_nMapSkillList, unit.m_nMapSkillSlot, kUseMapSkill,
                       &cSkill::m_bMapSkill, list, position);
}

int GetBattleSkillPos(const cChara& unit, int* list, int* position) {
  return RememberedPos(unit, unit.m_nBattleSkillList, unit.m_nBattleSkillSlot, kUseBattleSkill,
                       &cSkill::m_bBattleSkill, list, position);
}

int GetQuickSkillPos(const cChara& unit, int* list, int* position) {
  return RememberedPos(unit, unit.m_nQuickSkillList, unit.m_nQuickSkillSlot, kUseBattleQuick,
                       &cSkill::m_bBattleQuick, list, position);
}

void RecoverAll(cChara& unit) {
  // Only parameters 0 and 1 are refilled, the second being SP. The current value is copied from
  // m_nValue, so this has to run after the last change to the maximum.
  for (int k = 0; k < 2; ++k) unit.m_Param[k].m_nCurrent = unit.m_Param[k].m_nValue;
  for (int i = 0; i < unit.m_Slots.count(); ++i) {
    const cSkillList* skillList = SkillListAt(i);
    // Lists without the refill flag keep their remaining uses, even though the two parameters
    // above were filled.
    if (!skillList || !skillList->m_bRefillAfterStage) continue;
    for (cAcqSkill& entry : unit.m_Slots[static_cast<std::size_t>(i)]) {
      const cSkill* skill = entry.m_nSkill != 0 ? HeldSkill(entry) : nullptr;
      if (skill && skill->m_nResourceType != 0) entry.m_nUses = skill->m_nUseLimit;
    }
  }
}

void ResetMapState(cChara& unit) {
  unit.m_bPlaced = 0;
  unit.m_bFixedPlace = 0;
  unit.m_bActed = 0;
}

void ResetAfterStage(cChara& unit) {
  ResetMapState(unit);
  RecoverAll(unit);
  // Without this setting a fallen unit is refilled by RecoverAll but stays down.
  if (CurrentSystem().m_bReviveAfterStage) unit.m_bDown = 0;
}

void ResetForStage(cChara& unit) {
  ResetMapState(unit);
  // Unlike after a stage, the down flag is cleared whatever the system setting says.
  unit.m_bDown = 0;
  if (!IsEquipMode()) return;
  const cAcqSkill* equipped = GetEquipSkill(static_cast<const cChara&>(unit));
  // SP and uses are not refilled here, so the equipped skill may be unaffordable; then the class's
  // attack replaces it. A unit with nothing equipped is left that way.
  if (equipped && !CanUse(*equipped, unit.m_Param[1].m_nCurrent)) EquipClassSkill(unit);
}

int GetHireCost(const cChara& unit) {
  const cSystem& system = CurrentSystem();
  return PriceOf(unit, system.m_nHireCost, system.m_nHireCostPerLevel);
}

int GetReviveCost(const cChara& unit) {
  const cSystem& system = CurrentSystem();
  return PriceOf(unit, system.m_nReviveCost, system.m_nReviveCostPerLevel);
}

int GetReleasePrice(const cChara& unit) {
  // The no-release flag exists only on cFriend, so other kinds of unit go straight to the normal
  // price.
  const cFriend* friendUnit = dynamic_cast<const cFriend*>(&unit);
  if (friendUnit && friendUnit->m_bNoRelease) return 0;
  const cSystem& system = CurrentSystem();
  return PriceOf(unit, system.m_nReleasePrice, system.m_nReleasePricePerLevel);
}
