/*
 * Changes which skills a unit holds, addressing each entry by skill list and position. Setting and
 * swapping first ask the unit whether the slot takes the skill, then alter the entry, then
 * recalculate the parameters. ForgetSkill is the shared way out of a slot: death, release,
 * replacement from the stock and the check of loaded units all use it. It credits the stock before
 * emptying the entry, so a refused skill is still held.
 */
#include "game/rules/unit/acquired_skills.h"

#include "game/rules/party/cParty.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_equipment.h"
#include "shared/records/cChara.h"
#include "shared/records/cSkillList.h"
#include "shared/records/reference_counts.h"

#include <utility>

namespace {

cAcqSkill* EntryAt(VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& sets, int list, int position) {
  // Both indices are checked here, so callers can pass positions straight from outside and test
  // for null.
  if (IndexOutOfRange(list, sets.count())) return nullptr;
  VECTOR_CLASS<cAcqSkill>& set = sets[static_cast<std::size_t>(list)];
  return IndexOutOfRange(position, set.count()) ? nullptr : &set[static_cast<std::size_t>(position)];
}

const cAcqSkill* EntryAt(const VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& sets, int list, int position) {
  // The cast only lets both forms share one lookup; nothing is written, and the result is const
  // again.
  return EntryAt(const_cast<VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>&>(sets), list, position);
}

// The held skill, its uses and its mark change places; each entry keeps its slot definition.
void ExchangeHeld(cAcqSkill& a, cAcqSkill& b) {
  std::swap(a.m_nList, b.m_nList);
  std::swap(a.m_nSkill, b.m_nSkill);
  std::swap(a.m_nUses, b.m_nUses);
  std::swap(a.m_bMarked, b.m_bMarked);
}

// Gives the noDuplicate argument for a list: 0 only when the list exists and permits duplicates,
// so an unknown list counts as not permitting them.
int NoDuplicate(int list) {
  const cSkillList* skillList = SkillListAt(list);
  return skillList && skillList->m_bDuplicate ? 0 : 1;
}

// The member pointer selects which switch of the skill list decides. Skills go to the running
// party's stock, and one that is refused stays in its slot while the loop goes on.
int ForgetAllWhere(cChara& unit, int cSkillList::*when) {
  int any = 0;
  for (int i = 0; i < unit.m_Slots.count(); ++i) {
    const cSkillList* skillList = SkillListAt(i);
    if (!skillList || !(skillList->*when)) continue;
    for (int j = 0; j < unit.m_Slots[static_cast<std::size_t>(i)].count(); ++j)
      if (ForgetSkill(unit, i, j, 1, &GameParty()) == kForgotten) any = 1;
  }
  return any;
}

}  // namespace

int SlotAcceptsCategory(const cChara& unit, int list, int position, int category, int minSense) {
  const cAcqSkill* entry = EntryAt(unit.m_Slots, list, position);
  return entry ? unit.SlotAccepts(list, entry->m_Slot, category, minSense) : 0;
}

int SetSkillAt(cChara& unit, int list, int position, int skill, int noDuplicate) {
  // Skill 0 stands for an empty entry, so this function cannot be used to clear a slot;
  // ForgetSkill does that.
  if (skill == 0 || !unit.CanSetSkillAt(list, position, skill, 1, noDuplicate)) return 0;
  cAcqSkill& entry = *EntryAt(unit.m_Slots, list, position);
  entry.m_nList = list;
  entry.m_nSkill = skill;
  const cSkill* record = SkillAt(list, skill);
  if (record && record->m_nResourceType != 0) entry.m_nUses = record->m_nUseLimit;
  unit.CalcParam();
  return 1;
}

int SwapSkills(cChara& unit, int list, int a, int b) {
  cAcqSkill* first = EntryAt(unit.m_Slots, list, a);
  cAcqSkill* second = EntryAt(unit.m_Slots, list, b);
  if (!first || !second) return 0;
  // Each skill is tested against the other's slot definition before anything moves, so a refusal
  // cannot leave a half-done swap.
  if (!unit.CanSetSkill(list, second->m_Slot, first->m_nSkill, 1, 0) ||
      !unit.CanSetSkill(list, first->m_Slot, second->m_nSkill, 1, 0))
    return 0;
  ExchangeHeld(*first, *second);
  unit.CalcParam();
  return 1;
}

int MoveToReserve(cChara& unit, int list, int position) {
  cAcqSkill* entry = EntryAt(unit.m_Slots, list, position);
  const cSkillList* skillList = SkillListAt(list);
  if (!entry || entry->m_nSkill == 0 || !skillList || !skillList->m_bReserve || unit.m_bEnemy) return 0;
  if (IndexOutOfRange(list, unit.m_ReserveSlots.count())) return 0;
  for (cAcqSkill& reserve : unit.m_ReserveSlots[static_cast<std::size_t>(list)]) {
    if (reserve.m_nSkill != 0) continue;
    // The reserve entry holds skill 0, so the exchange both stores the skill with its remaining
    // uses and leaves the slot empty.
    ExchangeHeld(*entry, reserve);
    unit.CalcParam();
    return 1;
  }
  return 0;
}

int ForgetSkill(cChara& unit, int list, int position, int toStock, cParty* owner) {
  cAcqSkill* entry = EntryAt(unit.m_Slots, list, position);
  if (!entry || entry->m_nSkill == 0) return kForgotten;
  const cSkill* skill = HeldSkill(*entry);
  if (skill && skill->m_bNoForget) return kCannotForget;
  // The stock is increased inside this condition, so it must stay after the no-forget test;
  // otherwise a refused skill would be in both places. With toStock 0 the skill is discarded and
  // no owner is needed.
  if (toStock && (!owner || !owner->ChangeStock(list, entry->m_nSkill, +1))) return kStockFull;
  entry->m_nSkill = 0;
  entry->m_nUses = 0;
  unit.CalcParam();
  return kForgotten;
}

int CanForgetRestored(const cChara& unit, int list, int position, int check) {
  if (!check) return 1;
  const cAcqSkill* entry = EntryAt(unit.m_Slots, list, position);
  if (!entry || entry->m_nSkill == 0) return 1;
  const cSkill* skill = HeldSkill(*entry);
  if (!skill || skill->m_nResourceType == 0) return 1;
  // A use-counted skill has to be fully restored: with a limit of 5, 4 uses left give 0 and 5 give
  // 1. Empty entries and skills without a resource type have already passed above.
  return entry->m_nUses >= skill->m_nUseLimit ? 1 : 0;
}

int ForgetAllOnDeath(cChara& unit) { return ForgetAllWhere(unit, &cSkillList::m_bForgetOnDeath); }

int ForgetAllOnRelease(cChara& unit) { return ForgetAllWhere(unit, &cSkillList::m_bForgetOnRelease); }

int SetSkillFromStock(cChara& unit, int list, int position, int skill, cParty& owner) {
  // Asked before the old skill is displaced, so a refusal costs the unit nothing.
  if (!unit.CanSetSkillAt(list, position, skill, 1, NoDuplicate(list))) return kFromStockRefused;
  const cAcqSkill* entry = EntryAt(unit.m_Slots, list, position);
  const cSkillList* skillList = SkillListAt(list);
  if (entry && entry->m_nSkill != 0) {
    if (skillList->m_bReserve && !MoveToReserve(unit, list, position)) return kFromStockReserveFull;
    // After a move to the reserve the entry is already empty, and ForgetSkill then answers
    // kForgotten without touching the stock. Only lists without a reserve really forget here.
    int forgot = ForgetSkill(unit, list, position, skillList->m_bForgetToStock, &owner);
    if (forgot == kCannotForget) return kFromStockCannotForget;
    if (forgot == kStockFull) return kFromStockStockFull;
  }
  owner.EquipFromStock(unit, list, position, skill);
  unit.CheckMarkedSkill();
  return kFromStockDone;
}

void ValidateSkills(cChara& unit) {
  unit.BuildSkillSlots(0);
  // During a scan the unit belongs to a temporary party, while forgetting would credit the stock
  // of the running one.
  if (!ScanningSaveSlots()) {
    cParty& party = GameParty();
    for (int i = 0; i < unit.m_Slots.count(); ++i) {
      const cSkillList* skillList = SkillListAt(i);
      for (int j = 0; j < unit.m_Slots[static_cast<std::size_t>(i)].count(); ++j) {
        cAcqSkill& entry = unit.m_Slots[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        // The duplicate test is off, so a skill held twice is not removed for that reason alone.
        if (entry.m_nSkill == 0 || unit.CanSetSkillAt(i, j, entry.m_nSkill, 1, 0)) continue;
        // The reserve is tried first because it keeps the skill with the unit; a full reserve or
        // an enemy falls through to forgetting.
        if (skillList && skillList->m_bReserve && MoveToReserve(unit, i, j)) continue;
        if (!party.m_Stock.empty()) {
          ForgetSkill(unit, i, j, skillList && skillList->m_bForgetToStock, &party);
        } else {
          entry.m_nSkill = 0;
          entry.m_nUses = 0;
        }
      }
    }
  }
  unit.CalcParam();
}

void LearnAllSkills(cChara& unit) {
  unit.BuildSkillSlots(1);
  for (int i = 0; i < SkillListCount(); ++i) {
    const cSkillList& skillList = *SkillListAt(i);
    if (!skillList.m_bTestLearnAll) continue;
    // Starts at 1 because index 0 means no skill.
    for (int s = 1; s < skillList.m_Skills.count(); ++s)
      if (!skillList.m_Skills[static_cast<std::size_t>(s)].m_bUnused) unit.AddSkill(i, s, NoDuplicate(i));
  }
  unit.CalcParam();
  unit.CheckMarkedSkill();
}
