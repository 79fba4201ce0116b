/*
 * Swaps what two entries of one skill list hold, whether they are acquired slots or reserve
 * entries. Both entries are looked up and checked before anything is written, so a refusal leaves
 * the unit as it was.
 */
#include "game/rules/unit/skill_exchange.h"

#include "shared/records/cAcqSkill.h"
#include "shared/records/cChara.h"

#include <utility>

namespace {

cAcqSkill* Entry(cChara& unit, int list, int reserve, int position) {
  VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& lists = reserve ? unit.m_ReserveSlots : unit.m_Slots;
  if (list < 0 || list >= lists.count()) return nullptr;
  VECTOR_CLASS<cAcqSkill>& entries = lists[static_cast<std::size_t>(list)];
  if (position < 0 || position >= entries.count()) return nullptr;
  return &entries[static_cast<std::size_t>(position)];
}

}  // namespace

int SwapSkillEntries(cChara& unit, int list, int aReserve, int a, int bReserve, int b) {
  cAcqSkill* first = Entry(unit, list, aReserve, a);
  cAcqSkill* second = Entry(unit, list, bReserve, b);
  if (!first || !second) return 0;
  // Each acquired slot is asked about the skill it would receive, so the two skills are passed
  // crosswise.
  if (!aReserve && !unit.CanSetSkill(list, first->m_Slot, second->m_nSkill, 1, 0)) return 0;
  if (!bReserve && !unit.CanSetSkill(list, second->m_Slot, first->m_nSkill, 1, 0)) return 0;
  std::swap(first->m_nList, second->m_nList);
  std::swap(first->m_nSkill, second->m_nSkill);
  std::swap(first->m_nUses, second->m_nUses);
  std::swap(first->m_bMarked, second->m_bMarked);
  // The acquired skills may now differ, so the unit's derived values are worked out again.
  unit.CalcParam();
  return 1;
}
