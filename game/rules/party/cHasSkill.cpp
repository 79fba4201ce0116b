/*
 * Holds a stock or goods entry and takes a used skill out of the stock. IsValid looks at the entry
 * alone, while IsAvailable and ConsumeFromStock also look up the skill record through SkillAt.
 */
#include "game/rules/party/cHasSkill.h"

#include "game/rules/unit/stock_list.h"
#include "shared/records/cSkill.h"
#include "shared/records/reference_counts.h"

#include <utility>

cHasSkill::cHasSkill() { Clear(); }

void cHasSkill::Swap(cHasSkill& other) {
  std::swap(m_nList, other.m_nList);
  std::swap(m_nSkill, other.m_nSkill);
  std::swap(m_nCount, other.m_nCount);
}

int cHasSkill::IsValid() const { return m_nSkill != 0 && m_nCount > 0 ? 1 : 0; }

int cHasSkill::IsAvailable() const {
  if (!IsValid()) return 0;
  const cSkill* skill = SkillAt(m_nList, m_nSkill);
  return skill && skill->m_nIndex != 0 ? 1 : 0;
}

void cHasSkill::ConsumeFromStock(VECTOR_CLASS<VECTOR_CLASS<cHasSkill>>& stockLists) const {
  if (!IsValid()) return;
  const cSkill* skill = SkillAt(m_nList, m_nSkill);
  if (!skill || !skill->m_bVanishFromStock) return;
  if (IndexOutOfRange(m_nList, stockLists.count())) return;
  // The entry may itself lie in stockLists, so its numbers are copied before ChangeStockEntry
  // alters that list.
  int list = m_nList;
  int number = m_nSkill;
  ChangeStockEntry(stockLists[static_cast<std::size_t>(list)], list, number, -1);
}

// The field order is the stream layout; the version is ignored.
BOOL cHasSkill::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cHasSkill* o = SameClass<cHasSkill>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nList);
  EXCHANGE_MEMBER(ExchangeInt, m_nSkill);
  EXCHANGE_MEMBER(ExchangeInt, m_nCount);
  return TRUE;
}
