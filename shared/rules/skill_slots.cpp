/*
 * Shapes a unit's equipped and reserve slot sets to the skill lists and puts skills into them. The
 * build step goes through the lists by index and sizes both sets of each one, with slot
 * definitions taken from the unit's class or from the list itself. Placement relies on that shape:
 * it fills existing slots and adds none, so the sets must be built before a skill is added. Skill
 * number 0 marks an empty slot throughout.
 */
#include "shared/rules/skill_slots.h"

#include "shared/records/cAcqSkill.h"
#include "shared/records/cChara.h"
#include "shared/records/cClass.h"
#include "shared/records/cSkillList.h"
#include "shared/records/reference_counts.h"

#include <algorithm>

namespace {

// Values of m_nSlotType: one definition per slot, a plain number of open slots, or a single open
// slot that is emptied on every build, whatever clear says.
constexpr int kSlotsDefined = 0;
constexpr int kSlotsFixed = 1;
constexpr int kSlotsNone = 2;
constexpr int kLimitedUses = 1;

// A negative count becomes 0, as the cast to size_t would turn it into a huge size. Shrinking
// drops the last slots together with their skills.
void ResizeSet(VECTOR_CLASS<cAcqSkill>& set, int count) {
  set.resize(static_cast<std::size_t>(std::max(count, 0)));
}

// One slot per definition, each taking its definition; the skills stay unless clear is set.
void ShapeToDefinitions(VECTOR_CLASS<cAcqSkill>& set, const VECTOR_CLASS<cSlot>& definitions,
                        int clear) {
  ResizeSet(set, definitions.count());
  // The reset has to come before the loop, because it also puts the open definition into each slot
  // and would overwrite the ones copied below.
  if (clear) ResetSlotSet(set);
  for (int j = 0; j < set.count(); ++j)
    set[static_cast<std::size_t>(j)].m_Slot = definitions[static_cast<std::size_t>(j)];
}

// The class's own definitions for the list when it uses them, else null.
const VECTOR_CLASS<cSlot>* ClassSlots(const cChara& unit, int list) {
  // Null tells the caller to use the list's definitions. A class that uses its own but has none
  // answers a non-null, empty vector, which the caller treats differently.
  const cClass* unitClass = ClassAt(unit.m_nClass);
  if (!unitClass || list >= unitClass->m_SlotLists.count()) return nullptr;
  const cOrgSlotList& own = unitClass->m_SlotLists[static_cast<std::size_t>(list)];
  return own.m_bUseOwn ? &own.m_Slots : nullptr;
}

void BuildEquippedSet(const cChara& unit, const cSkillList& skillList, int list,
                      VECTOR_CLASS<cAcqSkill>& set, int clear) {
  switch (skillList.m_nSlotType) {
    case kSlotsDefined:
      if (const VECTOR_CLASS<cSlot>* own = ClassSlots(unit, list)) {
        // Empty own definitions leave the set as it is and do not fall back to the list's.
        if (!own->empty()) ShapeToDefinitions(set, *own, clear);
      } else {
        ShapeToDefinitions(set, skillList.m_Slots, clear);
      }
      break;
    case kSlotsFixed:
      ResizeSet(set, skillList.m_nFixedSlots);
      if (clear) ResetSlotSet(set);
      for (cAcqSkill& slot : set) slot.m_Slot.ResetToDefault();
      break;
    case kSlotsNone:
      ResizeSet(set, 1);
      ResetSlotSet(set);
      break;
    default:
      break;
  }
}

// The use count is filled only for skills with limited uses; for others m_nUses keeps what it
// held.
void PlaceSkill(cAcqSkill& slot, int list, int skill, const cSkill& record) {
  slot.m_nList = list;
  slot.m_nSkill = skill;
  if (record.m_nResourceType == kLimitedUses) slot.m_nUses = record.m_nUseLimit;
}

VECTOR_CLASS<cAcqSkill>* SetAt(VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& sets, int list) {
  if (IndexOutOfRange(list, sets.count())) return nullptr;
  return &sets[static_cast<std::size_t>(list)];
}

}  // namespace

void ResetSlotSet(VECTOR_CLASS<cAcqSkill>& set) {
  for (cAcqSkill& slot : set) {
    slot.Clear();
    slot.m_Slot.ResetToDefault();
  }
}

void BuildUnitSkillSlots(cChara& unit, int clear) {
  // Dropping the outer vector makes every equipped set start without slots, so a set that the
  // build then leaves alone ends up empty instead of keeping its old skills.
  if (clear) unit.m_Slots.clear();
  int lists = SkillListCount();
  unit.m_Slots.resize(static_cast<std::size_t>(lists));
  unit.m_ReserveSlots.resize(static_cast<std::size_t>(lists));
  for (int i = 0; i < lists; ++i) {
    const cSkillList& skillList = *SkillListAt(i);
    BuildEquippedSet(unit, skillList, i, unit.m_Slots[static_cast<std::size_t>(i)], clear);
    if (unit.m_bEnemy || !skillList.m_bReserve) continue;
    // Without clear the reserve keeps its skills: the reference check that runs on every load
    // and save rebuilds the sets this way and must not lose what the unit holds.
    VECTOR_CLASS<cAcqSkill>& reserve = unit.m_ReserveSlots[static_cast<std::size_t>(i)];
    ResizeSet(reserve, skillList.m_nReserveSlots);
    if (clear) ResetSlotSet(reserve);
  }
}

// Comparing the number is enough, since the outer index already gives the list. Skill 0 would
// match any empty slot, so AddUnitSkill turns it away before asking.
int HoldsSkill(const cChara& unit, int list, int skill) {
  for (const auto* sets : {&unit.m_Slots, &unit.m_ReserveSlots}) {
    if (IndexOutOfRange(list, sets->count())) continue;
    for (const cAcqSkill& slot : (*sets)[static_cast<std::size_t>(list)])
      if (slot.m_nSkill == skill) return 1;
  }
  return 0;
}

int SlotTakesCategory(const cSlot& definition, int category) {
  if (definition.m_bAnyCategory) return 1;
  for (const cAcqCond& cond : definition.m_Conds)
    if (cond.m_nCategory == category) return 1;
  return 0;
}

// Tries the equipped slots in order, then the reserve, and takes the first empty slot that accepts
// the skill. Answers 0 without changing the unit when nothing fits.
int AddUnitSkill(cChara& unit, int list, int skill, int noDuplicate) {
  const cSkill* record = SkillAt(list, skill);
  if (skill == 0 || !record) return 0;
  if (noDuplicate && HoldsSkill(unit, list, skill)) return 0;
  if (VECTOR_CLASS<cAcqSkill>* set = SetAt(unit.m_Slots, list)) {
    for (int j = 0; j < set->count(); ++j) {
      cAcqSkill& slot = (*set)[static_cast<std::size_t>(j)];
      if (slot.m_nSkill != 0 || !unit.CanSetSkillAt(list, j, skill, 1, noDuplicate)) continue;
      PlaceSkill(slot, list, skill, *record);
      // Only equipped skills enter the effective values, so the reserve branch below needs no
      // recalculation.
      unit.CalcParam();
      return 1;
    }
  }
  // The build gives enemies no reserve, so a skill that finds no equipped slot is not placed.
  if (unit.m_bEnemy) return 0;
  if (VECTOR_CLASS<cAcqSkill>* reserve = SetAt(unit.m_ReserveSlots, list)) {
    for (cAcqSkill& slot : *reserve) {
      if (slot.m_nSkill != 0 ||
          !unit.SlotAccepts(list, slot.m_Slot, record->m_nCategory, record->m_nNeedSense))
        continue;
      PlaceSkill(slot, list, skill, *record);
      return 1;
    }
  }
  return 0;
}
